#pragma once
// The line the runner prints at exit, saying what is on screen:
//   blockpuzzle: on screen: scene orvel::PreloadScene; forms: ...
// The scene part is built in; the code that owns other things on screen (forms, popups) adds its
// part with a static registrar in its own file under desktop/ (linked like the preview kinds, see
// desktop/preview/PreviewRegistry.h):
//   const desktop::ScreenSummaryPart kForms("forms", [] { return std::string("title, shop"); });
// A part that gives an empty text is left out. A part that shows forms also lists their data
// names, which a script's await-form and expect-form look for.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace desktop {

class ScreenSummaryPart {
public:
    ScreenSummaryPart(const char* label, std::function<std::string()> describe,
                      std::function<std::vector<std::string>()> formNames = nullptr);
};

// The data names of the forms on screen, as the parts list them.
std::vector<std::string> formsOnScreen();

// "scene orvel::PreloadScene; forms: ..." ("scene none" with no running scene).
std::string describeScreen();

// The class of a node as the code names it ("orvel::PreloadScene").
std::string className(const engine::Node* node);

}  // namespace desktop
