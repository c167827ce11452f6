/*
 * Tests the piece generator ProduceModeAI with a real board, tray and fit check: the score limit
 * of its protected phase, what it deals in that phase and after it, and the hard combinations it
 * tries under pressure. A deal takes the score, the number of empty cells and two lists, the types
 * that fit and those that do not; some tests let Layer split the types by the board, others pass
 * the lists by hand. Random draws come from a seeded source, so deals repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <random>
#include <sstream>

#include "board/BlockMap.h"
#include "board/BoardContext.h"
#include "board/MapCheck.h"
#include "board/ModeManager.h"
#include "board/ModeRotate.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "board/PieceTypes.h"
#include "board/ProduceModeAI.h"
#include "datawriter/GameDataWriter.h"
#include "engine/scene/Scene.h"
#include "foundation/RunDataManager.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/BaseGameMode.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "support/BoardFixtures.h"
#include "support/BoardLayer.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"

namespace {

using Counts = std::map<int, std::pair<int, int>>;

// Reads the whole shape table from the source tree. A file that cannot be opened yields an empty
// string, not an error here.
std::string samplePuz() {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/assets/data/puz.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A seeded source: the same seed gives the same deals.
ProduceModeAI::RandomSource seeded(unsigned seed) {
    // Both functions share one engine, even after the source is copied, so their calls draw from a
    // single sequence. The mask keeps the int from going negative.
    auto engine = std::make_shared<std::minstd_rand>(seed);
    return {[engine] { return static_cast<int>((*engine)() & 0x7fffffff); },
            [engine] { return static_cast<uint32_t>((*engine)()); }};
}

// Joins the generator to a board, tray and fit check. The generator gets its pointer to the layer
// once the base part has been built.
class Layer : public testsupport::BoardLayer {
public:
    explicit Layer(engine::Scene* scene) : BoardLayer(scene) { ai.setGameLayer(this); }

    // The layer's split of the base pool by the fit test at angle 0.
    void split(std::vector<int>& fits, std::vector<int>& nowhere) {
        fits.clear();
        nowhere.clear();
        for (int t : ai.getBaseModuleBlockIds()) (check.isModeTypeCanDown(t, 0) ? fits : nowhere).push_back(t);
    }
    std::vector<int> deal(int score) {
        std::vector<int> fits, nowhere;
        split(fits, nowhere);
        return ai.createModeVec_softMode(score, board.getEmptyCount(), fits, nowhere);
    }

    ProduceModeAI ai;
};

// Refuses the anti-diagonal: an empty cell there keeps every row and column
// from filling.
struct BottomLeftRefused : testsupport::RulesOnlyMode {
    // x + y is 9 from (9, 0) down to (0, 9): ten cells, one in each row and each column.
    bool isCanDownXY(int x, int y) override { return x + y != 9; }
};

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::addBoardSpriteFrames();
        // Mode and pools are set before the layer is built. The seed below makes tests that set
        // none of their own repeatable.
        uiData::CurrentGameMode = 0;
        testsupport::useStrategyPools({{"1,2,3,5,6,7", "9,10,11", "13,14,15"}, {"22,23", "24", "16"}});
        scene = harness.runScene();
        layer = std::make_unique<Layer>(scene);
        layer->ai.setRandomSource(seeded(5));
    }
    void TearDown() override { uiData::CurrentGameMode = 0; }
    static std::vector<int> sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    testsupport::ShapeTableScope shapes{samplePuz()};
    engine::Scene* scene = nullptr;
    // Declared last and so destroyed first, while the scene, shapes and geometry still exist.
    std::unique_ptr<Layer> layer;
};

TEST_F(GeneratorTest, ProtectedScoreTable) {
    ProduceModeAI& ai = layer->ai;
    // 500 plus 200 a game, capped at 5000: 22 games give 4900, and 23 would give 5100.
    for (auto [games, expected] : std::vector<std::pair<int, int>>{{0, 500}, {3, 1100}, {22, 4900}, {23, 5000}, {500, 5000}}) {
        ai.setGameCounter(games);
        EXPECT_EQ(ai.protectedScore(), expected) << games;
    }
    RemoteConfig::ModePolicyConfig hostile;
    // INT_MAX * INT_MAX + INT_MAX does not fit in an int. The score must stop at the limit instead
    // of wrapping, and likewise at INT_MIN for the negative step below.
    hostile.start = INT_MAX;
    hostile.step = INT_MAX;
    hostile.end = INT_MAX;
    ai.setModePolicyConfig(hostile);
    ai.setGameCounter(INT_MAX);
    EXPECT_EQ(ai.protectedScore(), INT_MAX);
    hostile.step = INT_MIN;
    hostile.start = 0;
    ai.setModePolicyConfig(hostile);
    EXPECT_EQ(ai.protectedScore(), INT_MIN);
}

TEST_F(GeneratorTest, TheProtectedPhaseDealsOnlyWhatFits) {
    ProduceModeAI& ai = layer->ai;
    // Everything fits on an empty board: the deal is the base set, reordered.
    for (int i = 0; i < 20; ++i) {
        const std::vector<int> dealt = layer->deal(0);
        EXPECT_EQ(sorted(dealt), sorted(ai.lastModes));
        EXPECT_EQ(dealt.size(), 3u);
    }
    EXPECT_EQ(ai.pressure, 0.f);
    // Types said to fit nowhere are replaced by fitting ones.
    const std::vector<int> fits = {1, 2, 3}, nowhere = {5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 22, 23, 24};
    for (int i = 0; i < 50; ++i) {
        const std::vector<int> dealt = ai.createModeVec_softMode(100, 100, fits, nowhere);
        for (int t : dealt) EXPECT_TRUE(std::find(fits.begin(), fits.end(), t) != fits.end()) << t;
        for (int t : dealt) EXPECT_FALSE(PieceTypes::contains(PieceTypes::LongLinePool, t));
    }
    // The protected phase leaves the pressure alone, even when it had to replace types.
    EXPECT_EQ(ai.pressure, 0.f);
    // With no fitting type at all: type 0, and the deal ends.
    std::vector<int> all = nowhere;
    all.insert(all.end(), fits.begin(), fits.end());
    const std::vector<int> none = ai.createModeVec_softMode(100, 100, {}, all);
    EXPECT_EQ(std::count(none.begin(), none.end(), 0), 3);
}

TEST_F(GeneratorTest, ALongPieceAfterFiveDealsWithoutAClear) {
    ProduceModeAI& ai = layer->ai;
    ai.setOpenDeathMode(false);
    for (unsigned seed = 1; seed <= 30; ++seed) {
        ai.setRandomSource(seeded(seed));
        // Starts the count of deals without a clear afresh, so each seed begins at deal 1.
        ai.resetLoop();
        bool longPiece = false;
        for (int deal = 1; deal <= 6 && !longPiece; ++deal) {
            // 100000 is far beyond the cap of 5000, so these are normal deals.
            const std::vector<int> dealt = layer->deal(100000);
            const auto lines = std::count_if(dealt.begin(), dealt.end(),
                                             [](int t) { return PieceTypes::contains(PieceTypes::LongLinePool, t); });
            // No long piece in deals 1 to 4, possible on deal 5, certain on deal 6. The loop ends
            // at the first long piece, so reaching deal 6 means the fifth had none.
            if (deal <= 4) {
                ASSERT_EQ(lines, 0) << "seed " << seed << " deal " << deal;
            }
            if (deal == 6) {
                ASSERT_EQ(lines, 1) << "seed " << seed << ": certain from the sixth deal on";
            }
            longPiece = lines > 0;
        }
        EXPECT_TRUE(longPiece);
        // Dealing the long piece sets the counter back to zero without a clear on the board.
        EXPECT_EQ(ai.roundsWithoutClear, 0);
    }
    EXPECT_GT(ai.pressure, 0.f) << "normal deals raise the pressure";
}

TEST_F(GeneratorTest, ANormalDealWhereNothingFitsGetsAFittingType) {
    ProduceModeAI& ai = layer->ai;
    ai.setOpenDeathMode(false);
    // Rules out all the types in the fixture's pools. Type 25 is in none of them, so it can enter
    // the deal just as a replacement, and it takes one slot: the other two may hold types that do
    // not fit.
    const std::vector<int> nowhere = {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 22, 23, 24};
    for (int i = 0; i < 20; ++i) {
        ai.resetLoop();
        const std::vector<int> dealt = ai.createModeVec_softMode(100000, 100, {25}, nowhere);
        EXPECT_EQ(std::count(dealt.begin(), dealt.end(), 25), 1) << i;
    }
}

TEST_F(GeneratorTest, FullPressureTriesAHardCombinationWhenThreeTypesFit) {
    ProduceModeAI& ai = layer->ai;
    testsupport::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // Set anew each round, because a deal may change the pressure. The log line is the sign
        // that a hard combination was tried, so earlier lines are cleared first.
        ai.pressure = 100.f;
        log.clear();
        layer->deal(100000);
        EXPECT_TRUE(log.contains("SoftHard count:")) << i;
    }
    ai.pressure = 100.f;
    log.clear();
    ai.createModeVec_softMode(100000, 100, {1, 2}, {});
    EXPECT_FALSE(log.contains("SoftHard count:")) << "fewer than three fitting types";
}

TEST_F(GeneratorTest, EntriesFromPlacementCounts) {
    ProduceModeAI::SoftHardData data;
    // Each pair divides to a rate, 2 / 4 = 0.5 and 3 / 4 = 0.75. Their sum, 1.25, is the hardness
    // and passes the threshold of 1.2.
    data.readMapCheckResult(8, Counts{{3, {2, 4}}, {5, {3, 4}}}, 1.2f);
    ASSERT_EQ(data.getDatas().size(), 1u);
    const auto& d = data.getDatas()[0];
    EXPECT_EQ(d.type, 8);
    EXPECT_EQ(d.others, (std::array<int, 2>{3, 5}));
    EXPECT_FLOAT_EQ(d.rateOf(3), 0.5f);
    EXPECT_FLOAT_EQ(d.rateOf(5), 0.75f);
    EXPECT_FLOAT_EQ(d.hardness, 1.25f);
    EXPECT_EQ(d.all, (std::array<int, 3>{8, 3, 5}));
    // The two others match in either order, but the leading type cannot swap with them: 3 with 8
    // and 5 would be a different entry.
    EXPECT_EQ(data.getWithType(8, {5, 3}).size(), 1u);
    EXPECT_TRUE(data.getWithType(3, {8, 5}).empty());

    ProduceModeAI::SoftHardData below, equal, zero;
    // 0.5 + 0.5 = 1 stays below 1.2, while 0.6 + 0.6 reaches it. In the last case 2 / 0 counts as
    // 0, which leaves 0 + 1 = 1.
    below.readMapCheckResult(8, Counts{{3, {2, 4}}, {5, {2, 4}}}, 1.2f);
    EXPECT_TRUE(below.getDatas().empty());
    equal.readMapCheckResult(8, Counts{{3, {3, 5}}, {5, {3, 5}}}, 1.2f);
    EXPECT_EQ(equal.getDatas().size(), 1u) << "reaching the threshold is enough";
    zero.readMapCheckResult(8, Counts{{3, {2, 0}}, {5, {5, 5}}}, 1.2f);
    EXPECT_TRUE(zero.getDatas().empty()) << "a count never placed has rate 0";
}

TEST_F(GeneratorTest, SoftHardLevelsRepeatsAndTheBoard) {
    // Free: a strip of three cells in row 0. The other empty cells, on the
    // anti-diagonal, are refused, so no row or column is full or completes.
    BottomLeftRefused mode;
    // The rules go in before the fit tests run, or pieces could also be placed on the diagonal
    // cells.
    layer->mode = &mode;
    layer->board.setAllId(testsupport::boardFromText(R"(
. . . R R R R R R .
R R R R R R R R . R
R R R R R R R . R R
R R R R R R . R R R
R R R R R . R R R R
R R R R . R R R R R
R R R . R R R R R R
R R . R R R R R R R
R . R R R R R R R R
. R R R R R R R R R
)"), false);
    const auto before = layer->board.getAllId();
    ProduceModeAI& ai = layer->ai;
    // One entry only (0 with 1 and 2: rates 1 and 1/3): level 1 takes it,
    // level 2 needs two, level 3 never deals.
    EXPECT_EQ(sorted(ai.softHard(1, {0, 2, 1})), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(ai.softHard(2, {0, 2, 1}).empty());
    EXPECT_TRUE(ai.softHard(3, {0, 2, 1}).empty());
    // (4; 0, 2) is confirmed by (0; 2, 4): level 2 deals it.
    EXPECT_EQ(sorted(ai.softHard(2, {0, 2, 4})), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(layer->board.getAllId(), before) << "softHard changed the board";
    // With the vertical 1 (fitting nowhere) the hardest are (0; 1, 4) and
    // (2; 1, 4); the one repeating the last tray is passed over.
    EXPECT_EQ(sorted(ai.softHard(1, {0, 2, 4, 1})), (std::vector<int>{0, 1, 4}));
    // The tray now holds the combination dealt just above, in another order. softHard must
    // recognise it and take the second one.
    for (int i = 0; i < 3; ++i) layer->tray.setMode(i, std::vector<int>{4, 0, 1}[static_cast<size_t>(i)], false, 1);
    EXPECT_EQ(sorted(ai.softHard(1, {0, 2, 4, 1})), (std::vector<int>{1, 2, 4}));
}

TEST_F(GeneratorTest, MultisetAndRejectionTables) {
    struct Contain {
        std::vector<int> a, b;
        bool expected;
    };
    // Duplicates count: {1, 2} has one 2 and does not contain {2, 2}. An empty list is contained
    // even in another empty list.
    for (const Contain& c : {Contain{{1, 2, 2}, {2, 2}, true}, Contain{{1, 2}, {2, 2}, false}, Contain{{1}, {}, true},
                             Contain{{}, {}, true}, Contain{{1}, {1, 1}, false}, Contain{{3, 1, 2}, {2, 3, 1}, true}})
        EXPECT_EQ(STools::IsContain(c.a, c.b), c.expected);

    ProduceModeAI& ai = layer->ai;
    // {3, 5, 3} is this deal reordered and is rejected, while {3, 5, 4} shares two types with it
    // and passes.
    ai.lastModes = {5, 3, 3};
    struct Reject {
        std::vector<int> list;
        bool rejected;
    };
    for (const Reject& r : {Reject{{3, 5, 3}, true}, Reject{{}, true}, Reject{{7, 7, 7}, true}, Reject{{7}, true},
                            Reject{{2, 4, 19}, true}, Reject{{1, 3, 20}, true}, Reject{{1, 2, 3}, false},
                            Reject{{3, 5, 4}, false}})
        EXPECT_EQ(ai.isSimilar(r.list), r.rejected) << ::testing::PrintToString(r.list);
    EXPECT_EQ(ai.lastModes, (std::vector<int>{3, 3, 5})) << "sorted in place";
    // True when all types of the first list are in the second, so an empty first list gives true.
    // With {1, 2} against {1}, type 2 makes it false.
    EXPECT_TRUE(ProduceModeAI::isAllCannotFillToMap({}, {1}));
    EXPECT_FALSE(ProduceModeAI::isAllCannotFillToMap({1, 2}, {1}));
}

TEST_F(GeneratorTest, AnEmptyBasePoolPadsWithTypeZero) {
    // Replaces the fixture's pools with none; the deal must still have three entries.
    testsupport::useStrategyPools({});
    EXPECT_TRUE(layer->ai.getBaseModuleBlockIds().empty());
    const std::vector<int> dealt = layer->ai.createModeVec_softMode(0, 100, {1}, {});
    EXPECT_EQ(dealt.size(), 3u);
}

// 200 trays of seeded play on a real board and tray, twice: the same deals.
TEST_F(GeneratorTest, SeededPlayReplaysIdentically) {
    auto play = [&](unsigned seed) {
        std::vector<std::vector<int>> deals;
        // Each run has its own layer, so no board, tray or generator state passes from one to the
        // next.
        Layer l(scene);
        l.ai.setRandomSource(seeded(seed));
        // Seeds std::rand too, so draws from it repeat along with those from the source.
        std::srand(seed);
        int score = 0;
        for (int n = 0; n < 200; ++n) {
            const std::vector<int> dealt = l.deal(score);
            deals.push_back(dealt);
            for (size_t i = 0; i < dealt.size(); ++i) l.tray.setMode(static_cast<int>(i), dealt[i], false, 1);
            // Drop each piece at its first place, clear, and score.
            for (int slot = 0; slot < 3; ++slot) {
                ObjMode* p = l.tray.at(slot);
                if (!p) continue;
                // Looked up anew for each slot, because the piece before may have filled or
                // cleared cells.
                const auto spots = l.check.getObjModeCanDownXY(p, false, 0);
                if (spots.empty()) {
                    // No place left: the board is emptied and play goes on with the next slot. The
                    // piece stays in the tray until the next deal.
                    l.board.resetId(0);
                    continue;
                }
                for (const RowColData& c : p->getRowColDatas())
                    l.board.at(static_cast<int>(spots[0].x) + c.col, static_cast<int>(spots[0].y) + c.row)->setId(9);
                score += p->getBlockCount();
                l.tray.remove(slot);
                const MapCheck::CheckResult r = l.check.checkFull();
                // Empties the cells without ghosts, which no frame stepped here would finish.
                for (const auto& [x, y] : r.cellsToClear) l.board.at(x, y)->justDie();
                if (!r.isEmpty()) l.ai.resetLoop();
                score += static_cast<int>(r.cellsToClear.size()) * 2;
            }
        }
        return deals;
    };
    const auto a = play(77), b = play(77);
    EXPECT_EQ(a, b);
    // Another seed must give other deals; otherwise the equality above would also hold for a
    // generator that ignored its source.
    EXPECT_NE(a, play(78));
}

}  // namespace
