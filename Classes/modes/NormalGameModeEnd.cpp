// The end of an endless game: "no_move", the revive offer and the revive,
// the counting of the finished game, the daily invitation or the result,
// and the rating request or the interstitial.
#include <cstdio>

#include "board/ObjMode.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "foundation/ADTag.h"
#include "foundation/ADsLogic.h"
#include "foundation/CommonTools.h"
#include "foundation/HistoryScoreInfo.h"
#include "foundation/RDHistoryScore.h"
#include "foundation/RunDataManager.h"
#include "foundation/STools.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "modes/UIFormBaseGame.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIManager.h"

namespace {

// Carries a finished endless game from its last drop to the next screen. After the closing
// animation the player is either offered a revive or the game is counted at once. A granted revive
// puts the snapshot back into UserData and play goes on; a decline leads to the daily invitation
// or the result popup, and closing the result returns to the title. gameOverStarted,
// _continueOfferOpen and _endCounted are shared by these steps and decide whether a late or
// repeated callback still has an effect.
constexpr const char* kNoMoveSkeleton = "combo";
constexpr const char* kNoMoveAnimation = "no_move";
constexpr int kNoMoveZOrder = 901;
constexpr const char* kContinueForm = "continue";
constexpr const char* kLoseForm = "lose";
constexpr const char* kRateForm = "rate_us";
// The daily invitation opens only while fewer levels of the month are won.
constexpr int kDailyTipsMaxFinished = 24;
constexpr int kTitleScene = 2;

}  // namespace

void NormalGameMode::onGameOver() {
    if (gameOverStarted) return;
    gameOverStarted = true;
    _continueOfferOpen = false;
    _endCounted = false;
    // Copied before onUIFormContinueClose raises the counters. A revive writes this copy back, and
    // the popups and the levelInfo event read score, time and revive state from it, so later
    // changes to UserData do not reach them.
    gameOverSnapshot = UserData.clone();
    kx::Spine* noMove = kx::Spine::create(kNoMoveSkeleton, "");
    if (!noMove || !noMove->setAnimation(0, kNoMoveAnimation, false)) {
        // Without the animation the end goes on at once.
        engine::log("NormalGameMode::onGameOver: no skeleton %s with %s, the game ends at once", kNoMoveSkeleton,
                    kNoMoveAnimation);
        onNoMoveCompleted();
        return;
    }
    // At the display's anchor "or8"; without it, at the middle of the screen.
    const engine::Node* anchor = displayControl("or8");
    const engine::Vec2 at = anchor ? anchor->convertToWorldSpace(engine::Vec2::ZERO)
                                   : kx::SingletonT<kx::GlobleConfig>::getInstance()->designCenter;
    // The point above is in world space, while a child of the layer is placed in the layer's own
    // coordinates.
    noMove->setPosition(gameLayer->convertToNodeSpace(at));
    gameLayer->addChild(noMove, kNoMoveZOrder);
    // The continuation runs only while the display form and the mode's
    // layer still exist; the skeleton then takes itself away.
    kx::WeakLifeToken formAlive = gameLayer->gameForm ? gameLayer->gameForm->getLifeToken() : kx::WeakLifeToken();
    // Kept apart from the token so that a game without a display form still ends: the continuation
    // runs when there was no form at all, or when the form that was there is still alive.
    const bool hasForm = gameLayer->gameForm != nullptr;
    noMove->setCompleteListener(
        [noMove, formAlive, hasForm, next = guarded([this] { onNoMoveCompleted(); })](spine::TrackEntry*) {
            noMove->setCompleteListener(nullptr, nullptr);
            if (!hasForm || !formAlive.expired()) next();
            noMove->removeFromParent();
        },
        nullptr);
}

void NormalGameMode::onNoMoveCompleted() {
    if (!gameOverSnapshot.isContinueUsed && VantaSDK::hasRewardAd(VantaSDK::AD_GAME_PASSLEVEL)) {
        // Set before the popup opens, because onContinueWatchClicked and onReviveGranted both
        // refuse without it. If the popup fails to open, onUIFormContinueClose clears it again.
        _continueOfferOpen = true;
        if (openContinueOffer(gameOverSnapshot.gameScore)) return;
        engine::log("NormalGameMode: the revive offer %s did not open, counted as declined", kContinueForm);
    }
    onUIFormContinueClose();
}

void NormalGameMode::onContinueWatchClicked() {
    if (!_continueOfferOpen) return;
    VantaSDK::trackEvent("revive");
    // Asking for the video changes no state of the mode; the offer stays open until
    // onReviveGranted or onUIFormContinueClose ends it.
    ADsLogic::showRewardAd(VantaSDK::AD_GAME_PASSLEVEL, ADsLogic::kReviveRewardId);
}

void NormalGameMode::onReviveGranted() {
    // A video granted after a decline, a second time, or for another game.
    if (!_continueOfferOpen || !gameOverStarted) {
        engine::log("NormalGameMode::onReviveGranted: no revive offer open, ignored");
        return;
    }
    _continueOfferOpen = false;
    UserData = gameOverSnapshot.clone();
    // Must follow the restore, which would overwrite it. The next game over copies this flag into
    // its snapshot, and onNoMoveCompleted then makes no second offer.
    UserData.isContinueUsed = true;
    UserData.save();
    // Lets onGameOver run again when the revived game ends.
    gameOverStarted = false;
    STools::PopFormRunOutAction(kContinueForm);
    gameLayer->blockMap.fade(false, 0.f, guarded([this] {
        runAfter(0.6f, [this] {
            saveGameData(false);
            gameLayer->setAllTouchEnable(true);
            onContinuePlayADSuccess();
        });
    }));
}

// Touches on the display stay off until the board has settled. The first drop can complete lines
// by itself; these are cleared like a player's, and a second drop follows before the game is
// saved.
void NormalGameMode::onContinuePlayADSuccess() {
    UIFormBaseGame* form = gameLayer->gameForm;
    if (form) form->setTouchEnable(false);
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        CommonTools::shakeNode(scene, 0.3f, 0.f, 0.f, 3.f);
    replaceAllMode(0);
    gameLayer->blockMap.drop(true, guarded([this] {
        const MapCheck::CheckResult result = gameLayer->mapCheck.checkFull();
        if (result.getMultipleDisCount() > 0) {
            // Raised first, so handleCheckResult already works with the new count for this clear.
            ++gameLayer->comboCount;
            handleCheckResult(result);
            // The wait grows with the board's width, leaving time for the clear before blocks fall
            // again: nine columns, for example, would give 9 * 0.1 + 0.2 = 1.1 seconds.
            runAfter(static_cast<float>(uiData::engineCol) * 0.1f + 0.2f, [this] {
                gameLayer->blockMap.drop(false, guarded([this] {
                    gameLayer->saveGameData(false);
                    if (gameLayer->gameForm) gameLayer->gameForm->setTouchEnable(true);
                }));
            });
        } else {
            if (gameLayer->gameForm) gameLayer->gameForm->setTouchEnable(true);
            gameLayer->saveGameData(false);
        }
    }));
}

void NormalGameMode::onUIFormContinueClose() {
    // Once per game over: a second decline, the back key during the exit
    // action or a late close event counts nothing.
    if (!gameOverStarted || _endCounted) return;
    _endCounted = true;
    _continueOfferOpen = false;
    STools::PopFormRunOutAction(kContinueForm);
    UserGameData& d = UserData;
    ++d.gameCounterOneDay;
    ++d.enterGameBattleCount;
    if (allTimeBestBroken) {
        ++d.breakHistoryScoreGameCount;
        RankBoardSystem::getInstance()->updateUserInfo();
    }
    // All four conditions must hold: no invitation counted yet today, the challenge open, its
    // unlock animation already played, and at most 24 levels finished this month. 24 still
    // invites, 25 goes to the result.
    const bool invite = d.todayPopDailyTipsCount == 0 && d.isOpenChallengeGameMode &&
                        d.isLoseFormChallengeBtnUnlockAnimationPlayed &&
                        ChallengeGameMode::UserData.getMonthFinishCount() <= kDailyTipsMaxFinished;
    if (invite && openDailyTips()) {
        // Counted only once the invitation is really open, so a failed opening leaves it due at a
        // later game over.
        ++d.todayPopDailyTipsCount;
        onGameOverShowRateUsOrAD();
    } else {
        if (invite) engine::log("NormalGameMode: the daily invitation did not open, the result follows");
        showLoseForm();
    }
    // Saved after the branch, so the invitation count is written along with the other counters.
    d.save();
    trackLevelInfo();
}

std::string NormalGameMode::levelInfoText() const {
    char detail[160];
    // A revived game of 1200 points and 95 seconds gives
    // "score,1200,failType,0,time,95,revive,1,useRatoteNum,0,useHummerNum,0". Even the longest int
    // values stay well within the 160 characters.
    std::snprintf(detail, sizeof detail, "score,%d,failType,%d,time,%d,revive,%d,useRatoteNum,%d,useHummerNum,%d",
                  gameOverSnapshot.gameScore, 0, gameOverSnapshot.gameTime, gameOverSnapshot.isContinueUsed ? 1 : 0, 0, 0);
    return detail;
}

void NormalGameMode::trackLevelInfo() { VantaSDK::trackEvent("levelInfo", levelInfoText()); }

void NormalGameMode::onDailyTipsClosed() {
    engine::log("NormalGameMode::onUIFormContinueClose");
    showLoseForm();
}

void NormalGameMode::showLoseForm() {
    const auto* table = kx::SingletonT<orvel::RunDataManager>::getInstance()->findData<orvel::RDHistoryScore>();
    static const orvel::HistoryScoreInfo kNoRecord;
    // recordIndex starts at -1, so without a record entry 0 is asked for, and index 4 asks for
    // entry 5. Without the table a default record is used and the popup can still open.
    const orvel::HistoryScoreInfo& record = table ? table->getHistoryScoreVec(recordIndex + 1) : kNoRecord;
    bool showsEffect = false;
    if (!openLoseForm(gameOverSnapshot.gameScore, record, &showsEffect)) {
        engine::log("NormalGameMode::showLoseForm: the result %s did not open, back to the title", kLoseForm);
        onUIFormLoseClose();
        return;
    }
    // When the popup reports an effect, neither the rating request nor the ad is started from
    // here.
    if (!showsEffect) onGameOverShowRateUsOrAD();
}

void NormalGameMode::onLoseFormClosed() {
    engine::log("NormalGameMode::showLoseForm setCloseCallback");
    onUIFormLoseClose();
}

void NormalGameMode::onLoseFormRestart() {
    engine::log("NormalGameMode::showLoseForm setRestartCallback");
    if (kx::UIBase* lose = kx::SingletonT<kx::UIManager>::getInstance()->getPopUpForm(kLoseForm)) lose->runOutAction();
    UIFormBaseGame* form = gameLayer->gameForm;
    if (!form) return;
    // The restart replaces the layer and this mode: it runs after the click.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        guarded([form] { form->playAgain(); }));
}

// Also the way out when the result popup could not open, so the player still gets back to the
// title.
void NormalGameMode::onUIFormLoseClose() {
    STools::PopFormRunOutAction(kLoseForm);
    playSound("sounds/ui_off.mp3");
    CommonTools::replaceScene(kTitleScene, 0.5f);
}

bool NormalGameMode::isNeedShowRateForm() {
    return kx::SingletonT<uiData>::getInstance()->canPopupRateForm(allTimeBestBroken);
}

void NormalGameMode::onGameOverShowRateUsOrAD() {
    // The first call sees 0 and goes on; later ones return. This matters after a daily invitation,
    // which makes the call itself and is followed by showLoseForm, which may make it again.
    if (rateOrAdCount++ >= 1) return;
    if (isNeedShowRateForm()) {
        // Touches on the display are blocked for the half second before the rating popup appears.
        // The return below means a rating request takes the place of the interstitial.
        if (gameLayer->gameForm) gameLayer->gameForm->setTouchEnable(false);
        runAfter(0.5f, [this] {
            if (gameLayer->gameForm) gameLayer->gameForm->setTouchEnable(true);
            kx::SingletonT<kx::UIManager>::getInstance()->popUpFormByName(kRateForm, false);
        });
        return;
    }
    ADsLogic::showFullAd(ADTag::GameOver, VantaSDK::AD_GAME_PASSLEVEL, nullptr);
}
