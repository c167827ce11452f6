// Whole daily levels through injected touches on the "newbattle" display
// over the sample pack, with the game's own daily-challenge mode: the
// challenge tutorial's level won by its one move, and a level played until
// no piece fits.
#include <gtest/gtest.h>

#include "board/BlockMap.h"
#include "board/ObjMode.h"
#include "daily/DailyGameFixture.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "screens/UIFormChallenge.h"
#include "support/InputInjector.h"
#include "support/PlayDriver.h"

using dailytest::DailyGame;

namespace {

class DailyLevelPlay : public DailyGame {
protected:
    DailyLevelPlay() { GameLayer::setModeFactory(nullptr); }  // the game's own mode

    GameLayer* layer() const { return challenge() ? challenge()->getGameLayer() : nullptr; }
    ChallengeGameMode* mode() const { return layer() ? dynamic_cast<ChallengeGameMode*>(layer()->gameMode) : nullptr; }

    // Lifts the slot's piece and drops it with its first block over (x, y).
    void drop(int slot, int x, int y) {
        GameLayer* l = layer();
        ObjMode* piece = l->modeManager.at(slot);
        ASSERT_NE(piece, nullptr);
        const RowColData first = piece->getRowColDatas().front();
        const engine::Vec2 target = BlockMap::ToPosWithBlockXY(x + first.col, y + first.row);
        const engine::Vec2 start = l->modeLocations[static_cast<size_t>(slot)];
        testsupport::InputInjector::touchDown(start);
        harness.stepSeconds(0.2f);
        const engine::Vec2 end = target - (piece->getJewelPositionNoOffset() - start);
        testsupport::InputInjector::touchMove(start + (end - start) * 0.5f);
        harness.step();
        testsupport::InputInjector::touchMove(end);
        harness.step();
        testsupport::InputInjector::touchUp(end);
        harness.step();
    }
};

TEST_F(DailyLevelPlay, TheTutorialLevelIsWonByItsOneMove) {
    storeBool("ChallengeExitGuideCompleted", true);
    ASSERT_NE(playLevel(32), nullptr);
    ASSERT_NE(mode(), nullptr);
    settle(400);  // the wave, the targets popup closing itself
    ASSERT_EQ(layer()->modeManager.at(1)->getModeType(), 17);
    drop(1, 4, 4);
    EXPECT_FALSE(layer()->isTouchEnabled());  // the last target is collected
    EXPECT_FALSE(mode()->isWin);              // the gems are still flying
    settle(200);
    EXPECT_TRUE(mode()->isWin);
    EXPECT_TRUE(ChallengeGameMode::UserData.getMonthFinishData().count(32));
    settle(300);
    EXPECT_NE(popUp("daliy_win"), nullptr);
    EXPECT_EQ(countLines("showFullAd 6 passlevel"), 1);
}

TEST_F(DailyLevelPlay, ALevelPlayedUntilNoPieceFitsIsLost) {
    storeBool("ChallengeGuideCompleted", true);
    storeBool("ChallengeExitGuideCompleted", true);
    storeBool("GuideCompleted", true);
    boot();
    ChallengeGameMode::SelectLevel = 1;
    // More gems than the game can collect: it can only end in a loss.
    ChallengeGameMode::LevelData.getSelectedData()->targets = {{3, 999}};
    play(1);
    ASSERT_NE(mode(), nullptr);
    settle(400);
    testsupport::PlayDriver driver(harness, layer());
    EXPECT_GT(driver.playUntilStuck(400), 0);
    settle(300);
    EXPECT_TRUE(mode()->isOver);
    EXPECT_FALSE(mode()->isWin);
    EXPECT_NE(popUp("daily_lose"), nullptr);
    EXPECT_EQ(countLines("showFullAd 6 passlevel"), 1);
    EXPECT_TRUE(ChallengeGameMode::UserData.getMonthFinishData().empty());
}

}  // namespace
