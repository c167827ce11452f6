#pragma once
// The line the runner prints at exit, saying what is on screen:
//   blockpuzzle: on screen: scene orvel::PreloadScene; forms: ...
// The scene part is built in; the code that owns other things on screen (forms, popups) adds its
// part with a static registrar in its own file under desktop/ (linked like the preview kinds, see
// desktop/preview/PreviewRegistry.h):
//   const desktop::ScreenSummaryPart kForms("forms", [] { return std::string("title, shop"); });
// A part that gives an empty text is left out.

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace desktop {

class ScreenSummaryPart {
public:
    ScreenSummaryPart(const char* label, std::function<std::string()> describe);
};

// "scene orvel::PreloadScene; forms: ..." ("scene none" with no running scene).
std::string describeScreen();

// The class of a node as the code names it ("orvel::PreloadScene").
std::string className(const engine::Node* node);

}  // namespace desktop
