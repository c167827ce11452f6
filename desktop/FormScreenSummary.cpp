// The form system's part of the runner's exit summary: the running form of each main form layer,
// the play scene's display (the child "game" of the main form layer) by its data name, and the
// popups, bottom first.
#include <string>

#include "desktop/ScreenSummary.h"
#include "engine/render/NodeGrid.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"

namespace {

std::string runningForms() {
    std::string out;
    for (const auto& [layer, name] : kx::SingletonT<kx::UIManager>::getInstance()->getRunningFormNames()) {
        if (!out.empty()) out += ", ";
        out += name + " (layer " + std::to_string(layer) + ")";
    }
    return out;
}

std::string display() {
    engine::Node* layer = kx::SingletonT<kx::UIManager>::getInstance()->getMainFormLayer();
    auto* game = layer ? dynamic_cast<kx::UIBase*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
    return game ? game->getFormName() : std::string();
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
const desktop::ScreenSummaryPart kDisplay("display", display);
const desktop::ScreenSummaryPart kPopUps("popups", popUps);

}  // namespace
