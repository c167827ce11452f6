// The form system's part of the runner's exit summary: the running form of each main form layer
// and the popups, bottom first.
#include <string>

#include "desktop/ScreenSummary.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

namespace {

std::string runningForms() {
    std::string out;
    for (const auto& [layer, name] : kx::SingletonT<kx::UIManager>::getInstance()->getRunningFormNames()) {
        if (!out.empty()) out += ", ";
        out += name + " (layer " + std::to_string(layer) + ")";
    }
    return out;
}

std::string popUps() {
    std::string out;
    for (const kx::UIBase* form : kx::SingletonT<kx::UIManager>::getInstance()->getPopUpForms()) {
        if (!out.empty()) out += ", ";
        out += form->getFormName();
    }
    return out;
}

const desktop::ScreenSummaryPart kForms("forms", runningForms);
const desktop::ScreenSummaryPart kPopUps("popups", popUps);

}  // namespace
