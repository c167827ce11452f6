/*
 * Checks the run data tables from raw file bytes to query results. Writer tables are serialised in
 * memory, EditorDataManager reads them back, and RunDataManager or a directly built table turns
 * the rows into typed records. A table's position in the vector is its type number, and links name
 * a type number and a row, so moving a table or row changes what the links reach. The designer
 * data must be loaded before the run data is initialised from it. Most of the checks share the
 * RunData fixture; the RunDataEmpty tests cover missing rows, links and ids with data of their
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "datawriter/GameDataWriter.h"
#include "engine/base/FakeClock.h"
#include "foundation/RDDailyControl.h"
#include "foundation/RDDailyShowPlan.h"
#include "foundation/RDGemAnimation.h"
#include "foundation/RDGuideModel.h"
#include "foundation/RDHistoryScore.h"
#include "foundation/RDScoreAward.h"
#include "foundation/RDStrategy.h"
#include "foundation/RunDataManager.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "support/FakeClockScope.h"

using namespace orvel;
using Writer = datawriter::GameDataWriter;
using Pair = std::pair<int, int>;

namespace {

// Column kinds as numbers for Table::kinds. PairKind and PairKind3 are separate kinds in the file,
// though both take a Pair as their value here.
enum Kind { Text = 0, Int = 1, PairKind = 2, PairKind3 = 3, Short = 4 };

Writer::Row row(std::vector<Writer::Value> values, std::vector<Writer::Link> links = {}) {
    Writer::Row r;
    r.values = std::move(values);
    r.links = std::move(links);
    return r;
}

// type is the number of the target table and index the row in it. value1 travels with the link
// itself; score awards expose it as linkValue.
Writer::Link link(int16_t type, int16_t index, int16_t value1 = 0) {
    return Writer::Link{type, index, value1, 0};
}

// A designer file with every table the run data reads, at its type number.
std::vector<Writer::Table> fixtureTables() {
    // Sixteen entries make the indexes 0 to 15 usable as type numbers. Tables that are given no
    // rows below still take their place, because load adds the tables in vector order.
    std::vector<Writer::Table> t(16);
    for (size_t i = 0; i < t.size(); ++i) t[i].name = "t" + std::to_string(i);

    // 1: piece modules (three id lists).
    t[1].kinds = {Text, Text, Text};
    t[1].rows = {row({"1,2,3", "4,5", "6"}), row({"7", "8", "9"}), row({"10", "", "12"})};
    // 2: strategies.
    t[2].kinds = {Text, Text};
    // Each text is a "low,high" range, first for the score and then for the second value. The
    // second strategy links module row 1 before row 0, so its modules must come out in that order
    // and not in row order.
    t[2].rows = {row({"0,1000", "0,100"}, {link(1, 0)}),
                 row({"1000,5000", "0,100"}, {link(1, 1), link(1, 0)})};
    // 3: score awards, linked to 4.
    t[3].kinds = {Int, PairKind, Int, PairKind3, PairKind, Text, Text};
    // The first row carries two links so that the test can tell which one supplies the linked
    // fields; the second row has none and the third has one.
    t[3].rows = {row({100, Pair{1, 2}, 0, Pair{5, 6}, Pair{7, 8}, "a", "b"}, {link(4, 0, 11), link(4, 1, 22)}),
                 row({200, Pair{1, 1}, 0, Pair{2, 2}, Pair{3, 3}, "c", "d"}),
                 row({300, Pair{0, 0}, Pair{0, 0}, Pair{0, 0}, Pair{0, 0}, "e", "f"}, {link(4, 0, 5)})};
    t[4].kinds = {Int, Int, PairKind};
    t[4].rows = {row({0, 40, Pair{9, 1}}), row({0, 50, Pair{9, 2}})};
    // 7 and 12: tutorial boards, linked to their steps in 8.
    t[7].kinds = {Text, Text, Int};
    // The trailing commas in "3,4,5," and "0_0,1_1," must not produce an extra entry. The steps
    // are linked as row 1, then row 0, so link order differs from row order.
    t[7].rows = {row({"3,4,5,", "0_0,1_1,", 17}, {link(8, 1), link(8, 0)}), row({"", "", 0})};
    t[8].kinds = {Text, Int, Text, Text, Text, Text, Text};
    t[8].rows = {row({"1,2", 0, "wait0", "third0", "done0", "x,y", "2_3,4_5"}),
                 row({"", 2, "wait1", "third1", "done1", "", "9_9,7"})};
    t[12].kinds = {Text, Text, Int};
    t[12].rows = {row({"8", "5_5", 3}, {link(8, 0)})};
    // 10: score history, one row per category.
    t[10].kinds = {PairKind, Text, PairKind, Text, Text, Text, Text, Text, Text};
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        t[10].rows.push_back(row({Pair{i, 0}, "title" + n, Pair{20, i}, "t3", "t4", "t5", "t6", "t7", "sound" + n}));
    }
    // 13: gem animations by month; column c of month m holds (m, c), but
    // column 7 of month 0 holds (4, 2) and column 3 of month 1 holds nothing.
    t[13].kinds.assign(19, PairKind3);
    t[13].kinds.push_back(Text);
    for (int m = 0; m < 12; ++m) {
        std::vector<Writer::Value> v;
        for (int c = 0; c < 19; ++c) v.push_back(Pair{m, c});
        v.push_back("month" + std::to_string(m));
        if (m == 0) v[7] = Pair{4, 2};
        t[13].rows.push_back(row(v));
    }
    t[13].kinds[3] = PairKind;
    t[13].rows[1].values[3] = 0;  // not a pair: written as (0, 0)
    // 14: daily plans.
    t[14].kinds = {Text};
    t[14].rows = {row({"10,20"}, {link(1, 1)}), row({"30,40"}, {link(1, 0)})};
    // 15: daily control, thresholds out of order.
    t[15].kinds = {Text, Int, Short};
    // A lookup that stops at the first fitting row would fail here, because 5 stands before 10.
    // "10 apples" counts as 10, and "x" counts as 0, which gives two rows with the threshold 0.
    t[15].rows = {row({"5", 50, 51}), row({"10 apples", 100, 101}), row({"0", 0, 1}), row({"x", 7, 7})};
    return t;
}

class RunData : public ::testing::Test {
protected:
    void SetUp() override { load(fixtureTables()); }
    // The ASSERT leaves load before initDatas runs on data that was not read. Called from SetUp,
    // such a fatal failure also makes GoogleTest skip the test body.
    void load(const std::vector<Writer::Table>& tables) {
        Writer w;
        for (const auto& t : tables) w.add(t);
        bytes = w.build();
        kx::InputStream s(bytes.data(), bytes.size());
        ASSERT_TRUE(designer.initGameData(s));
        manager.initDatas(designer);
    }
    template <class T>
    T& table() {
        T* t = manager.findData<T>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    std::vector<uint8_t> bytes;
    kx::EditorDataManager designer;
    // Declared after designer, so it is initialised later and destroyed earlier than the data its
    // tables are built from.
    RunDataManager manager;
};

// Dealt ids come in shuffled order; sorting a copy gives the checks fixed positions to look at.
std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// The position in getTables is part of what is checked, so adding or moving a table means changing
// this list. findData must return the very object that the manager holds, not a copy.
TEST_F(RunData, TablesInTheirOrder) {
    const auto& tables = manager.getTables();
    ASSERT_EQ(tables.size(), 7u);
    EXPECT_NE(dynamic_cast<RDStrategy*>(tables[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<RDScoreAward*>(tables[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<RDGuideModel*>(tables[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<RDHistoryScore*>(tables[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<RDGemAnimation*>(tables[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<RDDailyShowPlan*>(tables[5].get()), nullptr);
    EXPECT_NE(dynamic_cast<RDDailyControl*>(tables[6].get()), nullptr);
    EXPECT_EQ(manager.findData<RDDailyControl>(), tables[6].get());
}

TEST_F(RunData, StrategyRangesAreHalfOpen) {
    auto& s = table<RDStrategy>();
    const auto& all = s.getStrategies();
    ASSERT_EQ(all.size(), 2u);
    struct Case {
        int score, value;
        size_t chosen;
    };
    // Both the score and the value must fall in range, with the low end included and the high end
    // excluded. Score 1000 with value 40 belongs to 1000-5000 and not to 0-1000. With value 100
    // neither strategy fits, so the first one is returned.
    for (const Case& c : std::vector<Case>{{1000, 40, 1},
                                           {999, 40, 0},
                                           {0, 0, 0},
                                           {4999, 99, 1},
                                           {5000, 40, 0},  // matches none: the first
                                           {1000, 100, 0},
                                           {-1, -1, 0}}) {
        // Comparing addresses shows that the result points into the vector returned by
        // getStrategies.
        EXPECT_EQ(s.getStrategy(c.score, c.value), &all[c.chosen]) << c.score << "," << c.value;
    }
    ASSERT_EQ(all[1].modules.size(), 2u);
    EXPECT_EQ(all[1].modules[0].list0, std::vector<int>{7});
    EXPECT_EQ(all[1].modules[1].list0, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(all[0].modules[0].list1, (std::vector<int>{4, 5}));
    // These ids are the first list of the first strategy's first module; the second strategy's
    // first module would give 7.
    EXPECT_EQ(s.getBaseModuleBlockId(), (std::vector<int>{1, 2, 3}));
}

TEST_F(RunData, DealTakesOneIdFromEachList) {
    auto& s = table<RDStrategy>();
    testsupport::FakeClockScope fake;  // the system clock returns even when an ASSERT ends the test early
    engine::FakeClock& clock = fake.clock();
    // rand and the clock both move on in each round, so the checks are written to hold for
    // whatever ids are drawn instead of for one fixed sequence.
    for (unsigned seed = 1; seed < 40; ++seed) {
        std::srand(seed);
        clock.advanceMicroseconds(7919);
        const std::vector<int> ids = s.getModuleBlockId(0, 0);  // strategy 0: module {1,2,3}{4,5}{6}
        ASSERT_EQ(ids.size(), 3u);
        // The three lists do not overlap and rise in value, so after sorting, place 0 must come
        // from {1,2,3}, place 1 from {4,5} and place 2 from {6}.
        const std::vector<int> set = sorted(ids);
        EXPECT_TRUE(set[0] >= 1 && set[0] <= 3) << set[0];
        EXPECT_TRUE(set[1] == 4 || set[1] == 5) << set[1];
        EXPECT_EQ(set[2], 6);
        // Strategy 1 mixes module {7}{8}{9} and module {1,2,3}{4,5}{6}.
        const std::vector<int> mixed = sorted(s.getModuleBlockId(2000, 0));
        // The ids of one deal come from a single module. {2,5,6} passes through the second
        // condition, while {2,5,9}, taken from both modules, fails because its largest id is
        // neither part of {7,8,9} nor 6.
        EXPECT_TRUE(mixed == (std::vector<int>{7, 8, 9}) || (mixed[2] == 6 && mixed[1] >= 4)) << mixed[0];
    }
}

TEST(RunDataShuffle, UniformForwardShuffle) {
    // Every order of three ids comes out of some seed (clock seeds spread
    // over the generator's range), and a seed of 0 is 1.
    std::vector<std::vector<int>> seen;
    for (uint32_t i = 0; i < 200; ++i) {
        const uint32_t seed = i * 10000019u;
        std::vector<int> ids{1, 2, 3};
        RDStrategy::shuffle(ids, seed);
        // A shuffle may only reorder: no id may be lost or doubled, whatever the seed.
        EXPECT_EQ(sorted(ids), (std::vector<int>{1, 2, 3}));
        if (std::find(seen.begin(), seen.end(), ids) == seen.end()) seen.push_back(ids);
    }
    // Three ids have 3 x 2 x 1 = 6 orders, so six distinct results mean that each order turned up
    // at least once.
    EXPECT_EQ(seen.size(), 6u);
    std::vector<int> a{1, 2, 3}, b{1, 2, 3}, c{1, 2, 3};
    RDStrategy::shuffle(a, 0);
    RDStrategy::shuffle(b, 1);
    // 2147483647 modulo itself is 0, and 0 is replaced by 1, so all three seeds must give the same
    // order.
    RDStrategy::shuffle(c, 2147483647u);  // taken modulo the generator's modulus
    EXPECT_EQ(a, b);
    EXPECT_EQ(c, b);
}

TEST_F(RunData, DailyPlanRangesAreInclusive) {
    auto& d = table<RDDailyShowPlan>();
    const auto& plans = d.getPlans();
    ASSERT_EQ(plans.size(), 2u);
    // A daily plan row has just one range, for the value. Its score range is left as wide as
    // possible, from 0 to the largest 32-bit int.
    EXPECT_EQ(plans[0].lowScore, 0);
    EXPECT_EQ(plans[0].highScore, 2147483647);
    for (auto [value, chosen] : std::vector<std::pair<int, size_t>>{
             {10, 0}, {20, 0}, {21, 0}, {30, 1}, {40, 1}, {41, 0}, {9, 0}}) {
        // The row {40, 1} is what proves the included high end: were 40 left out, the fallback
        // would give plan 0. For 20 the fallback and the match give the same plan.
        EXPECT_EQ(d.getStrategy(value), &plans[chosen]) << value;
    }
    // 21 selects no plan: the first is taken; 30 selects the second.
    EXPECT_EQ(sorted(d.getModuleBlockId(30)).back(), 6);
    EXPECT_EQ(sorted(d.getModuleBlockId(21)), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(d.getBaseModuleBlockId(), std::vector<int>{7});
}

TEST_F(RunData, DailyControlByThreshold) {
    auto& c = table<RDDailyControl>();
    struct Case {
        int count;
        DailyControlRow row;
    };
    // The row with the largest threshold not above the count is chosen: 7 takes the row of 5, and
    // 1000 takes the row of 10. A count of -1 lies below each threshold and gives DefaultData.
    for (const Case& k : std::vector<Case>{{7, {5, 50, 51}},
                                           {5, {5, 50, 51}},
                                           {10, {10, 100, 101}},
                                           {1000, {10, 100, 101}},
                                           {0, {0, 0, 1}},  // "x" reads as 0 too; either row of 0
                                           {-1, {0, -1, -1}}}) {
        const DailyControlRow got = c.getData(k.count);
        // Two rows share the threshold 0 and the lookup may return either, so only the threshold
        // is compared.
        if (k.count == 0) {
            EXPECT_EQ(got.threshold, 0);
            continue;
        }
        EXPECT_EQ(got, k.row) << k.count;
    }
    EXPECT_EQ(RDDailyControl::DefaultData, (DailyControlRow{0, -1, -1}));
}

TEST_F(RunData, HistoryScoreRecords) {
    auto& h = table<RDHistoryScore>();
    ASSERT_EQ(h.getHistoryScoreVec().size(), 6u);
    const HistoryScoreInfo& r = h.getHistoryScoreVec(3);
    // badgeAnimation comes from the third column, (20, 3) for row 3, and animation from the first,
    // (3, 0).
    EXPECT_EQ(r.badgeAnimation, kx::AnimationID(20, 3));
    EXPECT_EQ(r.animation, kx::AnimationID(3, 0));
    EXPECT_EQ(r.title, "title3");
    EXPECT_EQ(r.text7, "t7");
    EXPECT_EQ(r.soundPath, "sound3");
    // Outside the table: an empty record, never a read outside it.
    for (int index : {-1, 6, 1000}) {
        // 6 is the first index past the six rows. The getter returns a reference, so the empty
        // record has to outlive the call.
        const HistoryScoreInfo& e = h.getHistoryScoreVec(index);
        EXPECT_TRUE(e.badgeAnimation.isEmpty());
        EXPECT_EQ(e.title, "");
    }
}

TEST_F(RunData, ScoreAwards) {
    auto& a = table<RDScoreAward>();
    const ScoreAwardInfo* first = a.getScoreAwardInfo(RDScoreAward::First);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 100);
    EXPECT_EQ(first->animation1, kx::AnimationID(1, 2));
    EXPECT_EQ(first->animation3, kx::AnimationID(5, 6));
    EXPECT_EQ(first->text2, "b");
    // The last link wins.
    EXPECT_EQ(first->linkedValue, 50);
    EXPECT_EQ(first->linkValue, 22);
    EXPECT_EQ(first->linkedAnimation, kx::AnimationID(9, 2));
    const ScoreAwardInfo* second = a.getScoreAwardInfo(RDScoreAward::Second);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->animation2.isEmpty());  // an int column is no animation
    // This row has no link, so the linked fields keep their empty or zero start values.
    EXPECT_TRUE(second->linkedAnimation.isEmpty());
    EXPECT_EQ(second->linkValue, 0);
    EXPECT_EQ(a.getScoreAwardInfo(RDScoreAward::Third)->linkedValue, 40);
    // Valid indexes are 0 to 2. Outside them the result is null, where the history table gives an
    // empty record, so callers have to check the pointer.
    for (int bad : {3, -1, 100})
        EXPECT_EQ(a.getScoreAwardInfo(static_cast<RDScoreAward::ScoreAwardIndex>(bad)), nullptr) << bad;
}

TEST_F(RunData, GemAnimationColumns) {
    auto& g = table<RDGemAnimation>();
    ASSERT_EQ(g.getGemAnimations().size(), 12u);
    const GemAnimationInfo& jan = g.getGemAnimation(0);
    // Column 7 feeds two places, animations[7] and listA[1]. Its odd value (4, 2) lets both be
    // traced to that column, since the usual pattern would give (0, 7).
    EXPECT_EQ(jan.animations[7], kx::AnimationID(4, 2, 0, true, kx::PlayLoop, kx::PlayForward));
    ASSERT_EQ(jan.listA.size(), 4u);
    EXPECT_EQ(jan.listA[1], kx::AnimationID(4, 2));
    EXPECT_EQ(jan.listA[0], kx::AnimationID(0, 6));
    // Entry 3 comes from column 13, as the pair (0, 13) shows.
    ASSERT_EQ(jan.listB.size(), 4u);
    EXPECT_EQ(jan.listB[3], kx::AnimationID(0, 13));
    EXPECT_EQ(jan.text, "month0");
    const GemAnimationInfo& dec = g.getGemAnimation(11);
    EXPECT_EQ(dec.animations[18], kx::AnimationID(11, 18));
    EXPECT_EQ(g.getGemAnimation(1).animations[3], kx::AnimationID(0, 0));
    const GemAnimationInfo none = g.getGemAnimation(12);
    // Even the record for a month outside the table has animations that can be indexed; they are
    // empty, and so is listA.
    EXPECT_TRUE(none.animations[0].isEmpty());
    EXPECT_TRUE(none.listA.empty());
    EXPECT_EQ(GemAnimationInfo().animations[5], kx::AnimationID());
}

TEST_F(RunData, TutorialBoardsAndSteps) {
    auto& m = table<RDGuideModel>();
    ASSERT_EQ(m.guideDatas.size(), 2u);
    const GuideData& b = m.guideDatas[0];
    EXPECT_EQ(b.value, 17);
    EXPECT_EQ(b.pieceTypes, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(b.presetCells, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
    ASSERT_EQ(b.steps.size(), 2u);  // link order: row 1, then row 0
    // Row 1 of table 8 comes first because the board links it first, hence slot 2 and "wait1".
    const GuideStep& s = b.steps[0];
    EXPECT_EQ(s.slot, 2);
    EXPECT_EQ(s.text, "wait1");
    EXPECT_EQ(s.doneText, "done1");
    EXPECT_EQ(s.extraText, "third1");
    EXPECT_TRUE(s.loaded);
    EXPECT_EQ(s.cells, (std::vector<std::pair<int, int>>{{9, 9}}));  // "7" has no "_" part
    // Empty text gives no values here, unlike a module's id lists, where empty text reads as a
    // single 0.
    EXPECT_TRUE(s.values.empty());
    EXPECT_EQ(b.steps[1].texts, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(b.steps[1].values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(m.guideDatas[1].steps.empty());
    // Challenge boards come from table 12 but share the steps of table 8; this one links step row
    // 0.
    ASSERT_EQ(m.challengeGuideDatas.size(), 1u);
    EXPECT_EQ(m.challengeGuideDatas[0].pieceTypes, std::vector<int>{8});
    EXPECT_EQ(m.challengeGuideDatas[0].steps[0].cells, (std::vector<std::pair<int, int>>{{2, 3}, {4, 5}}));
}

// initDatas succeeds without designer data and still creates the tables. What a failed lookup
// gives depends on the table: a null pointer, an empty list, DefaultData or an empty record.
TEST(RunDataEmpty, EmptyTablesGiveTheirNotFoundResults) {
    kx::EditorDataManager designer;  // nothing loaded
    RunDataManager manager;
    EXPECT_TRUE(manager.initDatas(designer));
    auto* s = manager.findData<RDStrategy>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getStrategy(0, 0), nullptr);
    EXPECT_TRUE(s->getModuleBlockId(0, 0).empty());
    EXPECT_TRUE(s->getBaseModuleBlockId().empty());
    auto* d = manager.findData<RDDailyShowPlan>();
    EXPECT_EQ(d->getStrategy(0), nullptr);
    EXPECT_TRUE(d->getModuleBlockId(0).empty());
    EXPECT_TRUE(d->getBaseModuleBlockId().empty());
    EXPECT_EQ(manager.findData<RDDailyControl>()->getData(5), RDDailyControl::DefaultData);
    EXPECT_EQ(manager.findData<RDScoreAward>()->getScoreAwardInfo(RDScoreAward::First), nullptr);
    EXPECT_EQ(manager.findData<RDHistoryScore>()->getHistoryScoreVec(0).title, "");
    EXPECT_TRUE(manager.findData<RDGuideModel>()->guideDatas.empty());
}

TEST(RunDataEmpty, StrategiesWithoutModulesOrIds) {
    std::vector<Writer::Table> t(15);
    t[1].kinds = {Text, Text, Text};
    t[1].rows = {row({"", "", ""})};
    t[2].kinds = {Text, Text};
    // Three edge cases: a strategy without a link, a range text with no second number, and a link
    // to row 5 of a module table that has only row 0.
    t[2].rows = {row({"0,10", "0,10"}), row({"10", "0,10"}, {link(1, 0)}), row({"20,30", "0,10"}, {link(1, 5)})};
    t[14].kinds = {Text};
    t[14].rows = {row({"5"})};
    Writer w;
    for (const auto& x : t) w.add(x);
    const std::vector<uint8_t> bytes = w.build();
    kx::InputStream in(bytes.data(), bytes.size());
    kx::EditorDataManager designer;
    ASSERT_TRUE(designer.initGameData(in));
    // The table is built straight from the designer data, without RunDataManager, so init has to
    // be called by hand before the first query.
    RDStrategy s(&designer);
    s.init();
    ASSERT_EQ(s.getStrategies().size(), 3u);
    // Score 5 and value 5 do match the first strategy; the result is empty because it has no
    // module to deal from.
    EXPECT_TRUE(s.getModuleBlockId(5, 5).empty());  // no modules
    // "10" has no high end: an empty range; its module's empty texts hold one
    // piece each (kept empty pieces read as 0).
    EXPECT_EQ(s.getStrategies()[1].lowScore, 10);
    EXPECT_EQ(s.getStrategies()[1].highScore, 0);
    EXPECT_EQ(s.getStrategies()[1].modules[0].list0, std::vector<int>{0});
    // A link to a row that is not there gives a module of the same form.
    EXPECT_EQ(s.getModuleBlockId(25, 5), (std::vector<int>{0, 0, 0}));
    RDDailyShowPlan plan(&designer);
    plan.init();
    EXPECT_EQ(plan.getPlans()[0].lowValue, 5);
    // The only plan has no link, so there is no module to deal from and both id lists stay empty.
    EXPECT_TRUE(plan.getModuleBlockId(5).empty());
    EXPECT_TRUE(plan.getBaseModuleBlockId().empty());
}
