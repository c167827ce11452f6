// The endless mode's steps on its screens: the endless display's labels and
// buttons, and the popups of the end of a game with their callbacks.
#include "board/ObjMode.h"
#include "engine/base/Log.h"
#include "foundation/HistoryScoreInfo.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormContinue.h"
#include "screens/UIFormDailyTips.h"
#include "screens/UIFormGame.h"
#include "screens/UIFormLose.h"

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// The popup of that name as its class; a popup of another class is taken
// away again and counts as not opened.
template <class T>
T* popUp(const char* name) {
    kx::UIBase* form = ui()->popUpFormByName(name, false);
    // The cast of a null form is null too, so a popup that did not open and one of another class
    // look the same to the caller; only the second is logged and taken away.
    T* typed = dynamic_cast<T*>(form);
    if (form && !typed) {
        engine::log("NormalGameMode: the popup %s is not of its class", name);
        ui()->removePopUpFormByName(name);
    }
    return typed;
}

}  // namespace

// Null for a null form as well as for a form of another class, so the result has to be tested
// before use.
UIFormGame* NormalGameMode::asEndlessDisplay(UIFormBaseGame* form) { return dynamic_cast<UIFormGame*>(form); }

void NormalGameMode::displayScore(int score, bool animate) {
    if (gameForm) gameForm->setSocreText(score, animate);
}

void NormalGameMode::displayHistoryScore(int period, bool animate) {
    if (gameForm) gameForm->setHistoryScoreText(period, animate);
}

void NormalGameMode::displayInitHistoryScore() {
    if (gameForm) gameForm->initHistoryScoreText();
}

void NormalGameMode::displayChallengeButton(bool open, bool redDot, int requiredScore) {
    if (gameForm) gameForm->setChallengeButton(open, redDot, requiredScore);
}

// Searches the form held by the layer, not this mode's own gameForm. A missing layer, a missing
// form and an unknown name all end in the same log line and a null result.
engine::Node* NormalGameMode::displayControl(const std::string& name) {
    UIFormBaseGame* form = gameLayer ? gameLayer->gameForm : nullptr;
    kx::UIBase* control = form ? form->findChildByName(form->getFormName(), name) : nullptr;
    if (!control) engine::log("NormalGameMode: the display has no control %s", name.c_str());
    return control;
}

// On false nothing has been wired, so neither onUIFormContinueClose nor onContinueWatchClicked
// will follow and the caller has to go on by itself. A running layer is a precondition, since the
// picture and the modes handed to the offer both come from gameLayer.
bool NormalGameMode::openContinueOffer(int score) {
    auto* offer = popUp<UIFormContinue>(UIFormContinue::kFormName);
    if (!offer) return false;
    // The board's picture at the size of the offer's frame.
    kx::UIBase* frame = offer->findChildByName(UIFormContinue::kFormName, "or3");
    // Without the control "or3" the picture is asked for at 0 by 0. The casts below cut fractions,
    // so a frame 300.7 wide asks for 300.
    const engine::Size size = frame ? frame->getContentSize() : engine::Size::ZERO;
    engine::Node* picture = gameLayer->blockMapSnapshot(static_cast<int>(size.width), static_cast<int>(size.height));
    offer->initUI(score, picture, gameLayer->modeManager.getAllMode());
    // The offer's callbacks receive the popup and the mode's steps take no argument, so the
    // guarded steps are made first and the small lambdas below just drop that argument.
    std::function<void()> decline = guarded([this] { onUIFormContinueClose(); });
    std::function<void()> watch = guarded([this] { onContinueWatchClicked(); });
    offer->setCloseCallback([decline](kx::UIBase*) { decline(); });
    offer->setPlayADCallback([watch](kx::UIBase*) { watch(); });
    return true;
}

// showsEffect must point to a real flag. It is written only when the form opened, after initUI has
// received the score and the record; on false the caller's value stays as it was.
bool NormalGameMode::openLoseForm(int score, const orvel::HistoryScoreInfo& record, bool* showsEffect) {
    auto* lose = popUp<UIFormLose>(UIFormLose::kFormName);
    if (!lose) return false;
    lose->initUI(score, record);
    lose->setCloseCallback(guarded([this] { onLoseFormClosed(); }));
    lose->setRestartCallback(guarded([this] { onLoseFormRestart(); }));
    *showsEffect = lose->isNeedShowEffect();
    return true;
}

// False means that onDailyTipsClosed will not be called from here, so a caller that waits for the
// closing must continue at once.
bool NormalGameMode::openDailyTips() {
    auto* tips = popUp<UIFormDailyTips>(UIFormDailyTips::kFormName);
    if (!tips) return false;
    tips->setOnCloseClickCallback(guarded([this] { onDailyTipsClosed(); }));
    return true;
}
