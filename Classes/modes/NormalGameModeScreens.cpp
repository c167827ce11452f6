// The endless mode's steps on its screens: the endless display's labels and
// buttons, and the popups of the end of a game with their callbacks.
#include "engine/base/Log.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormDailyTips.h"

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// The popup of that name as its class; a popup of another class is taken
// away again and counts as not opened.
template <class T>
T* popUp(const char* name) {
    kx::UIBase* form = ui()->popUpFormByName(name, false);
    T* typed = dynamic_cast<T*>(form);
    if (form && !typed) {
        engine::log("NormalGameMode: the popup %s is not of its class", name);
        ui()->removePopUpFormByName(name);
    }
    return typed;
}

}  // namespace

UIFormGame* NormalGameMode::asEndlessDisplay(UIFormBaseGame*) { return nullptr; }

void NormalGameMode::displayScore(int, bool) {}

void NormalGameMode::displayHistoryScore(int, bool) {}

void NormalGameMode::displayInitHistoryScore() {}

void NormalGameMode::displayChallengeButton(bool, bool, int) {}

engine::Node* NormalGameMode::displayControl(const std::string& name) {
    UIFormBaseGame* form = gameLayer ? gameLayer->gameForm : nullptr;
    kx::UIBase* control = form ? form->findChildByName(form->getFormName(), name) : nullptr;
    if (!control) engine::log("NormalGameMode: the display has no control %s", name.c_str());
    return control;
}

bool NormalGameMode::openContinueOffer(int) { return false; }

bool NormalGameMode::openLoseForm(int, const orvel::HistoryScoreInfo&, bool*) { return false; }

bool NormalGameMode::openDailyTips() {
    auto* tips = popUp<UIFormDailyTips>(UIFormDailyTips::kFormName);
    if (!tips) return false;
    tips->setOnCloseClickCallback(guarded([this] { onDailyTipsClosed(); }));
    return true;
}
