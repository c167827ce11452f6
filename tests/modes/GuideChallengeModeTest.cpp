// The challenge tutorial's mode on the test play layer, a display without
// the daily-challenge elements and assets without its skeletons: the forced
// pieces of every deal, the one step, the finger's start, the clear, and the
// ends that come without a flight, without a level or after the mode is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/ObjMode.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Sprite.h"
#include "foundation/uiData.h"
#include "modes/ChallengeFixture.h"
#include "modes/GameLayer.h"
#include "modes/GuideChallengeGameMode.h"
#include "modes/GuideFinger.h"
#include "modes/NormalGameMode.h"

namespace challengetest {
namespace {

// Two rows one square short of full at the centre, a gem of kind 1 at each
// end: the tutorial's board.
constexpr const char* kTutorialLevel = R"({"id": 12, "targets": [[3, 2]], "pieces": [0, 9, 2], "page": [
  [3, 1, 1, 1, 0, 0, 1, 1, 1, 1],
  [1, 1, 1, 1, 0, 0, 1, 1, 1, 3]]})";

using Cells = GuideChallengeGameMode::Cells;

class GuideChallengeMode : public ChallengeMode {
protected:
    GuideChallengeMode() { testsupport::addPlainSpriteFrames({GuideFinger::kFrame}); }

    // The tutorial on the level object; `selectLevel` other than kLevel
    // plays a level the file lacks.
    void startTutorial(const std::string& levelObject, int selectLevel = kLevel) {
        assets.add("data/challenge_test.json", "[" + levelObject + "]");
        ChallengeGameMode::LevelData.load("data/challenge_test.json");
        ChallengeGameMode::SelectLevel = selectLevel;
        uiData::CurrentGameMode = 4;
        uiData::CurrentIntoGameState = 1;
        display = scope.runDisplay([] { return new GuideChallengeGameMode(); });
        layer = display ? display->getGameLayer() : nullptr;
        guide = layer ? dynamic_cast<GuideChallengeGameMode*>(layer->gameMode) : nullptr;
        ASSERT_NE(guide, nullptr);
    }
    // The board's rows 0 and 1 cleared from column 4, as the square's drop
    // onto the centre of the tutorial's board completes them.
    static MapCheck::CheckResult bothRows() {
        MapCheck::CheckResult r;
        r.fullRows = {0, 1};
        r.rowOrigin = {{0, 4}, {1, 4}};
        return r;
    }
    int logCount(const std::string& text) const {
        const std::vector<std::string> lines = log.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    static bool played(const std::string& path) {
        const auto& calls = engine::AudioEngine::getCalls();
        return std::any_of(calls.begin(), calls.end(), [&](const auto& c) { return c.op == "play2d" && c.path == path; });
    }

    GuideChallengeGameMode* guide = nullptr;
};

struct DealCase {
    const char* pieces;
    std::vector<int> tray;  // type per slot, -1 empty
};

class GuideChallengeDeal : public GuideChallengeMode, public ::testing::WithParamInterface<DealCase> {};

TEST_P(GuideChallengeDeal, EveryDealIsTheLevelsFirstForcedPiecesInDistinctColours) {
    startTutorial(std::string(R"({"id": 12, "targets": [[3, 2]], "pieces": )") + GetParam().pieces + "}");
    EXPECT_EQ(trayTypes(), GetParam().tray);
    for (int refill = 0; refill < 2; ++refill) {
        layer->modeManager.removeAll();
        guide->createMode(false);
        EXPECT_EQ(trayTypes(), GetParam().tray) << "refill " << refill;
    }
    std::vector<int> colours;
    for (ObjMode* piece : layer->modeManager.getAllMode())
        if (piece) colours.push_back(piece->getJewelColor());
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(std::adjacent_find(colours.begin(), colours.end()), colours.end());
}

INSTANTIATE_TEST_SUITE_P(Pieces, GuideChallengeDeal,
                         ::testing::Values(DealCase{"[0, 9, 2]", {0, 9, 2}},
                                           DealCase{"[0, 9, 2, 4, 7]", {0, 9, 2}},  // later entries unused
                                           DealCase{"[9]", {9, -1, -1}},            // missing entries count as -1
                                           DealCase{"[-1, 9]", {-1, 9, -1}},
                                           DealCase{"[]", {-1, -1, -1}}));

TEST_F(GuideChallengeMode, WithoutTheTargetPanelTheOneStepStartsAtOnceAndLimitsPlayToIt) {
    engine::UserDefault::getInstance()->setBoolForKey("IsLoseFormChallengeBtnUnlockAnimationPlayed", false);
    NormalGameMode::UserData.isLoseFormChallengeBtnUnlockAnimationPlayed = false;
    startTutorial(kTutorialLevel);
    EXPECT_TRUE(log.contains("no target panel or7, the step starts at once"));
    EXPECT_TRUE(NormalGameMode::UserData.isLoseFormChallengeBtnUnlockAnimationPlayed);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsLoseFormChallengeBtnUnlockAnimationPlayed", false));

    // The board: the page in one colour, the gems at the row ends.
    EXPECT_TRUE(cell(0, 0)->isChallengeJewel());
    EXPECT_TRUE(cell(9, 1)->isChallengeJewel());
    EXPECT_FALSE(cell(4, 0)->isUsed());
    EXPECT_EQ(cell(1, 0)->getProperty(ObjJewel::Color), cell(8, 1)->getProperty(ObjJewel::Color));
    EXPECT_EQ(guide->collectTargets, (std::map<int, int>{{1, 2}}));

    const Cells centre{{4, 4}, {5, 4}, {4, 5}, {5, 5}};
    EXPECT_EQ(guide->allowedSlot, 1);
    EXPECT_EQ(guide->allowedCells, centre);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(guide->isCanTouchMode(slot), slot == 1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(guide->isCanDownXY(x, y), std::find(centre.begin(), centre.end(), std::make_pair(x, y)) != centre.end());
    ASSERT_NE(guide->guideForm.finger, nullptr);
    EXPECT_TRUE(guide->guideForm.finger->isVisible());

    // Pieces never grey, even when none fits anywhere.
    for (const auto& [x, y] : centre) fill(x, y);
    layer->checkModeGrey();
    for (ObjMode* piece : layer->modeManager.getAllMode())
        if (piece) {
            EXPECT_FALSE(piece->isGrey());
        }
    EXPECT_FALSE(guide->isGameOver());
}

TEST_F(GuideChallengeMode, TheFingerStartsAtThePieceAnEmptySlotsPlaceOrForASlotOutsideTheTrayAtTheTarget) {
    startTutorial(kTutorialLevel);
    engine::Sprite* finger = guide->guideForm.finger;
    ASSERT_NE(finger, nullptr);
    const Cells cells{{4, 4}};
    const engine::Vec2 target = BlockMap::ToPosWithBlockXY(4, 4);

    guide->updateFinger(0, cells);
    EXPECT_EQ(finger->getPosition(), layer->modeManager.at(0)->getPosition());
    layer->modeManager.remove(0);
    guide->updateFinger(0, cells);
    EXPECT_EQ(finger->getPosition(), layer->modeManager.getSlotPosition(0));
    guide->updateFinger(7, cells);
    EXPECT_EQ(finger->getPosition(), target);
    EXPECT_EQ(guide->allowedSlot, 7);

    // The piece is down: finger and hints go, and with the one step done the
    // limits stay.
    guide->onModeToMap();
    EXPECT_FALSE(finger->isVisible());
    harness.stepSeconds(0.6f);
    EXPECT_FALSE(finger->isVisible());
    EXPECT_EQ(guide->guideControl.stepIndex, 1);
    EXPECT_EQ(guide->allowedCells, cells);
}

TEST_F(GuideChallengeMode, AClearWithoutTheGemSkeletonCollectsAndEndsOnceAfterIt) {
    startTutorial(kTutorialLevel);
    for (const auto& [x, y] : guide->allowedCells) fill(x, y - 4);  // the square on rows 0 and 1
    guide->handleCheckResult(bothRows());

    EXPECT_TRUE(log.contains("the gem lands at once"));
    EXPECT_EQ(guide->collectTargets[1], 0);
    EXPECT_FALSE(layer->isTouchEnabled()) << "the last target stops the drags";
    EXPECT_TRUE(played(GuideChallengeGameMode::kClearSound));
    EXPECT_FALSE(guide->winHandled) << "never inside the layer's drop";

    // A second queued end, and later a second clear: still one end.
    const int nextDay = ChallengeGameMode::UserData.getMonthNoPassDayOrToday();
    guide->queueGameWin();
    harness.step();
    EXPECT_TRUE(ChallengeGameMode::UserData.guideCompleted);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(GuideChallengeGameMode::kCompletedKey, false));
    EXPECT_EQ(uiData::CurrentGameMode, 1);
    EXPECT_EQ(ChallengeGameMode::SelectLevel, nextDay);
    EXPECT_TRUE(ChallengeGameMode::UserData.getMonthFinishData().empty()) << "the tutorial is no daily level";
    // The test display is not the play scene's daily-challenge display.
    EXPECT_EQ(logCount("no daily-challenge display"), 1);
    guide->handleCheckResult(bothRows());
    harness.step(2);
    EXPECT_EQ(logCount("no daily-challenge display"), 1);
}

TEST_F(GuideChallengeMode, CollectingPastATargetLeavesZero) {
    startTutorial(kTutorialLevel);
    EXPECT_EQ(guide->collect(1, 1), 1);
    EXPECT_FALSE(guide->isCollectFinished());
    EXPECT_EQ(guide->collect(1, 5), 0);
    EXPECT_EQ(guide->collect(4, 1), 0);  // a kind that is no target
    EXPECT_TRUE(guide->isGameWin());
}

TEST_F(GuideChallengeMode, WithoutTheTutorialLevelItEndsAtOnceButNotInsideTheSetUp) {
    startTutorial(kTutorialLevel, 99);
    EXPECT_TRUE(log.contains("no tutorial level 99, the tutorial ends at once"));
    EXPECT_FALSE(guide->winHandled);
    EXPECT_FALSE(cell(1, 0)->isUsed()) << "no other level's board";
    EXPECT_EQ(trayTypes(), (std::vector<int>{-1, -1, -1}));
    harness.step();
    EXPECT_TRUE(ChallengeGameMode::UserData.guideCompleted);
    EXPECT_EQ(uiData::CurrentGameMode, 1);
}

TEST_F(GuideChallengeMode, TheOlderEndRecordsTheTutorialAndTheDayAndStopsEveryTouch) {
    startTutorial(kTutorialLevel);
    guide->onGameWin_back();
    EXPECT_TRUE(guide->winHandled);
    EXPECT_TRUE(ChallengeGameMode::UserData.guideCompleted);
    EXPECT_EQ(ChallengeGameMode::UserData.getMonthFinishData().count(kLevel), 1u);
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_TRUE(log.contains("no skeleton well_done with wd_show"));
    // The later end does not run after it.
    guide->onGameWin();
    EXPECT_EQ(uiData::CurrentGameMode, 4);
}

TEST_F(GuideChallengeMode, QueuedAndDelayedCallsDoNothingOnceTheModeIsGone) {
    startTutorial(kTutorialLevel);
    harness.step();  // the layer is the display's alone from the first frame on
    guide->queueGameWin();
    guide->onModeToMap();
    display->playAgain();  // a new layer and mode replace this one
    harness.stepSeconds(0.6f);
    EXPECT_FALSE(ChallengeGameMode::UserData.guideCompleted);
    EXPECT_EQ(uiData::CurrentGameMode, 4);
}

}  // namespace
}  // namespace challengetest
