// What the game assumes of its data holds in the sample pack: the run-data
// tables have the rows their readers index, every piece type named anywhere
// has a shape, every tutorial move fits its piece and clears a line, and
// every gem and animation named has its frame or class.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/SamplePack.h"
#include "foundation/RDDailyControl.h"
#include "foundation/RDDailyShowPlan.h"
#include "foundation/RDGemAnimation.h"
#include "foundation/RDGuideModel.h"
#include "foundation/RDHistoryScore.h"
#include "foundation/RDScoreAward.h"
#include "foundation/RDStrategy.h"
#include "foundation/RunDataManager.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/effects/AnimationID.h"
#include "engine/io/FileUtils.h"

using testsupport::AssetRootScope;
using testsupport::SamplePack;
using Cells = std::vector<std::pair<int, int>>;  // (x, y) = (column, row)

namespace {

// Cells run from 0 to 9 in both directions, and a full row or column needs ten of them.
constexpr int kBoard = 10;

// Loads the pack through the game's own readers and keeps the results as members for the tests.
// GoogleTest builds a new fixture for each test, so every test starts from freshly loaded data.
class PackConsistency : public ::testing::Test {
protected:
    // The asset root comes first because all the paths after it are relative to the pack. The
    // designer data must be loaded before the run data, which is built from it. A failed assertion
    // here keeps the test body from running.
    void SetUp() override {
        const SamplePack& pack = SamplePack::get();
        ASSERT_TRUE(pack.compiled);
        root = std::make_unique<AssetRootScope>(pack.dir);
        ASSERT_TRUE(designer.initGameDataWithFile("gamedata.bin"));
        ASSERT_TRUE(scene.initWithFile("Scene/scene.config"));
        runData.initDatas(designer);
        ASSERT_TRUE(user.loadJewelsData());
        levels.load("data/levels.json");
    }

    template <class T>
    const T& table() {
        const T* t = runData.findData<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    // The piece's cells as (x, y) moved so that the smallest x and y are 0.
    static Cells normalised(Cells cells) {
        // Starting from the largest value lets the first cell set both minima. The sort at the end
        // makes two lists equal whatever order their cells were written in: (5,4), (4,4) has
        // minima 4 and 4, becomes (1,0), (0,0) and is returned as (0,0), (1,0). An empty list
        // comes back empty.
        int minX = INT32_MAX, minY = INT32_MAX;
        for (auto [x, y] : cells) {
            minX = std::min(minX, x);
            minY = std::min(minY, y);
        }
        for (auto& [x, y] : cells) {
            x -= minX;
            y -= minY;
        }
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // The shape data names row and column, while a cell here is (x, y), so the column goes first.
    Cells shapeCells(int type) const {
        Cells cells;
        for (const RowColData& c : user.getShape(type)) cells.emplace_back(c.col, c.row);
        return normalised(cells);
    }
    // Whether the filled cells hold a full row or column.
    static bool clearsALine(const std::set<std::pair<int, int>>& filled) {
        // One index serves as row and as column: the inner loop counts row i through (j, i) and
        // column i through (i, j). A set holds a cell at most once, so a count of ten means that
        // every place of the line is filled.
        for (int i = 0; i < kBoard; ++i) {
            int row = 0, col = 0;
            for (int j = 0; j < kBoard; ++j) {
                row += filled.count({j, i}) ? 1 : 0;
                col += filled.count({i, j}) ? 1 : 0;
            }
            if (row == kBoard || col == kBoard) return true;
        }
        return false;
    }
    // The class must be a valid index into the scene's class list. The action is only required not
    // to be negative, since its upper limit is not checked here. The second argument just labels a
    // failure.
    void expectAnimation(const kx::AnimationID& id, const std::string& where) {
        EXPECT_GE(id.aniClass, 0) << where;
        EXPECT_LT(id.aniClass, scene.getActorClassCount()) << where;
        EXPECT_GE(id.actionId, 0) << where;
    }

    std::unique_ptr<AssetRootScope> root;
    kx::EditorDataManager designer;
    kx::SceneCommonDataManager scene;
    orvel::RunDataManager runData;
    uiData user;
    ChallengeGameMode::LevelGameData levels;
};

}  // namespace

TEST_F(PackConsistency, ShapesMatchTheShapeFile) {
    // One shape per type 0 to 25, the groups the code singles out keep their form.
    ASSERT_EQ(user.shapes.size(), 26u);
    struct Case {
        int type;
        Cells cells;
    };
    // The expected cells are written in sorted order, by x and then by y, because the shapes come
    // back sorted and vectors compare element by element.
    for (const Case& c : std::vector<Case>{{0, {{0, 0}}},
                                           {1, {{0, 0}, {0, 1}}},
                                           {2, {{0, 0}, {1, 0}}},
                                           {20, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
                                           {21, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
                                           {17, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}}) {
        EXPECT_EQ(shapeCells(c.type), c.cells) << c.type;
    }
    // After the move to the origin, a vertical line has x = 0 in all its cells. The next loop uses
    // y in the same way for horizontal ones.
    for (int type : {1, 3, 18, 20}) {  // vertical lines
        for (auto [x, y] : shapeCells(type)) EXPECT_EQ(x, 0) << type;
    }
    for (int type : {2, 4, 19, 21}) {  // horizontal lines
        for (auto [x, y] : shapeCells(type)) EXPECT_EQ(y, 0) << type;
    }
    EXPECT_EQ(shapeCells(25).size(), 9u);
}

TEST_F(PackConsistency, RunDataTablesHoldWhatTheirReadersIndex) {
    // The endless result asks for its highest passed period + 1: row 0 none,
    // 1 today ... 5 all time.
    const auto& history = table<orvel::RDHistoryScore>();
    // Rows 0, 1 and 5 are read by index below, so the size is asserted before them.
    ASSERT_EQ(history.getHistoryScoreVec().size(), 6u);
    EXPECT_EQ(history.getHistoryScoreVec(0).soundPath, "sounds/best_none.mp3");
    EXPECT_EQ(history.getHistoryScoreVec(1).soundPath, "sounds/best_day.mp3");
    EXPECT_EQ(history.getHistoryScoreVec(5).soundPath, "sounds/best_alltime.mp3");
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(table<orvel::RDScoreAward>().getScoreAwardInfo(static_cast<orvel::RDScoreAward::ScoreAwardIndex>(i)),
                  nullptr);
    ASSERT_EQ(table<orvel::RDGemAnimation>().getGemAnimations().size(), 12u);  // one per month
    for (const auto& month : table<orvel::RDGemAnimation>().getGemAnimations()) {
        EXPECT_FALSE(month.text.empty());
        for (const auto& id : month.animations) expectAnimation(id, month.text);
    }
    for (const auto& h : table<orvel::RDHistoryScore>().getHistoryScoreVec()) {
        expectAnimation(h.animation, h.soundPath);
        expectAnimation(h.badgeAnimation, h.soundPath);
    }
    for (const auto& a : table<orvel::RDScoreAward>().getScoreAwards()) {
        // Goes over the addresses of the five animation members, so that one check covers them all
        // without copying.
        for (const auto* id : {&a.animation1, &a.animation2, &a.animation3, &a.animation4, &a.linkedAnimation})
            expectAnimation(*id, a.text1);
    }
    const auto& control = table<orvel::RDDailyControl>().getRows();
    // Must hold before the last row is read.
    ASSERT_FALSE(control.empty());
    EXPECT_EQ(control.back().threshold, 0);  // every count finds a row
}

TEST_F(PackConsistency, EveryPoolDealsPieceTypesThatHaveShapes) {
    // Collects the entries of both tables behind one pointer type, so that a single loop applies
    // the same rules to the strategies and to the daily plans.
    std::vector<const orvel::Strategy*> all;
    for (const auto& s : table<orvel::RDStrategy>().getStrategies()) all.push_back(&s);
    for (const auto& s : table<orvel::RDDailyShowPlan>().getPlans()) all.push_back(&s);
    ASSERT_FALSE(table<orvel::RDStrategy>().getStrategies().empty());
    ASSERT_FALSE(table<orvel::RDDailyShowPlan>().getPlans().empty());
    for (const orvel::Strategy* s : all) {
        ASSERT_FALSE(s->modules.empty()) << s->lowScore << "," << s->lowValue;
        for (const auto& m : s->modules) {
            // Each of the three lists must hold at least one type, and each type in them must have
            // a shape.
            for (const auto* list : {&m.list0, &m.list1, &m.list2}) {
                ASSERT_FALSE(list->empty());
                for (int type : *list) EXPECT_TRUE(user.hasShape(type)) << type;
            }
        }
    }
    // Every board value 0 to 100 of the endless mode falls in a strategy's
    // range at every score band's edges.
    for (int score : {0, 999, 1000, 4999, 5000, 100000}) {
        for (int empty : {0, 50, 100}) {
            const orvel::Strategy* s = table<orvel::RDStrategy>().getStrategy(score, empty);
            ASSERT_NE(s, nullptr);
            // A result that is not null is not enough, so the ranges are checked again here. Both
            // include their low end and exclude their high end: a score of 999 and one of 1000 may
            // belong to different bands, and the value 100 needs a strategy whose high end is
            // above 100.
            EXPECT_TRUE(s->lowScore <= score && score < s->highScore && s->lowValue <= empty && empty < s->highValue)
                << score << "/" << empty;
        }
    }
}

TEST_F(PackConsistency, EveryTutorialMoveFitsItsPieceAndClearsALine) {
    const auto& guide = table<orvel::RDGuideModel>();
    ASSERT_FALSE(guide.guideDatas.empty());
    for (size_t b = 0; b < guide.guideDatas.size(); ++b) {
        const orvel::GuideData& board = guide.guideDatas[b];
        ASSERT_FALSE(board.steps.empty()) << b;
        std::set<std::pair<int, int>> filled(board.presetCells.begin(), board.presetCells.end());
        for (const orvel::GuideStep& step : board.steps) {
            // The slot is used as an index into the piece types on the next line, so it is checked
            // first.
            ASSERT_LT(static_cast<size_t>(step.slot), board.pieceTypes.size()) << b;
            // Moving both sides to the origin removes the place on the board, so only the form is
            // compared.
            EXPECT_EQ(normalised(step.cells), shapeCells(board.pieceTypes[static_cast<size_t>(step.slot)])) << b;
            // Each step starts from a new copy of the preset cells, so it is judged on the preset
            // board and not on what earlier steps placed.
            std::set<std::pair<int, int>> after = filled;
            for (const auto& cell : step.cells) {
                EXPECT_TRUE(cell.first >= 0 && cell.first < kBoard && cell.second >= 0 && cell.second < kBoard);
                // Inserting into a set reports false for a cell that is already there, which
                // catches both an overlap with the preset cells and a cell listed twice in the
                // step.
                EXPECT_TRUE(after.insert(cell).second) << b << ": the target cell is filled already";
            }
            // The two checks belong together: a line is full after the move and none was full
            // before it, so the move itself completes the line.
            EXPECT_TRUE(clearsALine(after)) << b;
            EXPECT_FALSE(clearsALine(filled)) << b;
        }
    }
}

TEST_F(PackConsistency, TheChallengeTutorialLevelIsWonByItsOneMove) {
    // The challenge tutorial moves the piece of slot 1 onto the 2 x 2 square
    // at the board's centre, and that one move collects every target gem.
    const auto* level = levels.findLevel(32);
    ASSERT_NE(level, nullptr);
    // Slot 1 is read next, so at least two pieces are needed.
    ASSERT_GE(level->pieces.size(), 2u);
    const Cells move = {{4, 4}, {5, 4}, {4, 5}, {5, 5}};
    EXPECT_EQ(shapeCells(level->pieces[1]), normalised(move));
    // Cells are (x, y) but the page is asked by row and then column, so the arguments change
    // places. An entry of 0 or below counts as free.
    for (auto [x, y] : move) EXPECT_LE(level->pageAt(y, x), 0);
    std::map<int, int> gemsCleared;
    // The square touches only these two rows. It fills columns 4 and 5, so the other eight cells
    // of each row must already be filled for the move to complete both rows.
    for (int row : {4, 5}) {
        for (int col = 0; col < kBoard; ++col) {
            const int entry = level->pageAt(row, col);
            const bool inMove = std::find(move.begin(), move.end(), std::make_pair(col, row)) != move.end();
            EXPECT_TRUE(inMove || (entry > 0 && (entry & 64) == 0)) << row << "," << col;
            // The shift drops the lowest bit and the mask keeps the next five, which hold the gem
            // kind. An entry of 7 gives 3, while an entry of 1 gives 0 and is not counted as a
            // gem.
            if (entry > 0 && ((entry >> 1) & 31)) ++gemsCleared[(entry >> 1) & 31];
        }
    }
    // Indexing the map with a kind that was not collected yields 0, so a target gem missing from
    // the two rows fails here. Collecting more than the target is accepted.
    for (auto [kind, count] : ChallengeGameMode::LevelGameData::getTarget(level->targets))
        EXPECT_GE(gemsCleared[kind], count) << kind;
}

TEST_F(PackConsistency, EveryLevelNamesShapesAndGemsThatExist) {
    std::set<std::string> frames;
    // The names come from the atlas source, not from the compiled sheet, and go into a set for the
    // many lookups below.
    auto imgs = SamplePack::source("plist/imgs.src.json");
    for (const auto& f : (*imgs)["frames"].GetArray()) frames.insert(f["name"].GetString());
    // The letter follows the number, as 96 + 1 is 'a': kind 1 gives img/1_a.png and kind 3 gives
    // img/3_c.png. The cast makes the sum a character to append.
    auto gemFrame = [](int kind) { return "img/" + std::to_string(kind) + "_" + char(96 + kind) + ".png"; };
    ASSERT_FALSE(levels.getLevels().empty());
    for (const auto& [id, level] : levels.getLevels()) {
        // A piece of -1 names no shape and is passed over.
        for (int type : level.pieces)
            if (type != -1) {
                EXPECT_TRUE(user.hasShape(type)) << id << ": piece " << type;
            }
        // Targets and newborn rules hold gem ids, whose kind is found by dropping the lowest bit:
        // id 7 is kind 3.
        for (const auto& target : level.targets) EXPECT_TRUE(frames.count(gemFrame(target[0] >> 1))) << id;
        for (const auto& rule : level.newborn.children) EXPECT_TRUE(frames.count(gemFrame(rule.id >> 1))) << id;
        for (const auto& row : level.page) {
            for (int8_t entry : row) {
                // Only positive entries with a kind other than 0 name a gem. The others have no
                // gem frame to look for.
                if (entry > 0 && ((entry >> 1) & 31)) {
                    EXPECT_TRUE(frames.count(gemFrame((entry >> 1) & 31))) << id;
                }
            }
        }
    }
    // The images the board and pieces show.
    for (const char* name : {"img/block.png", "img/0.png", "img/block_tips.png", "img/block_hint.png", "img/gray.png",
                             "img/shadow.png", "img/ad.png", "img/finger.png", "img/block_di.png", "img/block_di_1.png",
                             "img/block_di_2.png", "img/blue.png", "img/green.png", "img/purple.png", "img/red.png",
                             "img/skyblue.png", "img/yellow.png", "img/blue2.png", "img/green2.png", "img/purple2.png",
                             "img/red2.png", "img/skyblue2.png", "img/yellow2.png"})
        EXPECT_TRUE(frames.count(name)) << name;
}
