// The form system's part of the runner's exit summary: the running form of each main form layer,
// the play scene's display (the child "game" of the main form layer) by its data name, the
// popups, bottom first, and the forms on the top layer (a tutorial's overlay). They are also the
// forms a script's await-form and expect-form find.
#include <string>
#include <vector>

#include "desktop/ScreenSummary.h"
#include "engine/render/NodeGrid.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

std::vector<std::string> runningFormNames() {
    std::vector<std::string> out;
    for (const auto& [layer, name] : ui()->getRunningFormNames()) out.push_back(name);
    return out;
}

std::string runningForms() {
    std::vector<std::string> shown;
    for (const auto& [layer, name] : ui()->getRunningFormNames())
        shown.push_back(name + " (layer " + std::to_string(layer) + ")");
    return joined(shown);
}

std::vector<std::string> displayName() {
    engine::Node* layer = ui()->getMainFormLayer();
    auto* game = layer ? dynamic_cast<kx::UIBase*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
    if (!game) return {};
    return {game->getFormName()};
}

std::vector<std::string> popUpNames() {
    std::vector<std::string> out;
    for (const kx::UIBase* form : ui()->getPopUpForms()) out.push_back(form->getFormName());
    return out;
}

// The outermost forms below `node` (a tutorial puts its overlay form into a layer of its own).
void outermostForms(const engine::Node* node, std::vector<std::string>& out) {
    for (const engine::Node* child : node->getChildren()) {
        if (const auto* form = dynamic_cast<const kx::UIBase*>(child))
            out.push_back(form->getFormName());
        else
            outermostForms(child, out);
    }
}

std::vector<std::string> topLayerNames() {
    std::vector<std::string> out;
    if (const engine::Node* top = ui()->getTopLayer()) outermostForms(top, out);
    return out;
}

const desktop::ScreenSummaryPart kForms("forms", runningForms, runningFormNames);
const desktop::ScreenSummaryPart kDisplay("display", [] { return joined(displayName()); }, displayName);
const desktop::ScreenSummaryPart kPopUps("popups", [] { return joined(popUpNames()); }, popUpNames);
const desktop::ScreenSummaryPart kTop("top", [] { return joined(topLayerNames()); }, topLayerNames);

}  // namespace
