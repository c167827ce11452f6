/*
 * Checks what happens in a challenge game once lines are full: chains and gems at a crossing, the
 * timing of the dying cells, the clear sound, target counting, win, loss and the idle shine. Tests
 * start a level, build a CheckResult by hand and pass it to handleCheckResult, so no piece has to
 * be dragged. Effects are read back from the cells, the mode's fields, the recorded audio calls
 * and the log.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/MapCheck.h"
#include "board/ObjJewel.h"
#include "engine/io/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "foundation/uiData.h"
#include "foundation/GameDate.h"
#include "modes/ChallengeFixture.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"

namespace challengetest {
namespace {

// The id matches kLevel, which start() selects. Target id 3 is counted as gem kind 1, so
// collectTargets[1] starts at 5.
constexpr const char* kFiveOfKind1 = R"({"id": 12, "targets": [[3, 5]]})";

// Shell and gem describe the crossing cell (0, 0) before the clear, the other fields the same cell
// and the target count after it.
struct CrossingCase {
    int shell, gem;
    bool usedAfter;
    int shellAfter;
    int targetAfter;  // kind 1 still to collect, of 5
};

class ChallengeCrossing : public ChallengeMode, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(ChallengeCrossing, ARowAndAColumnVisitTheCrossingTwice) {
    const CrossingCase& c = GetParam();
    start(kFiveOfKind1, {}, {0, 0, 0});
    const MapCheck::CheckResult r = rowAndColumn(3, true);
    // Must follow rowAndColumn, which has just filled (0, 0) plain.
    fill(0, 0, c.gem, c.shell);
    // Each visit takes one chain level or, with no chain left, the cell itself. With shell 2 and
    // gem 1 the chain goes 2, 1, 0, the gem counts both times (5 to 3) and the cell stays
    // occupied.
    mode->handleCheckResult(r);
    EXPECT_EQ(cell(0, 0)->isUsed(), c.usedAfter);
    EXPECT_EQ(cell(0, 0)->getProperty(ObjJewel::Shell), c.shellAfter);
    EXPECT_EQ(mode->collectTargets[1], c.targetAfter);
    // A plain cell on just one of the lines is gone after its single visit.
    EXPECT_FALSE(cell(5, 0)->isUsed());
    EXPECT_FALSE(cell(0, 5)->isUsed());
}

INSTANTIATE_TEST_SUITE_P(Cells, ChallengeCrossing,
                         ::testing::Values(CrossingCase{1, 0, false, 0, 5},  // a level-1 chain loses both levels
                                           CrossingCase{2, 0, true, 0, 5},   // a level-2 chain stays plain
                                           CrossingCase{0, 1, false, 0, 4},  // a plain gem counts once
                                           CrossingCase{2, 1, true, 0, 3}));  // a chained gem at each visit

// The ghosts of the dying cells still on the board's layer, as the columns
// (or rows) they stand in, read off one line of cells.
class ChallengeWave : public ChallengeMode {
protected:
    // Ghosts are children of the same parent as the board's own cells, so the pointer comparison
    // sorts the real cell out. Positions must match exactly, which ties a ghost to its column.
    std::set<int> dyingInRow(int y) const {
        std::set<int> out;
        engine::Node* parent = cell(0, y)->getParent();
        for (engine::Node* child : parent->getChildren()) {
            auto* ghost = dynamic_cast<ObjJewel*>(child);
            if (!ghost) continue;
            for (int x = 0; x < uiData::engineCol; ++x)
                if (ghost != cell(x, y) && ghost->getPosition() == cell(x, y)->getPosition()) out.insert(x);
        }
        return out;
    }
    // Looks through the calls recorded since the last clearCalls(), so clear them first when an
    // earlier sound could match.
    bool played(const std::string& path) const {
        for (const auto& c : engine::AudioEngine::getCalls())
            if (c.op == "play2d" && c.path == path) return true;
        return false;
    }
};

TEST_F(ChallengeWave, ARowDiesOutwardFromTheColumnThatCompletedIt) {
    start(kFiveOfKind1, {}, {0, 0, 0});
    mode->handleCheckResult(rowAndColumn(3, false));
    // No time has passed yet, so even the ghost in the completing column is still there.
    EXPECT_EQ(dyingInRow(0).size(), 10u);
    struct Moment {
        float after;  // seconds since the clear
        std::set<int> dying;
    };
    float at = 0.f;
    // A cell d columns from column 3 dies after d x 0.1 s. At 0.25 s distances 0 to 2 (columns 1
    // to 5) are gone, while columns 0 and 6, both at distance 3, still stand.
    for (const Moment& m : {Moment{0.05f, {0, 1, 2, 4, 5, 6, 7, 8, 9}}, Moment{0.25f, {0, 6, 7, 8, 9}},
                            Moment{0.35f, {7, 8, 9}}, Moment{0.55f, {9}}, Moment{0.65f, {}}}) {
        // The moments count from the clear, so only the difference to the previous one is stepped.
        harness.stepSeconds(m.after - at);
        at = m.after;
        EXPECT_EQ(dyingInRow(0), m.dying) << m.after << " s";
    }
}

TEST_F(ChallengeWave, TheClearSoundFollowsTheLinesAndTheComboCount) {
    // Which sound, not how often a frame may start one.
    auto* sounds = kx::SingletonT<kx::SoundManager>::getInstance();
    // The sound manager is a singleton, so its setting is kept here and put back at the end for
    // later tests.
    const bool limited = sounds->isLimitAudioCountPerFrame();
    sounds->setLimitAudioCountPerFrame(false);
    start(kFiveOfKind1, {}, {0, 0, 0});
    struct Case {
        int lines, combo;
        const char* sound;
    };
    for (const Case& c : {Case{2, 6, "sounds/dead_4.mp3"}, Case{1, 2, "sounds/dead_2.mp3"},
                          Case{3, 1, "sounds/combo_1.mp3"}}) {
        engine::AudioEngine::clearCalls();
        MapCheck::CheckResult r;
        for (int y = 0; y < c.lines; ++y) {
            for (int x = 0; x < 10; ++x) fill(x, y);
            r.fullRows.insert(y);
            r.rowOrigin[y] = 0;
        }
        // Set just before the clear, because the sound depends on the combo count as well as on
        // the number of lines.
        layer->comboCount = c.combo;
        mode->handleCheckResult(r);
        EXPECT_TRUE(played(c.sound)) << c.lines << " lines, combo " << c.combo;
    }
    sounds->setLimitAudioCountPerFrame(limited);
}

TEST_F(ChallengeWave, ANineByNineBoardHasCheckeredBoxesThatDieInListOrder) {
    // Must come before start(), which builds the board from these sizes.
    uiData::engineRow = uiData::engineCol = 9;  // the geometry scope puts 10 back
    start(kFiveOfKind1, {}, {0, 0, 0});
    auto* frames = engine::SpriteFrameCache::getInstance();
    auto tileIs = [&](int x, int y, const char* frame) {
        return layer->boardMap.getTile(x, y)->isFrameDisplayed(frames->getSpriteFrameByName(frame));
    };
    // A box is 3 x 3 cells, and its frame follows the parity of x / 3 + y / 3: (4, 4) gives 1 + 1,
    // even, and (8, 4) in the next list gives 2 + 1, odd.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {4, 4}, {6, 0}, {8, 8}})
        EXPECT_TRUE(tileIs(x, y, "img/block_di_1.png")) << x << "," << y;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 0}, {0, 3}, {8, 4}, {5, 6}})
        EXPECT_TRUE(tileIs(x, y, "img/block_di_2.png")) << x << "," << y;

    // The top-left box, listed from its last cell back: the i-th dies after i x 0.1 s.
    std::vector<MapCheck::Cell> box;
    // Counting down makes (2, 2) list place 0 and (0, 0) place 8, so a wave that went by position
    // instead of list order would fail below.
    for (int i = 8; i >= 0; --i) {
        fill(i % 3, i / 3);
        box.emplace_back(i % 3, i / 3);
    }
    MapCheck::CheckResult r;
    r.fullAreas = {box};
    mode->handleCheckResult(r);
    harness.stepSeconds(0.75f);
    // Left after 0.75 s: list places 8 (cell 0, 0); 7 dies at 0.7 s.
    EXPECT_EQ(dyingInRow(0), (std::set<int>{0}));
    EXPECT_TRUE(dyingInRow(1).empty());
}

TEST_F(ChallengeMode, CollectNeverGoesBelowZero) {
    start(kFiveOfKind1, {}, {0, 0, 0});
    EXPECT_EQ(mode->collect(1, 2), 3);
    // Only 3 are left to collect, so taking 9 stops at 0 instead of giving -6.
    EXPECT_EQ(mode->collect(1, 9), 0);
    EXPECT_EQ(mode->collect(7, 1), 0);  // a kind that is no target
    EXPECT_EQ(mode->collectTargets[7], 0);
}

TEST_F(ChallengeMode, TheLastTargetStopsTheDragsAndWinsOnceWithoutAFlight) {
    start(R"({"id": 12, "targets": [[3, 1]]})", {}, {0, 0, 0});
    MapCheck::CheckResult r = rowAndColumn(3, false);
    // Puts the one gem the level asks for into the row that is about to clear.
    fill(6, 0, 1);
    // A stored game is planted so that the checks below can see the win erase it.
    ChallengeGameMode::UserData.gridData = {1, 2};
    ChallengeGameMode::UserData.modeData = {{0, "2"}};
    EXPECT_FALSE(mode->isGameWin());
    mode->handleCheckResult(r);
    EXPECT_FALSE(layer->isTouchEnabled());
    // The drags stop because of the win, and that must not read as a loss.
    EXPECT_FALSE(mode->isGameOver());
    // No "goal" skeleton: the gem lands at once and the win starts after the clear.
    EXPECT_TRUE(log.contains("the gem lands at once"));
    EXPECT_TRUE(mode->isWin);
    EXPECT_EQ(ChallengeGameMode::UserData.getMonthFinishData().count(kLevel), 1u);
    EXPECT_TRUE(ChallengeGameMode::UserData.gridData.empty());
    EXPECT_TRUE(ChallengeGameMode::UserData.modeData.empty());
    // A later win event starts nothing again.
    log.clear();
    // isWin is already set, so the repeated event must not start the closing effect again.
    mode->onBible("EVENT_WIN", 0);
    EXPECT_FALSE(log.contains("well_done"));
}

TEST_F(ChallengeMode, ALevelWithoutTargetsWinsAtItsFirstClear) {
    start(R"({"id": 12})", {}, {0, 0, 0});
    // With no targets nothing is left to collect from the start, yet the win waits until a clear
    // is handled.
    EXPECT_FALSE(mode->isWin);
    mode->handleCheckResult(rowAndColumn(0, false));
    EXPECT_TRUE(mode->isWin);
    harness.step(5);
    EXPECT_TRUE(log.contains("showFullAd 6 passlevel"));
}

TEST_F(ChallengeMode, TheLossRunsOnceAndOpensTheLosePopupWithTheAd) {
    start(kFiveOfKind1, {}, {0, 0, 0});
    mode->onGameOver();
    EXPECT_TRUE(mode->isOver);
    EXPECT_TRUE(log.contains("showFullAd 6 passlevel"));
    EXPECT_TRUE(log.contains("daily_lose"));
    log.clear();
    // isOver is set by the first call and makes the second one do nothing, so the ad is not asked
    // for twice.
    mode->onGameOver();
    EXPECT_FALSE(log.contains("showFullAd"));
    // A loss keeps no record.
    EXPECT_TRUE(ChallengeGameMode::UserData.getMonthFinishData().empty());
}

TEST_F(ChallengeMode, TheIdleShinePicksAFifthOfTheGemlessCellsEveryFourSeconds) {
    start(kFiveOfKind1, {}, {0, 0, 0});
    for (int i = 0; i < 23; ++i) fill(i % 10, i / 10);
    fill(5, 5, 1);
    // The shine takes one draw for each cell it picks, so the shrinking script shows how many were
    // picked.
    rands() = std::deque<int>(20, 0);
    // 3.9 s is just short of the period, and the following 0.1 s completes it.
    mode->onUpdate(3.9f);
    EXPECT_EQ(rands().size(), 20u);
    mode->onUpdate(0.1f);
    EXPECT_EQ(rands().size(), 16u);  // 23 x 0.2: four cells
    // Leaves three plain cells, (0, 0) to (2, 0). A fifth of them is 0.6, which is raised to 1.
    for (int i = 3; i < 23; ++i) cell(i % 10, i / 10)->setId(0);
    mode->onUpdate(4.f);
    EXPECT_EQ(rands().size(), 15u);  // 3 x 0.2 rounds to at least one
    // A finished game shines no more, so a further full period uses no draw.
    mode->isOver = true;
    mode->onUpdate(4.f);
    EXPECT_EQ(rands().size(), 15u);
}

}  // namespace
}  // namespace challengetest
