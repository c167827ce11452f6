/*
 * Runs the daily challenge's display: title, target counters, three buttons, praise and combo
 * effects, and the layer that holds the game. The constructor settles the mode first and then
 * fills the form; the game layer comes later, in onEnter, and playAgain replaces it. Effects pass
 * through a play queue that waits until each reports its end, so both effect methods report on
 * their normal and their fallback paths. Callbacks that can fire later and touch the form check a
 * life token first.
 */
#include "screens/UIFormChallenge.h"

#include <algorithm>
#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/ADTag.h"
#include "foundation/ADsLogic.h"
#include "foundation/CommonTools.h"
#include "foundation/STools.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/BaseGameMode.h"
#include "modes/ChallengeGameMode.h"
#include "modes/DisplayNames.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UILabelFNT.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/ChallengeScreens.h"
#include "screens/UIFormSure.h"

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// The look of an animation box (a button's editor animation), played once.
void showLook(kx::UIAniBox* box, int look) {
    // Look 0 is the first editor animation and look 1 the second; a missing button is skipped.
    if (box) box->setAnimationIDByEditorAniID(static_cast<kx::UIAniBox::EditorAniID>(look), kx::PlayOnce, nullptr);
}

// The confirmation "sure" of that type, open on top; null when it cannot be
// built.
UIFormSure* openSure(UIFormSure::Type type) {
    auto* sure = dynamic_cast<UIFormSure*>(ui()->popUpFormByName(UIFormChallenge::kSureFormName, false));
    if (sure) sure->setShowType(type);
    return sure;
}

}  // namespace

UIFormChallenge::UIFormChallenge(kx::CustomControlCreateFuncParameters&& parameters)
    : kx::CreateSimpleT<UIFormChallenge, UIFormBaseGame>(std::move(parameters)) {
    // A missing element, or one of another type, leaves a null pointer, which the look and touch
    // code below checks for.
    _leaveButton = dynamic_cast<kx::UIAniBox*>(element("bt3"));
    _soundButton = dynamic_cast<kx::UIAniBox*>(element("bt1"));
    _restartButton = dynamic_cast<kx::UIAniBox*>(element("bt2"));
    kx::SingletonT<uiData>::getInstance()->updateGameDate();
    // Until the guide is done the form switches itself to the tutorial. This has to come before
    // initUI and refreshButton, which read the mode for the title and the button looks.
    if (!ChallengeGameMode::UserData.guideCompleted) {
        ChallengeGameMode::SelectLevel = kTutorialLevel;
        uiData::CurrentGameMode = kTutorialMode;
    }
    initUI();
    initButton();
    initAnimation();
    refreshButton();
}

UIFormChallenge::~UIFormChallenge() = default;

kx::UIBase* UIFormChallenge::element(const std::string& name) { return findChildByName(kFormName, name); }

std::string UIFormChallenge::titleText(int gameMode, int selectLevel) {
    if (gameMode == kTutorialMode) return "Teach";
    // Month and year come from the clock, while the level number stands in the day's place.
    // tm_year counts from 1900, so 124 gives 2024; with level 5 in its third month the title is
    // that month's name followed by " 5, 2024".
    const std::tm now = engine::Clock::localTime(engine::Clock::nowSeconds());
    return STools::GetMonthName(now.tm_mon) + " " + std::to_string(selectLevel) + ", " +
           std::to_string(now.tm_year + 1900);
}

std::vector<std::string> UIFormChallenge::targetGroupNames(int targetCount) {
    // Each count has its own set of containers, so that two targets use "or13" and "or14" and not
    // the first two of a longer row. A count outside 1 to 4 gives an empty list.
    switch (targetCount) {
        case 1: return {"or12"};
        case 2: return {"or13", "or14"};
        case 3: return {"or15", "or16", "or17"};
        case 4: return {"or18", "or19", "or20", "or21"};
        default: return {};
    }
}

// Runs in the constructor and again in playAgain. Title and targets are rebuilt on each run, while
// the leaf is made once and kept.
void UIFormChallenge::initUI() {
    if (auto* title = dynamic_cast<kx::UILabelTTF*>(element("tb3")))
        title->setString(titleText(uiData::CurrentGameMode, ChallengeGameMode::SelectLevel));

    clearTargetSlots();
    const std::vector<ChallengeGameMode::LevelGameData::Target> targets =
        ChallengeGameMode::LevelData.getUnsortSelectedTarget();
    const std::vector<std::string> group = targetGroupNames(static_cast<int>(targets.size()));
    // The loop follows the group and not the targets. The group is either as long as the target
    // list or empty, so the index stays in range, and with five targets nothing is added.
    for (size_t i = 0; i < group.size(); ++i) addTargetItem(targets[i].first, targets[i].second, element(group[i]));

    if (!_leaf) {
        _leaf = kx::Spine::create("leaf", "");
        if (_leaf) {
            // The idle animation loops; showMultipleDisTips interrupts it and brings it back.
            _leaf->setAnimation(0, "stand2", true);
            if (kx::UIBase* parent = element("or25"))
                parent->addChild(_leaf);
            else
                addChild(_leaf);
        }
    }
}

void UIFormChallenge::clearTargetSlots() {
    // The items leave the form first, then the tables that point at them and at their icons and
    // labels are emptied together, so that no lookup by kind reaches a removed item.
    for (kx::UIBase* item : _targetItems) item->removeFromParent();
    _targetItems.clear();
    _targetItemByKind.clear();
    _targetSlots.clear();
}

void UIFormChallenge::addTargetItem(int kind, int count, kx::UIBase* container) {
    const ChallengeScreens::TargetItem built =
        ChallengeScreens::addTargetItem(kFormName, "or24", "or23", "tb6", kind, count, container);
    // Without an item the kind gets no entry in the tables; changeCollectText then ignores it and
    // getCollectFlyTargetPostion uses its fallback.
    if (!built.item) return;
    _targetItems.push_back(built.item);
    // A later target of a kind already shown takes the kind's entry.
    _targetItemByKind[kind] = built.item;
    _targetSlots[kind] = {built.icon, dynamic_cast<kx::UILabelTTF*>(built.count)};
}

void UIFormChallenge::initButton() {
    STools::ButtonBindCallback(_leaveButton, [this] { onLeaveClick(); }, kClickIntervalMs);
    STools::ButtonBindCallback(_soundButton, [this] { onSoundClick(); }, kClickIntervalMs);
    STools::ButtonBindCallback(_restartButton, [this] { onRestartClick(); }, kClickIntervalMs);
    // The first look follows the sound manager's present switch; after that onSoundClick changes
    // it.
    updateVoiceButton(kx::SingletonT<kx::SoundManager>::getInstance()->isSoundCanPlay());
}

void UIFormChallenge::onLeaveClick() {
    engine::log("UIFormChallenge::initButton bt3");
    // The tutorial cannot be left by this button, in step with the look that refreshButton gives
    // it.
    if (uiData::CurrentGameMode == kTutorialMode) return;
    UIFormSure* sure = openSure(UIFormSure::Type::LeaveChallenge);
    if (!sure) return;
    // OK is pressed some time after the popup opens, and the form may be gone by then. The token
    // is tested before the captured pointer is used.
    kx::WeakLifeToken token = getLifeToken();
    sure->setOKButtonCallback([this, token] {
        engine::log("UIFormChallenge::initButton exitBtn setOKButtonCallback");
        if (!token.expired()) backToNormalGame();
    });
}

void UIFormChallenge::onSoundClick() {
    engine::log("UIFormChallenge::initButton bt1");
    // The old state is read before the switch and serves for both steps: if sound was on, it is
    // turned off and look 1 is shown.
    const bool wasOn = kx::SingletonT<kx::SoundManager>::getInstance()->isSoundCanPlay();
    kx::SingletonT<uiData>::getInstance()->setSoundCanPlay(!wasOn);
    showLook(_soundButton, wasOn ? 1 : 0);
}

void UIFormChallenge::onRestartClick() {
    engine::log("UIFormChallenge::initButton bt2");
    if (uiData::CurrentGameMode == kTutorialMode) return;
    UIFormSure* sure = openSure(UIFormSure::Type::RestartChallenge);
    if (!sure) return;
    kx::WeakLifeToken token = getLifeToken();
    sure->setOKButtonCallback([this, token] {
        engine::log("UIFormChallenge::initButton restartBtn setOKButtonCallback");
        // The popup is closed whether or not the form still lives; only the restart depends on the
        // token.
        STools::PopFormRunOutAction(kSureFormName);
        if (!token.expired()) playAgain();
    });
}

void UIFormChallenge::updateVoiceButton(bool soundOn) { showLook(_soundButton, soundOn ? 0 : 1); }

void UIFormChallenge::refreshButton() {
    // Look 1 marks both buttons in the tutorial, where their click handlers return at once.
    // playAgain calls this again because the mode may have changed since the form was built.
    const int look = uiData::CurrentGameMode == kTutorialMode ? 1 : 0;
    showLook(_leaveButton, look);
    showLook(_restartButton, look);
}

void UIFormChallenge::initAnimation() {
    // The queue may start an entry later, so both callbacks carry the token. A missing parameter
    // falls back to 0 or to the zero position.
    kx::WeakLifeToken token = getLifeToken();
    _animationPlayBuffer.registerAnimation(
        DisplayNames::MultipleDisTips,
        [this, token](AnyParam param) {
            if (token.expired()) return;
            showMultipleDisTips(param.getInt(DisplayNames::MultipleDisCount, 0));
        },
        DisplayNames::MultipleDisTipsChallengePriority);
    _animationPlayBuffer.registerAnimation(
        DisplayNames::ComboText,
        [this, token](AnyParam param) {
            if (token.expired()) return;
            showComboText(param.getVec2(DisplayNames::Pos, engine::Vec2()),
                          param.getInt(DisplayNames::ComboCount, 0));
        },
        DisplayNames::ComboTextPriority);
}

void UIFormChallenge::showMultipleDisTips(int lines) {
    CommonTools::vibrate(0.1f);
    // The praise is added to the game layer, so without a layer none is made and the branch below
    // releases the queue.
    kx::Spine* praise = _gameLayer ? kx::Spine::create("combo", "") : nullptr;
    if (!praise) {
        // Nothing to wait for: the queue must not hold on a praise never shown.
        _animationPlayBuffer.onPlayEnd(DisplayNames::MultipleDisTips);
    } else {
        if (kx::UIBase* anchor = element("or8")) praise->setPosition(anchor->getWorldPosition());
        praise->setAnimation(0, praiseAnimationName(lines), false);
        kx::WeakLifeToken token = getLifeToken();
        praise->setCompleteListener(
            [this, token, praise](spine::TrackEntry*) {
                // The praise removes itself even when the form has expired; only the report to the
                // queue needs the living form.
                if (!token.expired()) _animationPlayBuffer.onPlayEnd(DisplayNames::MultipleDisTips);
                praise->removeFromParent();
            },
            nullptr);
        _gameLayer->addChild(praise, kPraiseZOrder);
    }
    if (_leaf) {
        kx::Spine* leaf = _leaf;
        // The leaf plays "show" once and then returns to its loop. The listener has to be cleared
        // at that point, since a looping animation completes on each round and would restart
        // itself every time.
        leaf->setAnimation(0, "show", false);
        leaf->setCompleteListener(
            [leaf](spine::TrackEntry*) {
                leaf->setAnimation(0, "stand2", true);
                leaf->setCompleteListener(nullptr, nullptr);
            },
            nullptr);
    }
}

void UIFormChallenge::showComboText(const engine::Vec2& position, int comboCount) {
    // The label is made at the first combo and reused until playAgain drops it.
    if (!_comboLabel && _gameLayer) {
        _comboLabel = ui()->createUIControlByName<kx::UILabelFNT*>(kFormName, "tb5", true);
        if (_comboLabel) _gameLayer->addChild(_comboLabel, kComboLabelZOrder);
    }
    if (_comboLabel) {
        // A combo can arrive while the label still plays the last one. Stopping its actions and
        // restoring visibility and full opacity gives each run the same start.
        _comboLabel->stopAllActions();
        _comboLabel->setVisible(true);
        _comboLabel->setOpacity(255);
        _comboLabel->setString("COMBO!x" + std::to_string(comboCount));
        _comboLabel->setBasePosition(engine::Vec2(comboLabelX(position.x), position.y));
        _comboLabel->runEnterAction();
    }
    // Reported at once and also when no label could be made, so the queue does not wait for the
    // combo text to finish.
    _animationPlayBuffer.onPlayEnd(DisplayNames::ComboText);
}

void UIFormChallenge::changeCollectText(int kind, int n) {
    auto it = _targetSlots.find(kind);
    if (it == _targetSlots.end()) return;
    kx::UILabelTTF* label = it->second.second;
    // A hidden label marks a target that is already complete, so further pieces of that kind
    // neither count nor add a second mark.
    if (!label || !label->isVisible()) return;
    // The label's own text is the counter. With 5 shown, collecting 3 leaves 2; collecting 4 more
    // gives -2, which is raised to 0 and completes the target.
    const int left = std::max(0, kx::Tools::toInt(label->getString()) - n);
    label->setString(left);
    if (left > 0) return;
    label->setVisible(false);
    // addTargetItem fills both tables for a kind together, so a kind found in the slots has its
    // item here as well.
    kx::UIBase* item = _targetItemByKind[kind];
    kx::UIBase* markParent = item ? item->findChildByName(kFormName, "or26") : nullptr;
    kx::Spine* mark = markParent ? kx::Spine::create("complete", "") : nullptr;
    if (!mark) return;
    mark->setAnimation(0, "show", false);
    // When "show" ends the mark changes to "stand", and the listener is cleared so that the end of
    // "stand" does not start it again.
    mark->setCompleteListener(
        [mark](spine::TrackEntry*) {
            mark->setAnimation(0, "stand", false);
            mark->setCompleteListener(nullptr, nullptr);
        },
        nullptr);
    markParent->addChild(mark);
}

engine::Vec2 UIFormChallenge::getCollectFlyTargetPostion(int kind) {
    auto it = _targetSlots.find(kind);
    // The pieces fly to the target's icon. A kind without an icon uses the anchor "or8", and
    // without that the form's own position.
    if (it != _targetSlots.end() && it->second.first) return it->second.first->getWorldPosition();
    kx::UIBase* anchor = element("or8");
    return anchor ? anchor->getWorldPosition() : getWorldPosition();
}

void UIFormChallenge::backToNormalGame() {
    // The work is handed to the scheduler and not done inside the button's callback. The function
    // captures nothing, so it does not need this form to be alive when it runs; the endless game
    // is resumed before the ad is asked for.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([] {
        ChallengeScreens::resumeEndlessGame(kSureFormName);
        ADsLogic::showFullAd(ADTag::DailyChallengeExit, VantaSDK::AD_GAME_PASSLEVEL, [] {});
    });
}

void UIFormChallenge::addGameLayer() {
    _gameLayer = GameLayer::create(this);
    if (_gameLayer) addChild(_gameLayer, kGameLayerZOrder);
}

void UIFormChallenge::playAgain() {
    // The label is a child of the old game layer, so it is dropped before that layer. The pointer
    // must become null, because showComboText makes a new label for the new layer only then.
    if (_comboLabel) {
        _comboLabel->removeFromParent();
        _comboLabel = nullptr;
    }
    initUI();
    refreshButton();
    // Set before addGameLayer, so the new layer is created with this state in place.
    uiData::CurrentIntoGameState = 1;
    if (_gameLayer) {
        _gameLayer->removeFromParent();
        _gameLayer = nullptr;
    }
    // What played on the old layer never reports its end.
    _animationPlayBuffer.reset();
    addGameLayer();
    if (ChallengeGameMode::UserData.guideCompleted) ADsLogic::showBanner(kBannerPosition);
}

void UIFormChallenge::setAllTouchEnable(bool on) {
    // A button missing from the form data is passed over and the others still switch.
    for (kx::UIAniBox* button : {_leaveButton, _soundButton, _restartButton})
        if (button) button->setEnableUserTouch(on);
}

std::vector<kx::UIBase*> UIFormChallenge::getModeParentNodes() {
    return {element("or3"), element("or4"), element("or5")};
}

kx::UIBase* UIFormChallenge::getBlockMapParentNode() { return element("tb1"); }

void UIFormChallenge::onEnter() {
    UIFormBaseGame::onEnter();
    // Entering again (the scene's own re-entry) keeps the game that runs.
    if (!_gameLayer) addGameLayer();
    // The banner is held back for a second after entering, while playAgain shows it at once;
    // neither shows it before the guide is done.
    if (ChallengeGameMode::UserData.guideCompleted)
        CommonTools::delayTimeDo(this, 1.0f, [] { ADsLogic::showBanner(kBannerPosition); });
}

void UIFormChallenge::onExit() {
    UIFormBaseGame::onExit();
    // This asks the running game mode about the guide and not the stored user data. Without a
    // layer or a mode the banner is left as it is.
    if (_gameLayer && _gameLayer->gameMode && _gameLayer->gameMode->isGuideCompleted()) VantaSDK::closeBanner();
}
