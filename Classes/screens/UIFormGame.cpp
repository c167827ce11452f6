/*
 * Runs the display of the endless game: the score, the history panel, the tool counts and hints,
 * and the layer that plays the game itself. The constructor finds the controls, binds the buttons
 * and registers the named calls that switch hints and refresh counts. The play layer comes later,
 * on the first onEnter, and playAgain replaces it with a new one. The history panel works as a
 * small state machine: shownPeriod is the period shown or being moved to, and panelBusy blocks the
 * panel's button until the transition has ended.
 */
#include "screens/UIFormGame.h"

#include <algorithm>
#include <cstdio>

#include "board/ModeBomb.h"
#include "board/ModeRotate.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/ADsLogic.h"
#include "foundation/STools.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/BaseGameMode.h"
#include "modes/ChallengeGameMode.h"
#include "modes/DisplayNames.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AniPlayState.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIButton.h"
#include "orvelCore/ui/UILabelFNT.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormOption.h"

namespace {

// The position in these two lists is the tray slot, so slot 0 has its hint under "or21" and its
// piece under "or3". Keep the order.
constexpr const char* kHintParents[] = {"or21", "or22", "or23"};
constexpr const char* kTraySlotParents[] = {"or3", "or4", "or5"};
constexpr float kBannerDelaySeconds = 1.0f;
constexpr int kBannerPosition = 4;

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }
uiData* userData() { return kx::SingletonT<uiData>::getInstance(); }

// Names the panel's transition animations, so 2 and 3 give "2to3". The callers pass period numbers
// counted from 1.
std::string transitionName(int from, int to) {
    char name[32];
    std::snprintf(name, sizeof name, "%dto%d", from, to);
    return name;
}

}  // namespace

UIFormGame::UIFormGame(kx::CustomControlCreateFuncParameters&& parameters)
    : kx::CreateSimpleT<UIFormGame, UIFormBaseGame>(std::move(parameters)) {
    // No period is shown yet. As -1 matches no real period, the first valid one set is not taken
    // for a repeat.
    shownPeriod = -1;
    panelBusy = false;
    // Must come before initUI, which compares the current day with the day of the last click on
    // the challenge button.
    userData()->updateGameDate();
    initUI();
    initButton();
    initAnimation();
    initCallFunction();
}

UIFormGame::~UIFormGame() = default;

kx::UIBase* UIFormGame::element(const char* name) { return findChildByName(kFormName, name); }

kx::UIButton* UIFormGame::button(const char* name) { return dynamic_cast<kx::UIButton*>(element(name)); }

void UIFormGame::initUI() {
    scoreLabel = dynamic_cast<kx::UILabelFNT*>(element("tb4"));

    // The pointer is set only once the skeleton has been made and attached, so a second call adds
    // no second leaf but tries again after a failure.
    if (!leaf) {
        kx::UIBase* parent = element("or12");
        kx::Spine* made = parent ? kx::Spine::create("leaf", "") : nullptr;
        if (made) {
            made->setAnimation(0, "stand2", true);
            parent->addChild(made);
            leaf = made;
        }
    }

    const NormalGameMode::UserGameData& profile = NormalGameMode::UserData;
    // This test can only switch the dot on. setChallengeButton sets it both ways and also looks at
    // the finished days.
    if (profile.lastClickChallengeButtonDay != userData()->getCurrentGameDate().day &&
        profile.isOpenChallengeGameMode)
        setRedDotVisible(true);

    kx::UIBase* panelParent = element("or6");
    historyPanel = panelParent ? kx::Spine::create("battle_title", "") : nullptr;
    historyLabels.clear();
    if (historyPanel) {
        // The skeleton's slots are named from "1", while periods count from 0: slot "1" carries
        // the score of period 0.
        for (int i = 1; i <= kPeriodCount; ++i) {
            auto* label = ui()->createUIControlByName<kx::UILabelFNT*>(kFormName, "tb3", true);
            if (!label) continue;
            label->setPosition(engine::Vec2(0, 0));
            historyPanel->addSlotChild(std::to_string(i), label);
            historyLabels.push_back(label);
        }
        panelParent->addChild(historyPanel);
    }

    rotateCountLabel = dynamic_cast<kx::UILabelTTF*>(element("tb9"));
    bombCountLabel = dynamic_cast<kx::UILabelTTF*>(element("tb8"));
    refreshRotatePropCount();
    refreshBombPropCount();
}

// Returns null after logging when the form has no such button. The callers store that null, and
// the code using the members tests for it.
kx::UIButton* UIFormGame::bindButton(const char* name, void (UIFormGame::*handler)(), int intervalMs) {
    kx::UIButton* found = button(name);
    if (!found) {
        engine::log("UIFormGame::initButton: no button %s", name);
        return nullptr;
    }
    // The callback outlives this call, so it keeps its own copy of the name rather than the
    // pointer.
    const std::string control = name;
    STools::ButtonBindCallback(
        found,
        [this, control, handler] {
            engine::log("UIFormGame::initButton %s", control.c_str());
            (this->*handler)();
        },
        intervalMs);
    return found;
}

void UIFormGame::initButton() {
    soundButton = bindButton("bt1", &UIFormGame::onSoundButton, kButtonIntervalMs);
    pauseButton = bindButton("bt2", &UIFormGame::onPauseButton, kButtonIntervalMs);
    historyButton = bindButton("bt4", &UIFormGame::onHistoryButton, kButtonIntervalMs);
    rotateButton = bindButton("bt6", &UIFormGame::onRotateButton, kToolButtonIntervalMs);
    bombButton = bindButton("bt5", &UIFormGame::onBombButton, kToolButtonIntervalMs);
    setSoundLook(kx::SingletonT<kx::SoundManager>::getInstance()->isSoundCanPlay());
}

void UIFormGame::initCallFunction() {
    using namespace DisplayNames;
    _callFunctionBuffer.registerFunction(SetRotateTipsVisible, [this](const AnyParam& p) {
        setRotateTipsVisible(p.getInt(Index), p.getBool(IsVisible));
    });
    _callFunctionBuffer.registerFunction(SetBombTipsVisible, [this](const AnyParam& p) {
        setBombTipsVisible(p.getInt(Index), p.getBool(IsVisible));
    });
    _callFunctionBuffer.registerFunction(SetAllRotateTipsVisible, [this](const AnyParam& p) {
        // The position in the list is the slot: three flags set slots 0, 1 and 2. Entries beyond
        // the existing hints are dropped by the range check in the setter. The bomb list below
        // works the same way.
        const std::vector<AnyParam> list = p.getList(IsVisibles);
        for (size_t k = 0; k < list.size(); ++k) setRotateTipsVisible(static_cast<int>(k), list[k].getBool(IsVisible));
    });
    _callFunctionBuffer.registerFunction(SetAllBombTipsVisible, [this](const AnyParam& p) {
        const std::vector<AnyParam> list = p.getList(IsVisibles);
        for (size_t k = 0; k < list.size(); ++k) setBombTipsVisible(static_cast<int>(k), list[k].getBool(IsVisible));
    });
    _callFunctionBuffer.registerFunction(RefreshRotatePropCount, [this](const AnyParam&) { refreshRotatePropCount(); });
    _callFunctionBuffer.registerFunction(RefreshBombPropCount, [this](const AnyParam&) { refreshBombPropCount(); });
}

// ---- Buttons ----------------------------------------------------------------------

void UIFormGame::setSoundLook(bool soundOn) {
    if (!soundButton) return;
    soundButton->setAnimationIDByEditorAniID(soundOn ? kx::UIAniBox::EditorAni_First : kx::UIAniBox::EditorAni_Second,
                                             kx::PlayOnce, nullptr);
}

void UIFormGame::onSoundButton() {
    // Read before the change, so the setting and the button's look both get the same flipped
    // value: with sound on, both are told false.
    const bool on = kx::SingletonT<kx::SoundManager>::getInstance()->isSoundCanPlay();
    userData()->setSoundCanPlay(!on);
    setSoundLook(!on);
}

void UIFormGame::onPauseButton() {
    auto* option = dynamic_cast<UIFormOption*>(ui()->popUpFormByName(UIFormOption::kFormName, false));
    // The options popup is given this display only if it opened with the expected type; otherwise
    // the click has no further effect.
    if (option) option->initButton(this);
}

// The layer handles the tool, so a click while there is no layer is dropped. The bomb button works
// alike.
void UIFormGame::onRotateButton() {
    if (_gameLayer) _gameLayer->onRotateBtnClick();
}

void UIFormGame::onBombButton() {
    if (_gameLayer) _gameLayer->onBombBtnClick();
}

void UIFormGame::updateVoiceButton(bool soundOn) { setSoundLook(soundOn); }

// ---- Score and history panel ----------------------------------------------------

void UIFormGame::setSocreText(int score, bool animate) {
    if (scoreLabel) scoreLabel->setString(score, animate);
}

// The looping animations are named from "1", so period 0 plays "1".
void UIFormGame::playHistoryLoop(int period) {
    if (historyPanel) historyPanel->setAnimation(0, std::to_string(period + 1), true);
}

// The common end of a transition, whether it played through or could not start.
void UIFormGame::settleHistoryPanel() {
    playHistoryLoop(shownPeriod);
    panelBusy = false;
    // The listener has to go, because a looping animation completes on every round and would call
    // this again each time.
    if (historyPanel) historyPanel->setCompleteListener(nullptr, nullptr);
}

void UIFormGame::startHistoryTransition(int period) {
    const int from = shownPeriod;
    // Set before the animation starts, so settleHistoryPanel loops the new period and a request
    // for the same period meanwhile starts nothing. Going from 0 to 1 plays "1to2" and then loops
    // "2".
    shownPeriod = period;
    // Without a skeleton only the number changes. The busy flag stays clear, as no completion
    // would come to reset it.
    if (!historyPanel) return;
    panelBusy = true;
    if (!historyPanel->setAnimation(0, transitionName(from + 1, period + 1), false)) {
        // No such transition (the panel was never opened on a period): show
        // the period at once rather than wait for a completion that never comes.
        settleHistoryPanel();
        return;
    }
    // The listener holds a plain pointer to this form, so it checks the token first and does
    // nothing once the form's life has ended.
    const kx::WeakLifeToken token = getLifeToken();
    historyPanel->setCompleteListener(
        [this, token](spine::TrackEntry*) {
            if (!token.expired()) settleHistoryPanel();
        },
        nullptr);
}

void UIFormGame::onHistoryButton() {
    if (panelBusy) return;
    // Steps through periods 0 to 4 and wraps: 3 goes to 4, 4 goes to 0, and the starting value -1
    // goes to 0.
    const int next = shownPeriod > 3 ? 0 : shownPeriod + 1;
    startHistoryTransition(next);
}

void UIFormGame::setHistoryScoreText(int period, bool animate) {
    const NormalGameMode::UserGameData& profile = NormalGameMode::UserData;
    // All labels are refreshed before the period is looked at, so a call with the shown period, or
    // with one out of range, still updates the scores.
    for (size_t k = 0; k < historyLabels.size(); ++k)
        historyLabels[k]->setString(profile.getHistoryScore(static_cast<int>(k)), animate);
    if (period == shownPeriod) return;
    if (period < 0 || period >= kPeriodCount) {
        engine::log("UIFormGame::setHistoryScoreText: no period %d", period);
        return;
    }
    startHistoryTransition(period);
}

// Chooses the period the panel opens on. The first pass takes the highest period whose score
// equals the current game's score, the second the highest one sharing the score of period 0, and
// otherwise period 0 is used. With a game score of 50 and period scores of 80, 80 and then only
// higher ones, the first pass finds nothing and the second picks period 1.
void UIFormGame::initHistoryScoreText() {
    shownPeriod = -1;
    const NormalGameMode::UserGameData& profile = NormalGameMode::UserData;
    const int score = profile.gameScore;
    int chosen = -1;
    for (int p = kPeriodCount - 1; p >= 0 && chosen < 0; --p)
        if (profile.getHistoryScore(p) == score) chosen = p;
    for (int p = kPeriodCount - 1; p >= 1 && chosen < 0; --p)
        if (profile.getHistoryScore(p) == profile.getHistoryScore(0)) chosen = p;
    if (chosen < 0) chosen = 0;
    shownPeriod = chosen;
    playHistoryLoop(chosen);
    // shownPeriod already equals the chosen period, so this call fills in the labels and starts no
    // transition over the loop just set.
    setHistoryScoreText(chosen, false);
}

// ---- Challenge button -------------------------------------------------------------

void UIFormGame::setRedDotVisible(bool visible) {
    if (kx::UIBase* dot = element("or15")) dot->setVisible(visible);
}

void UIFormGame::changeChallengeRedTipsVisible(bool visible) { setRedDotVisible(visible); }

void UIFormGame::setChallengeButton(bool isOpen, bool forceRedDot, int needScore) {
    // Looked up here rather than in initButton, so the member is null until the first call.
    challengeButton = button("bt3");
    if (!challengeButton) {
        engine::log("UIFormGame::setChallengeButton: no button bt3");
        return;
    }
    challengeButton->setAnimationIDByEditorAniID(isOpen ? kx::UIAniBox::EditorAni_First
                                                        : kx::UIAniBox::EditorAni_Second,
                                                 kx::PlayOnce, nullptr);
    const int today = userData()->getCurrentGameDate().day;
    // The click works with the values of this call, so opening the challenge later or a new day
    // needs another call.
    STools::ButtonBindCallback(
        challengeButton,
        [this, isOpen, needScore, today] {
            engine::log("UIFormGame::setChallengeButton bt3");
            onChallengeButton(isOpen, needScore, today);
        },
        kButtonIntervalMs);
    // The dot asks for attention when forced, or when the button has not been clicked today and
    // fewer than kRedDotFinishedDays days are finished. A closed challenge shows no dot, even when
    // forced.
    const bool red = forceRedDot || (today != NormalGameMode::UserData.lastClickChallengeButtonDay &&
                                     ChallengeGameMode::UserData.getMonthFinishCount() < kRedDotFinishedDays);
    setRedDotVisible(isOpen && red);
}

void UIFormGame::onChallengeButton(bool isOpen, int needScore, int today) {
    if (!isOpen) {
        showLockedTip(needScore);
        return;
    }
    ui()->popUpFormByName("daily", false);
    NormalGameMode::UserGameData& profile = NormalGameMode::UserData;
    // Two marks are kept: whether the button was ever clicked, and the day of the last click. The
    // very first click sets and saves both; a second click on the same day saves nothing.
    if (!profile.isHasClickChallengeButton) {
        profile.isHasClickChallengeButton = true;
        profile.save();
        setRedDotVisible(false);
    }
    if (profile.lastClickChallengeButtonDay != today) {
        profile.lastClickChallengeButtonDay = today;
        profile.save();
        setRedDotVisible(false);
    }
}

void UIFormGame::showLockedTip(int needScore) {
    kx::UIBase* anchor = element("or8");
    const engine::Vec2 pos = anchor ? anchor->getWorldPosition() : engine::Vec2::ZERO;
    engine::log("challengeBtn %s", lockedTip ? "not is null" : "null");
    // The tip is made on the first click and kept as a child for later ones.
    if (!lockedTip) {
        lockedTip = ui()->createUIControlByName(kFormName, "or14", true);
        if (!lockedTip) {
            engine::log("UIFormGame::setChallengeButton: no control or14");
            return;
        }
        lockedTip->setPosition(pos);
        lockedTip->setBasePosition(pos);
        lockedTip->runEnterAction();
        if (auto* label = dynamic_cast<kx::UILabelBase*>(lockedTip->findChildByName(kFormName, "tb7")))
            label->setString(needScore);
        addChild(lockedTip, kLockedTipZOrder);
        return;
    }
    // An opacity above 0 means the tip is still showing, so repeated clicks do not restart it.
    // Once it has faded to 0 the same control is shown again.
    if (lockedTip->getOpacity() != 0) return;
    lockedTip->setOpacity(255);
    lockedTip->setBasePosition(pos);
    lockedTip->runEnterAction();
}

// ---- Tools ------------------------------------------------------------------------

void UIFormGame::refreshRotatePropCount() {
    if (rotateCountLabel) rotateCountLabel->setString(ModeRotate::UserData.count);
}

void UIFormGame::refreshBombPropCount() {
    if (bombCountLabel) bombCountLabel->setString(ModeBomb::UserData.count);
}

void UIFormGame::makeHints(std::vector<engine::Sprite*>& hints, const char* frameName, bool bomb) {
    // Takes the smaller of the number of tray slots and the number of parents, so the list of
    // names is not read past its end.
    const int slots = std::min(uiData::engineModeCount, static_cast<int>(std::size(kHintParents)));
    for (int k = 0; k < slots; ++k) {
        kx::UIBase* parent = element(kHintParents[k]);
        engine::Sprite* mark = parent ? engine::Sprite::createWithSpriteFrameName(frameName) : nullptr;
        if (mark) {
            mark->setVisible(false);
            if (bomb) {
                // Starts at one end of the swing, so each 0.3 s step covers the full 40 degrees
                // between -20 and 20, in the first round too.
                mark->setRotation(-20.f);
                mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::RotateTo::create(0.3f, 20.f), engine::RotateTo::create(0.3f, -20.f)})));
            } else {
                // One full turn every 2 s, without end.
                mark->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.f, 360.f)));
            }
            parent->addChild(mark);
        }
        // A slot without a mark keeps its place in the list.
        hints.push_back(mark);
    }
}

void UIFormGame::setRotateTipsVisible(int slot, bool visible) {
    // The marks are made on the first call, even one that hides them. Empty places also count, so
    // a missing parent does not make the list be built again.
    if (rotateHints.empty()) makeHints(rotateHints, "img/change.png", false);
    if (slot < 0 || slot >= static_cast<int>(rotateHints.size())) return;
    if (engine::Sprite* mark = rotateHints[static_cast<size_t>(slot)]) mark->setVisible(visible);
}

void UIFormGame::setBombTipsVisible(int slot, bool visible) {
    if (bombHints.empty()) makeHints(bombHints, "img/bomb.png", true);
    if (slot < 0 || slot >= static_cast<int>(bombHints.size())) return;
    if (engine::Sprite* mark = bombHints[static_cast<size_t>(slot)]) mark->setVisible(visible);
}

// ---- Play layer and the interface -------------------------------------------------

void UIFormGame::newGameLayer() {
    // The pointer is null when the layer cannot be made, which is why its users test it.
    _gameLayer = GameLayer::create(this);
    if (_gameLayer) addChild(_gameLayer, kGameLayerZOrder);
}

void UIFormGame::onEnter() {
    UIFormBaseGame::onEnter();
    // A display entering again (moved to another parent) keeps its game.
    if (!_gameLayer) newGameLayer();
    // Before the guide is completed no banner is asked for. The delay runs as an action on this
    // display, so it is dropped if the display is removed with cleanup first.
    if (NormalGameMode::UserData.guideCompleted)
        runAction(engine::Sequence::create({engine::DelayTime::create(kBannerDelaySeconds),
                                            engine::CallFunc::create([] { ADsLogic::showBanner(kBannerPosition); })}));
}

void UIFormGame::onExit() {
    UIFormBaseGame::onExit();
    if (_gameLayer && _gameLayer->gameMode && _gameLayer->gameMode->isGuideCompleted()) VantaSDK::closeBanner();
}

void UIFormGame::playAgain() { playAgain(true); }

void UIFormGame::playAgain(bool fresh) {
    // Removed with the old game and cleared at once, so the new game does not reach a label that
    // may already be freed.
    if (comboLabel) comboLabel->removeFromParent();
    comboLabel = nullptr;
    // Has to be set before the new layer is made below. With false, the entry state chosen by the
    // caller stands.
    if (fresh) uiData::CurrentIntoGameState = 1;
    if (_gameLayer) _gameLayer->removeFromParent();
    _gameLayer = nullptr;
    // The effects of the old game went with its layer before they ended:
    // their items would hold the queue for good.
    _animationPlayBuffer.reset();
    // Changes with every replacement, so a number kept from before shows that its layer is gone.
    ++layerGeneration;
    newGameLayer();
    // Asked for without the delay of onEnter, as the display is already up.
    if (NormalGameMode::UserData.guideCompleted) ADsLogic::showBanner(kBannerPosition);
}

void UIFormGame::setAllTouchEnable(bool on) {
    // Any of these may be null: a control can be missing from the form, and the challenge button
    // is unset until setChallengeButton has run.
    for (kx::UIButton* b : {soundButton, pauseButton, historyButton, challengeButton})
        if (b) b->setEnableUserTouch(on);
    setTouchEnable(on);
}

std::vector<kx::UIBase*> UIFormGame::getModeParentNodes() {
    std::vector<kx::UIBase*> parents;
    // A missing control still adds a null entry, so the index stays equal to the slot and callers
    // have to test each parent.
    for (const char* name : kTraySlotParents) parents.push_back(element(name));
    return parents;
}

kx::UIBase* UIFormGame::getBlockMapParentNode() { return element("tb1"); }
