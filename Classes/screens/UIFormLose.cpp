/*
 * Runs the popup shown after a lost endless game: score, record badge, peek, ranking, restart,
 * close and the way into the daily challenge. The constructor binds the buttons, initUI fills in
 * the result, and the owner supplies the close and restart callbacks. While the challenge is
 * locked, its button only brings up a tip. The first initUI after it opens plays a one-time
 * unlock, then puts a spotlight on the button, and a tap there enters the challenge. Work that may
 * outlive the popup carries its life token.
 */
#include "screens/UIFormLose.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/CommonTools.h"
#include "foundation/HistoryScoreInfo.h"
#include "foundation/RemoteConfig.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"

namespace {

constexpr int kClickIntervalMs = 1000;
constexpr const char* kRankBoardForm = "rank";

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// The popup may be gone by the time fn runs, so callers capture a life token and test it first.
void queueOnEngineThread(std::function<void()> fn) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(fn));
}

}  // namespace

UIFormLose::UIFormLose(kx::CustomControlCreateFuncParameters&& parameters) {
    challengeClickable = true;
    unlockEffectPlaying = false;
    initWith(std::move(parameters));
    initButton();
    kx::WeakLifeToken alive = getLifeToken();
    // The refresh event does not close the popup inside its own dispatch; it queues the close and
    // checks the token when that runs.
    ui()->registerUIRefreshFunctionWithName(kCloseEvent, this, [this, alive] {
        queueOnEngineThread([this, alive] {
            if (alive.expired()) return;
            // Runs a local copy, because closing may destroy the popup and with it the
            // closeCallback member.
            if (const std::function<void()> close = closeCallback) close();
        });
    });
}

UIFormLose::~UIFormLose() {
    // Balances the retain in showLockedTip.
    if (lockedTip) lockedTip->release();
}

// "bt3" and "bt7" are two looks of the same challenge button and differ only in the logged line.
// challengeClickable blocks both once the unlock effect starts; the spotlight calls
// tryToChallengeMode itself and does not depend on the flag.
void UIFormLose::initButton() {
    auto challenge = [this](const char* line) {
        return [this, line] {
            engine::log("%s", line);
            if (challengeClickable) tryToChallengeMode();
        };
    };
    STools::ButtonBindCallback(this, "bt3", challenge("UIFormLose::initButton bt3"), kClickIntervalMs);
    STools::ButtonBindCallback(this, "bt7", challenge("UIFormLose::initButton bt7"), kClickIntervalMs);
    STools::ButtonBindCallback(
        this, "bt5",
        [this] {
            engine::log("UIFormLose::initButton bt5");
            if (rankRedDot) rankRedDot->setVisible(false);
            NormalGameMode::UserData.tryUpdateRankRedTipsState();
            ui()->popUpFormByName(kRankBoardForm, false);
        },
        kClickIntervalMs);
    bindPeekButton();
}

// Holding the peek button hides the popup over the board; the button grows
// to twice the design size meanwhile, so the touch ends on it wherever the
// finger goes. A cancelled touch shows the popup again too, or it would stay
// hidden.
void UIFormLose::bindPeekButton() {
    kx::UIBase* peek = findChildByName(getFormName(), "bt1");
    if (!peek) return;
    peek->setVisible(true);
    // Captured by value before any touch enlarges the button, so each release restores the
    // original size.
    const engine::Size size = peek->getContentSize();
    peek->setTouchEnterCallback([this](kx::UIBase* button) {
        setVisible(false);
        const engine::Size& design = kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize;
        button->setContentSize(engine::Size(design.width * 2, design.height * 2));
    });
    auto restore = [this, size](kx::UIBase* button) {
        setVisible(true);
        button->setContentSize(size);
    };
    peek->setTouchEndCallback(restore);
    peek->setTouchCancelCallback(restore);
}

// Every control is optional and skipped when the form lacks it. The finished levels of the month
// pick the button's look: "bt3" below kMonthFinishCountForSecondLook, "bt7" from that count on, so
// the two are not shown together.
void UIFormLose::initUI(int score, const orvel::HistoryScoreInfo& record) {
    const std::string& form = getFormName();
    if (auto* label = dynamic_cast<kx::UILabelBase*>(findChildByName(form, "tb2"))) label->setString(score);

    const int finished = ChallengeGameMode::UserData.getMonthFinishCount();
    kx::UIBase* challengeButton = findChildByName(form, "bt3");
    if (challengeButton) challengeButton->setVisible(finished < kMonthFinishCountForSecondLook);
    if (kx::UIBase* second = findChildByName(form, "bt7"))
        second->setVisible(finished >= kMonthFinishCountForSecondLook);

    NormalGameMode::UserGameData& profile = NormalGameMode::UserData;
    rankRedDot = findChildByName(form, "or4");
    if (rankRedDot) rankRedDot->setVisible(profile.rankRedTipsState == kRankRedDotState);

    if (kx::UIBase* badge = findChildByName(form, "or5")) {
        if (kx::AniPlayer* player = STools::CreateAniPlayer(record.badgeAnimation)) badge->addChild(player);
    }
    if (auto* title = dynamic_cast<kx::UILabelBase*>(findChildByName(form, "tb3"))) title->setString(record.title);

    // Three cases: open with the unlock already played shows no chain and leaves here; open but
    // not yet played runs the unlock; still locked keeps the chain in its standing loop and stills
    // the button.
    const bool open = profile.isOpenChallengeGameMode;
    if (open && profile.isLoseFormChallengeBtnUnlockAnimationPlayed) return;

    kx::Spine* chain = STools::CreateSpine(kChainSkeleton);
    if (chain) chain->setAnimation(0, kChainStandAnimation, true);
    if (open) {
        playUnlockEffect(chain);
    } else if (challengeButton) {
        challengeButton->stopAllActions();
    }
    if (!chain) return;
    if (kx::UIBase* holder = findChildByName(form, "or6")) holder->addChild(chain);
}

// Touch stays off for the whole animation, so every way out of here has to reach
// finishUnlockEffect, which turns it on again.
void UIFormLose::playUnlockEffect(kx::Spine* chain) {
    setTouchEnable(false);
    challengeClickable = false;
    unlockEffectPlaying = true;
    // Stored before the animation plays: an interrupted unlock is never
    // shown again.
    NormalGameMode::UserData.isLoseFormChallengeBtnUnlockAnimationPlayed = true;
    NormalGameMode::UserData.save();
    // Uses track 0 like the standing loop, which it therefore replaces.
    if (chain && chain->setAnimation(0, kChainUnlockAnimation, false)) {
        kx::WeakLifeToken alive = getLifeToken();
        chain->setCompleteListener(
            [this, alive, chain](spine::TrackEntry*) {
                if (!alive.expired()) finishUnlockEffect(chain);
            },
            nullptr);
        return;
    }
    // No chain, or one without the unlock: nothing would ever end the
    // sequence, so it ends at once rather than leave the popup untouchable.
    engine::log("UIFormLose: no %s unlock to play; the challenge button is spotlit at once", kChainSkeleton);
    finishUnlockEffect(chain);
}

// Touch returns before the spotlight is attempted, so the popup answers again even if no spotlight
// can be made.
void UIFormLose::finishUnlockEffect(kx::Spine* chain) {
    setTouchEnable(true);
    showSpotlight();
    if (chain) chain->removeFromParent();
}

void UIFormLose::showSpotlight() {
    kx::UIBase* button = findChildByName(getFormName(), "bt3");
    GuideMaskLayer* spotlight = GuideMaskLayer::Create();
    if (!button || !spotlight) return;
    kx::WeakLifeToken alive = getLifeToken();
    spotlight->setOnClickCallback([this, alive] {
        if (alive.expired()) return;
        // Looked up again at the tap instead of keeping the pointer from when the spotlight was
        // built.
        if (kx::UIBase* tapped = findChildByName(getFormName(), "bt3"))
            kx::SingletonT<kx::VantaActionDataManager>::getInstance()->runActionByNode(tapped, kSpotlightTapActionId,
                                                                                      -1);
        // The delay lets the tap action on the button be seen before the mode changes.
        CommonTools::delayTimeDo(this, kSpotlightTapDelay, [this] { tryToChallengeMode(); });
    });
    spotlight->start(GuideMaskLayer::rectAround(button->getWorldPosition() + engine::Vec2(kSpotlightOffsetX, kSpotlightOffsetY),
                                                button->getContentSize()));
}

// The callback has two users: the close event reads the stored copy and "bt2" gets its own. The
// copy must come first, since the move leaves the parameter unspecified. Until this is called, the
// close event does nothing.
void UIFormLose::setCloseCallback(std::function<void()> callback) {
    closeCallback = callback;
    STools::ButtonBindCallback(this, "bt2", std::move(callback), kClickIntervalMs);
}

void UIFormLose::setRestartCallback(std::function<void()> callback) {
    STools::ButtonBindCallback(this, "bt4", std::move(callback), kClickIntervalMs);
}

// A locked challenge ends at the tip. Otherwise the switch is queued, and a popup destroyed before
// it runs cancels it.
void UIFormLose::tryToChallengeMode() {
    if (!NormalGameMode::UserData.isOpenChallengeGameMode) {
        showLockedTip();
        return;
    }
    kx::WeakLifeToken alive = getLifeToken();
    queueOnEngineThread([alive] {
        if (alive.expired()) return;
        STools::PopFormRunOutAction(kFormName);
        // Mode, entry state and level are set before runWithCurrentGameMode, which receives no
        // arguments. If the running scene is not a GameScene, they stay set but nothing starts.
        uiData::CurrentGameMode = 1;
        uiData::CurrentIntoGameState = 1;
        ChallengeGameMode::SelectLevel = ChallengeGameMode::UserData.getMonthNoPassDayOrToday();
        if (auto* scene = dynamic_cast<orvel::GameScene*>(engine::Director::getInstance()->getRunningScene()))
            scene->runWithCurrentGameMode();
    });
}

// Halfway between the peek and rank buttons, at the height of the peek button: x 100 and 500 give
// 300. If either is missing, the centre of the design area is used.
engine::Vec2 UIFormLose::lockedTipPoint() {
    kx::UIBase* peek = findChildByName(getFormName(), "bt1");
    kx::UIBase* rank = findChildByName(getFormName(), "bt5");
    if (!peek || !rank) return kx::SingletonT<kx::GlobleConfig>::getInstance()->designCenter;
    const engine::Vec2 from = peek->getWorldPosition();
    const engine::Vec2 to = rank->getWorldPosition();
    return engine::Vec2(from.x + (to.x - from.x) / 2, from.y);
}

// One tip serves the popup's lifetime. The first press creates it and writes the required score;
// later presses reuse it with that number, and a press while it is still visible changes nothing.
void UIFormLose::showLockedTip() {
    const int required = RemoteConfig::getOpenDailyChallengeScore();
    const engine::Vec2 point = lockedTipPoint();
    if (lockedTip) {
        // A tip at opacity 0 has faded: it may show again.
        if (lockedTip->getOpacity() > 0) return;
        // The tip may have been detached since it was last shown; only then is it added again, as
        // a node can have one parent.
        if (!lockedTip->getParent()) addChild(lockedTip);
        lockedTip->setOpacity(255);
        lockedTip->setBasePosition(point);
        lockedTip->runEnterAction();
        return;
    }
    lockedTip = ui()->createUIControlByName(kLockedTipForm, kLockedTipElement, true);
    if (!lockedTip) return;
    // This reference keeps the tip alive while it has no parent, so the pointer stays usable for
    // the next press.
    lockedTip->retain();
    lockedTip->setPosition(point);
    lockedTip->setBasePosition(point);
    lockedTip->runEnterAction();
    if (auto* score = dynamic_cast<kx::UILabelBase*>(lockedTip->findChildByName(kLockedTipForm, "tb7")))
        score->setString(required);
    addChild(lockedTip);
}
