/*
 * Builds the on-screen summary from the running scene's class and a list of registered parts.
 * Registrars add their callbacks to one shared list, and each query calls them afresh, so the
 * answer follows the screen as it is then.
 */
#include "desktop/ScreenSummary.h"

#include <cxxabi.h>

#include <cstdlib>
#include <iterator>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace desktop {

namespace {
struct Part {
    std::string label;
    std::function<std::string()> describe;
    std::function<std::vector<std::string>()> formNames;
};

// The list is a local static so that it is constructed on first use: registrars are static objects
// in other files, whose initialisation order is not fixed.
std::vector<Part>& parts() {
    static std::vector<Part> all;
    return all;
}
}  // namespace

ScreenSummaryPart::ScreenSummaryPart(const char* label, std::function<std::string()> describe,
                                     std::function<std::vector<std::string>()> formNames) {
    // Without describe the whole part is dropped, its formNames included.
    if (describe) parts().push_back({label, std::move(describe), std::move(formNames)});
}

std::vector<std::string> formsOnScreen() {
    std::vector<std::string> out;
    for (const Part& p : parts()) {
        if (!p.formNames) continue;
        std::vector<std::string> names = p.formNames();
        out.insert(out.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
    }
    return out;
}

std::string className(const engine::Node* node) {
    if (!node) return "none";
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // On failure the raw type name is used. The demangled text is allocated with malloc, hence the
    // copy before free, which accepts null.
    std::string out = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return out;
}

std::string describeScreen() {
    std::string out = "scene " + className(engine::Director::getInstance()->getRunningScene());
    for (const Part& p : parts()) {
        const std::string text = p.describe();
        if (!text.empty()) out += "; " + p.label + ": " + text;
    }
    return out;
}

}  // namespace desktop
