// The end of an endless game on the recording play layer: "no_move", the
// revive offer, the revive, the counting, the daily invitation, the result,
// and the rating request or the interstitial.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/ObjMode.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "foundation/ADsLogic.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/EndlessFixture.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIManager.h"
#include "support/PlayDriver.h"
#include "support/RecordingHttpTransport.h"

namespace endless_test {
namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

class EndlessEndTest : public EndlessTest {
protected:
    EndlessEndTest() {
        // The singleton is dropped before the recording transport goes in, so no leaderboard
        // instance from an earlier test lives on into this one.
        RankBoardSystem::destroyInstance();
        http = testsupport::RecordingHttpTransport::install();
        // Known starting counts: a game that is counted once shows 5 here and 1 in the daily
        // counter.
        NormalGameMode::UserData.enterGameBattleCount = 4;
        NormalGameMode::UserData.gameCounterOneDay = 0;
    }
    ~EndlessEndTest() override {
        RankBoardSystem::destroyInstance();
        // The invitation tests write finished days into this static data, which would otherwise
        // leak into later tests.
        ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
    }
    // A new game on the display (its layer and mode).
    void restart() {
        display->playAgain();
        harness.step();
        // The earlier pointers belong to the old game, so both are fetched again before a test
        // touches the board.
        layer = display->getGameLayer();
        mode = dynamic_cast<RecordingEndlessMode*>(layer->gameMode);
        ASSERT_NE(mode, nullptr);
    }
    // A game of `score` that ends now: the tray's pieces fit nowhere on a
    // board with a hole in every row, and the game-over test has run.
    void playToTheEnd(int score = 950) {
        run();
        // Forgets whatever the start of the game recorded, so tests can compare the whole list of
        // steps.
        journal->steps.clear();
        NormalGameMode::UserData.gameScore = score;
        NormalGameMode::UserData.gameTime = 12;
        // With no leftover fraction, exactly one whole second is added before the snapshot is
        // taken, which is why the tests expect a time of 13 and not 12.
        mode->gameTimeAccumulator = 0;
        fillButDiagonal();
        // All three slots need the piece that cannot be placed, because one fitting piece would
        // keep the game going.
        for (int slot = 0; slot < 3; ++slot) deal(slot, 21);
        // Runs the check that normally follows a placed piece, so no drag is needed.
        layer->afterFillToMap(0.f);
        // Touch going off is the first sign that the game over was recognised; the fade and
        // "no_move" are still to come when this helper returns.
        ASSERT_FALSE(layer->isTouchEnabled());
    }
    // Every cell but (x, x), so no line of five fits anywhere.
    void fillButDiagonal() {
        layer->blockMap.foreachMap([](int x, int y, ObjJewel* c) { c->setId(x == y ? 0 : 9); });
    }
    // The grey fade and "no_move" (1 s) have run.
    void toTheEndOfNoMove() { harness.stepSeconds(1.1f + 1.f + 0.1f); }
    // Counts matching lines, not occurrences, so a text found twice in one line counts once.
    int logCount(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.lines()) n += line.find(text) != std::string::npos;
        return n;
    }
    // Finds the skeleton by its type and z-order 901 among the layer's children, and gives null
    // before it starts and after it has removed itself.
    kx::Spine* noMoveNode() const {
        for (engine::Node* child : layer->getChildren())
            if (auto* s = dynamic_cast<kx::Spine*>(child); s && child->getLocalZOrder() == 901) return s;
        return nullptr;
    }
    void grantVideo() {
        ADsLogic::onRewardAdResult(true, ADsLogic::kReviveRewardId);
        // One frame is run so that the reward has been handled before the caller looks at the
        // result.
        harness.step();
    }

    testsupport::RecordingHttpTransport* http = nullptr;
};

TEST_F(EndlessEndTest, WithoutAVideoTheGameIsCountedAndTheResultOpens) {
    playToTheEnd();
    // Just past the 1.1 s of the grey fade, so "no_move" has begun but has about a second left.
    harness.stepSeconds(1.15f);
    // The grey board, the snapshot, "no_move" on the layer, the stored game cleared.
    EXPECT_TRUE(mode->gameOverStarted);
    EXPECT_TRUE(layer->blockMap.at(1, 0)->isGreyVisible());
    // The running score is wiped in the same phase, so from here on the snapshot is what still
    // knows the 950 points.
    EXPECT_EQ(mode->gameOverSnapshot.gameScore, 950);
    ASSERT_NE(noMoveNode(), nullptr);
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("GridData", "x"), "");
    EXPECT_TRUE(journal->steps.empty()) << "nothing opens before no_move ends";

    // Brings the total to 2.2 s, past the end of "no_move".
    harness.stepSeconds(1.05f);
    EXPECT_EQ(noMoveNode(), nullptr) << "the skeleton takes itself away";
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"lose 950"}));
    const auto& d = NormalGameMode::UserData;
    EXPECT_EQ(d.gameCounterOneDay, 1);
    EXPECT_EQ(d.enterGameBattleCount, 5);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("EnterGameBattleCount", 0), 5);
    EXPECT_EQ(events().back(), "levelInfo|score,950,failType,0,time,13,revive,0,useRatoteNum,0,useHummerNum,0");
    EXPECT_EQ(logCount("showFullAd 2 passlevel"), 1) << "the interstitial is asked for";
    EXPECT_EQ(d.breakHistoryScoreGameCount, 0);
    EXPECT_EQ(http->transfers().size(), 0u) << "no best, no leaderboard push";
}

TEST_F(EndlessEndTest, TheOfferNeedsAReadyVideoAndAnUnusedRevive) {
    // Must be set before "no_move" ends, when the choice between offer and result is made.
    rewardReady = true;
    playToTheEnd();
    toTheEndOfNoMove();
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"continue 950"}));
    EXPECT_TRUE(mode->isContinueOfferOpen());
    EXPECT_EQ(NormalGameMode::UserData.enterGameBattleCount, 4) << "not counted while the offer is open";

    // The player asks for the video.
    mode->onContinueWatchClicked();
    EXPECT_EQ(events().back(), "revive|default,default");
    EXPECT_EQ(javaCallCount("showRewardAd"), 1);
}

TEST_F(EndlessEndTest, AGameWhoseReviveWasUsedGoesStraightToTheResult) {
    rewardReady = true;
    playToTheEnd();
    // Set after the game-over test has run and still decisive, so the flag is read later than the
    // moment the game ends.
    NormalGameMode::UserData.isContinueUsed = true;
    toTheEndOfNoMove();
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"lose 950"}));
    EXPECT_NE(events().back().find("revive,1"), std::string::npos);
}

TEST_F(EndlessEndTest, AGrantedReviveRestoresTheGameThenDealsAndDrops) {
    rewardReady = true;
    playToTheEnd();
    toTheEndOfNoMove();
    grantVideo();
    // A reference to the live data, so the later checks through d see each change.
    const auto& d = NormalGameMode::UserData;
    // The running score had been cleared to 0, so 950 can only come from the snapshot.
    EXPECT_EQ(d.gameScore, 950) << "the finished game comes back";
    EXPECT_EQ(d.gameTime, 13) << "as it was when the game ended";
    EXPECT_TRUE(d.isContinueUsed);
    // The used revive is also saved at once, so a stored game cannot win a second one by being
    // loaded again.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsContinueUsed", false));
    EXPECT_FALSE(mode->gameOverStarted);
    EXPECT_FALSE(mode->isContinueOfferOpen());
    harness.step(2);
    EXPECT_FALSE(layer->blockMap.at(1, 0)->isGreyVisible()) << "the grey goes at once";
    // The old tray stays for a short pause, and the new pieces are there 0.2 s later.
    harness.stepSeconds(0.5f);
    EXPECT_EQ(layer->modeManager.at(0)->getModeType(), 21) << "not yet";
    harness.stepSeconds(0.2f);
    // The revive deals one-block pieces, type 0, which fit into any free cell.
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(layer->modeManager.at(slot)->getModeType(), 0);
    EXPECT_TRUE(layer->isTouchEnabled());
    // Every column's blocks fall one cell: rows 1 to 9 fill and clear.
    harness.stepSeconds(3.f);
    EXPECT_TRUE(display->isTouchEnable()) << "after the drop";
    EXPECT_GT(d.gameScore, 950);
    // The stored number carries the piece type in its last three digits, so a remainder of 0 is
    // the one-block piece just dealt.
    EXPECT_EQ(NormalGameMode::UserData.modeData[0] % 1000, 0) << "the dropped game is saved";
    EXPECT_FALSE(NormalGameMode::UserData.gridData.empty());
    // Nothing was counted, no result.
    EXPECT_EQ(d.enterGameBattleCount, 4);
    EXPECT_EQ(journal->count("lose"), 0);
    // Copied by value, because d follows the live score and the next game over clears it.
    const int score = d.gameScore;

    // A second game over in the same game offers nothing.
    fillButDiagonal();
    // The same dead end as before, so the used revive is the only thing that can change the
    // outcome.
    for (int slot = 0; slot < 3; ++slot) deal(slot, 21);
    journal->steps.clear();
    layer->afterFillToMap(0.f);
    toTheEndOfNoMove();
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"lose " + std::to_string(score)}));
    // The revived game is counted here for the first time, so one game with two endings adds one.
    EXPECT_EQ(d.enterGameBattleCount, 5);
}

TEST_F(EndlessEndTest, AReviveDropCompletingTwoRowsScoresTheCombo) {
    rewardReady = true;
    run();
    // Two blocks high in column 0 fall into the gaps of the full rows 8 and 9.
    setBoard(
        "R . . . . . . . . .\nR . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n"
        ". . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n"
        ". G G G G G G G G G\n"
        ". G G G G G G G G G\n");
    // Score and combo start from known values so that the gain of the drop can be read off
    // exactly.
    NormalGameMode::UserData.gameScore = 300;
    layer->comboCount = 1;
    // Ends the game directly, although this board is mostly empty and has plenty of room.
    layer->tryGameOver(0.f, true);
    toTheEndOfNoMove();
    ASSERT_TRUE(mode->isContinueOfferOpen());
    grantVideo();
    harness.stepSeconds(0.7f);
    // Dropping: wait for the landing, then the clear.
    harness.stepSeconds(1.0f);
    // Two rows completed by one drop raise the combo by one step, from 1 to 2, not by one for each
    // row.
    EXPECT_EQ(layer->comboCount, 2);
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 300 + 20 + 10);
    harness.stepSeconds(1.5f);
    // The two falling blocks and the eighteen waiting ones all belong to the cleared rows, so
    // nothing remains.
    EXPECT_EQ(layer->blockMap.getEmptyCount(), 100);
    EXPECT_TRUE(display->isTouchEnable());
}

TEST_F(EndlessEndTest, LateOrRepeatedVideosAreIgnored) {
    rewardReady = true;
    playToTheEnd();
    // Before the offer: ignored.
    harness.stepSeconds(1.2f);
    grantVideo();
    EXPECT_TRUE(mode->gameOverStarted);
    harness.stepSeconds(1.f);
    ASSERT_TRUE(mode->isContinueOfferOpen());
    // The one grant that counts: the offer is open now, and accepting it closes it.
    grantVideo();
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 950);
    NormalGameMode::UserData.gameScore = 1;  // a second grant would restore it again
    grantVideo();
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 1);
    // One ignored grant came before the offer and one after the revive.
    EXPECT_GE(logCount("no revive offer open, ignored"), 2);
}

TEST_F(EndlessEndTest, AVideoAfterADeclineIsIgnoredAndTheEndIsCountedOnce) {
    rewardReady = true;
    playToTheEnd();
    toTheEndOfNoMove();
    // The decline can arrive by the popup's callback, by a repeated callback and by the close
    // event. Only the first may count the game, open the result and ask for the ad.
    mode->onUIFormContinueClose();
    mode->onUIFormContinueClose();
    ui()->callUIRefreshFunctionsWithName(NormalGameMode::kContinueCloseEvent, false);
    EXPECT_EQ(NormalGameMode::UserData.enterGameBattleCount, 5);
    EXPECT_EQ(journal->count("lose"), 1);
    EXPECT_EQ(logCount("showFullAd 2"), 1);
    int levelInfos = 0;
    // rfind with start 0 matches at the beginning only, so this counts events whose name is
    // levelInfo.
    for (const std::string& e : events()) levelInfos += e.rfind("levelInfo|", 0) == 0;
    EXPECT_EQ(levelInfos, 1);
    grantVideo();
    EXPECT_TRUE(mode->gameOverStarted) << "no revive after the decline";
    // The score was cleared at the game over, so 0 shows that the snapshot was not brought back.
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 0);
}

TEST_F(EndlessEndTest, TheBackKeyEventDeclinesTheOpenOffer) {
    rewardReady = true;
    playToTheEnd();
    toTheEndOfNoMove();
    // This goes through the UI event instead of a direct call, so it also checks that the mode
    // listens for it.
    ui()->callUIRefreshFunctionsWithName(NormalGameMode::kContinueCloseEvent, false);
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"continue 950", "lose 950"}));
}

TEST_F(EndlessEndTest, AnOfferThatCannotOpenCountsAsDeclined) {
    rewardReady = true;
    // The journal still records each attempt to open a popup, but the attempt fails.
    journal->popupsOpen = false;
    playToTheEnd();
    toTheEndOfNoMove();
    // Neither the offer nor the result opens: the title follows.
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"continue 950", "lose 950"}));
    // A failed offer must not leave the game hanging, so it is counted just like a declined one.
    EXPECT_EQ(NormalGameMode::UserData.enterGameBattleCount, 5);
    EXPECT_TRUE(played("sounds/ui_off.mp3"));
    EXPECT_EQ(logCount("counted as declined"), 1);
}

TEST_F(EndlessEndTest, TheDailyInvitationOncePerDayBeforeTheResult) {
    // The invitation needs both flags; the next test takes them away one at a time.
    NormalGameMode::UserData.isOpenChallengeGameMode = true;
    NormalGameMode::UserData.isLoseFormChallengeBtnUnlockAnimationPlayed = true;
    playToTheEnd();
    toTheEndOfNoMove();
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"dailyTips"}));
    EXPECT_EQ(NormalGameMode::UserData.todayPopDailyTipsCount, 1);
    EXPECT_EQ(logCount("showFullAd 2"), 1) << "the rating or the ad at once";
    // The result waits behind the invitation and opens when that is closed.
    mode->onDailyTipsClosed();
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"dailyTips", "lose 950"}));
    EXPECT_EQ(logCount("NormalGameMode::onUIFormContinueClose"), 1);
    EXPECT_EQ(logCount("showFullAd 2"), 1) << "once per game";

    // The second game over of the day goes straight to the result.
    restart();
    journal->steps.clear();
    fillButDiagonal();
    for (int slot = 0; slot < 3; ++slot) deal(slot, 21);
    layer->afterFillToMap(0.f);
    toTheEndOfNoMove();
    // The daily count is 1 by now, so no invitation comes. The score is 0 because this new game
    // never scored.
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"lose 0"}));
}

TEST_F(EndlessEndTest, TheInvitationWaitsForTheUnlockAnimationAndSkipsAFullMonth) {
    struct Case {
        bool open, animationPlayed;
        int finishedDays;
        bool invites;
    };
    // The limit lies between 24 and 25 finished days: 24 still invites, 25 does not. The other two
    // rows each fail one of the flags with few days finished.
    for (const Case& c : std::vector<Case>{{true, true, 24, true}, {true, true, 25, false}, {true, false, 3, false},
                                           {false, true, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.open << c.animationPlayed << " " << c.finishedDays);
        // Reset in each round, or the invitation of the first case would block the later ones.
        NormalGameMode::UserData.todayPopDailyTipsCount = 0;
        NormalGameMode::UserData.isOpenChallengeGameMode = c.open;
        NormalGameMode::UserData.isLoseFormChallengeBtnUnlockAnimationPlayed = c.animationPlayed;
        ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
        // The finished days are stored by year, month and day, so they must go under the month the
        // game itself takes as current.
        const GameDate today = kx::SingletonT<uiData>::getInstance()->getCurrentGameDate();
        for (int day = 1; day <= c.finishedDays; ++day)
            ChallengeGameMode::UserData.finishData[today.year][today.month][day] = 1;
        // The first round has no game yet; later rounds replace the one that is running.
        if (!mode)
            run();
        else
            restart();
        journal->steps.clear();
        // Set by hand so that the end of "no_move" can be called directly, without waiting for the
        // fade and the skeleton.
        mode->gameOverStarted = true;
        mode->onNoMoveCompleted();
        EXPECT_EQ(journal->steps.front(), c.invites ? "dailyTips" : "lose 0");
    }
}

TEST_F(EndlessEndTest, AnAllTimeBestIsCountedAndPushedOnceWhenTheGameEnds) {
    rewardReady = true;
    NormalGameMode::UserData.historyScore = {100, 100, 100, 100, 100};
    playToTheEnd();
    // The score was written directly, which compares it with nothing. Adding one point goes
    // through the scoring path, where 951 beats the stored 100.
    mode->addScore(1);
    ASSERT_TRUE(mode->allTimeBestBroken);
    toTheEndOfNoMove();
    grantVideo();
    EXPECT_EQ(NormalGameMode::UserData.breakHistoryScoreGameCount, 0) << "not when the revive is granted";
    EXPECT_EQ(http->transfers().size(), 0u);
    // Lets the deal, the drop and its clear finish before the board is blocked again.
    harness.stepSeconds(2.5f);
    fillButDiagonal();
    for (int slot = 0; slot < 3; ++slot) deal(slot, 21);
    layer->afterFillToMap(0.f);
    toTheEndOfNoMove();
    // The record is booked with the final end, so the revive in between neither loses it nor
    // counts it twice.
    EXPECT_EQ(NormalGameMode::UserData.breakHistoryScoreGameCount, 1);
    EXPECT_EQ(http->transfers().size(), 1u) << "the leaderboard update starts once";
}

TEST_F(EndlessEndTest, TheRatingRequestInsteadOfTheAdOncePerGame) {
    // The third game of a day with today's best above 1499.
    NormalGameMode::UserData.gameCounterOneDay = 1;
    NormalGameMode::UserData.historyScore = {1500, 1500, 1500, 1500, 1500};
    playToTheEnd();
    toTheEndOfNoMove();
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"lose 950"}));
    EXPECT_EQ(logCount("showFullAd"), 0);
    // Touch is held back while the rating request is being prepared and returns about half a
    // second later.
    EXPECT_FALSE(display->isTouchEnable());
    harness.stepSeconds(0.55f);
    EXPECT_TRUE(display->isTouchEnable());
    mode->onGameOverShowRateUsOrAD();
    // The mode had made the first call itself. The second is counted too but brings no ad, so the
    // choice is made once per game.
    EXPECT_EQ(mode->rateOrAdCount, 2);
    EXPECT_EQ(logCount("showFullAd"), 0);
}

TEST_F(EndlessEndTest, AResultWithItsUnlockEffectSkipsTheRatingAndTheAd) {
    journal->loseShowsEffect = true;
    playToTheEnd();
    toTheEndOfNoMove();
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"lose 950"}));
    // Not even the choice between rating and ad is reached while the result shows its effect.
    EXPECT_EQ(mode->rateOrAdCount, 0);
}

TEST_F(EndlessEndTest, TheResultsRestartAndClose) {
    playToTheEnd();
    toTheEndOfNoMove();
    GameLayer* old = layer;
    mode->onLoseFormRestart();
    // The old layer is still in place right after the call, so the click handler can return before
    // its layer is replaced.
    EXPECT_EQ(display->getGameLayer(), old) << "the restart runs after the click";
    harness.step();
    EXPECT_NE(display->getGameLayer(), old);
    EXPECT_EQ(logCount("NormalGameMode::showLoseForm setRestartCallback"), 1);

    // The old pointers are stale after the restart, so the close is tested on the new game.
    layer = display->getGameLayer();
    mode = dynamic_cast<RecordingEndlessMode*>(layer->gameMode);
    ASSERT_NE(mode, nullptr);
    mode->gameOverStarted = true;
    mode->onLoseFormClosed();
    EXPECT_EQ(logCount("NormalGameMode::showLoseForm setCloseCallback"), 1);
    EXPECT_TRUE(played("sounds/ui_off.mp3"));
}

TEST_F(EndlessEndTest, WithoutTheSkeletonTheEndGoesOnAtOnce) {
    // The caches go first, since a skeleton loaded earlier could still be found after its file is
    // removed.
    testsupport::clearAnimationCaches();
    assets.remove("EFFECT/combo.json");
    playToTheEnd();
    harness.stepSeconds(1.15f);
    // At 1.15 s "no_move" would normally still be playing, so the result no longer waits for it.
    EXPECT_EQ(journal->steps, (std::vector<std::string>{"lose 950"}));
    EXPECT_EQ(logCount("no skeleton combo with no_move"), 1);
}

TEST_F(EndlessEndTest, NoMovePlaysAtItsAnchorOrMidScreen) {
    playToTheEnd();
    harness.stepSeconds(1.15f);
    ASSERT_NE(noMoveNode(), nullptr);
    // The position given by the anchor control, as opposed to the screen centre used further down.
    EXPECT_EQ(noMoveNode()->getPosition(), engine::Vec2(360, 700));
    // From here the mode finds no anchor, and the skeleton falls back to the design centre.
    journal->hasControls = false;
    restart();
    fillButDiagonal();
    for (int slot = 0; slot < 3; ++slot) deal(slot, 21);
    layer->afterFillToMap(0.f);
    harness.stepSeconds(1.15f);
    ASSERT_NE(noMoveNode(), nullptr);
    EXPECT_EQ(noMoveNode()->getPosition(), kx::SingletonT<kx::GlobleConfig>::getInstance()->designCenter);
}

TEST_F(EndlessEndTest, ARestartDuringNoMoveEndsNothingOfTheOldGame) {
    rewardReady = true;
    playToTheEnd();
    harness.stepSeconds(1.2f);
    ASSERT_TRUE(mode->gameOverStarted);
    display->playAgain();
    // Reaches 2.7 s after the game over, well past the point where the old "no_move" would have
    // opened the offer.
    harness.stepSeconds(1.5f);
    EXPECT_EQ(journal->count("continue"), 0);
    EXPECT_EQ(journal->count("lose"), 0);
    // The new game's events answer the new mode, which has no offer open.
    grantVideo();
    EXPECT_EQ(NormalGameMode::UserData.gameScore, 0);
}

TEST_F(EndlessEndTest, AWholeGamePlayedByDragsEndsInTheResult) {
    // Big pieces only, so that the board fills in a few dozen moves.
    testsupport::useStrategyPools({{"25,21,20,17", "25,21", "20,17"}});
    // A fixed seed makes the dealt pieces repeat from run to run, so the game takes the same
    // course each time.
    std::srand(11);
    run();
    journal->steps.clear();
    testsupport::PlayDriver driver(harness, layer);
    // 200 is only a stop for a game that never ends; reaching it fails the check below.
    const int moves = driver.playUntilStuck(200);
    EXPECT_GT(moves, 5);
    EXPECT_LT(moves, 200) << "the game ends";
    // Covers the fade, "no_move" and the opening of the result.
    harness.stepSeconds(3.f);
    // The game's score is the all-time best now (the bests started at 0).
    const int score = NormalGameMode::UserData.historyScore[4];
    EXPECT_GT(score, 0);
    EXPECT_EQ(journal->count("lose"), 1);
    // The score in the result must equal the new best, which ties the snapshot to the history.
    EXPECT_EQ(journal->last("lose"), "lose " + std::to_string(score)) << "no video ready: the result";
    EXPECT_EQ(journal->count("continue"), 0);
    EXPECT_TRUE(NormalGameMode::UserData.gridData.empty()) << "the stored game is cleared";
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("ModeData", "x"), "");
    EXPECT_EQ(NormalGameMode::UserData.enterGameBattleCount, 5);
    EXPECT_EQ(NormalGameMode::UserData.gameCounterOneDay, 1);
    EXPECT_EQ(NormalGameMode::UserData.breakHistoryScoreGameCount, 1) << "a new all-time best";
}

}  // namespace
}  // namespace endless_test
