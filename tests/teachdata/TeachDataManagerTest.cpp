/*
 * Checks how binary tutorial data is read, pooled and looked up. A writer builds the bytes in
 * memory, init() reads them through an input stream, and the getters find a value by tutorial,
 * step and position. Each step holds indices into pools shared by the whole manager, so a getter
 * goes from position to index to pool entry. The tests also cover what remains after a bad, cut or
 * second file. Each uses its own manager, so no data passes from one test to another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/TeachDataWriter.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

using datawriter::TeachDataWriter;
using Step = TeachDataWriter::Step;

namespace {

// Kinds as the editor numbers them.
namespace kind {
// The kind decides both how a value is stored and which getter reads it back. Int, Short6 and
// Short8 differ in storage but end in the same integer pool.
enum : int { Int = 1, Text = 2, Rect = 3, Fraction = 4, Pair = 5, Short6 = 6, Point = 7, Short8 = 8 };
}

// For files that are read to their end: leftover bytes mean that reader and writer disagree on the
// layout. Tests of cut files or unknown types make their own stream instead.
bool load(kx::TeachDataManager& m, const TeachDataWriter& w) {
    const auto bytes = w.build();
    kx::InputStream s(bytes.data(), bytes.size());
    const bool ok = m.init(s);
    EXPECT_EQ(s.remaining(), 0u) << "read as far as the counts say";
    return ok;
}

// One step type holding every kind once, and one tutorial of two steps.
TeachDataWriter everyKind() {
    // Position i of step 0 has the kind i + 1, and -70000 does not fit in 16 bits, so it shows
    // that kind 1 is stored wider than the short kinds.
    TeachDataWriter w;
    w.types = {{"tap",
                {kind::Int, kind::Text, kind::Rect, kind::Fraction, kind::Pair, kind::Short6, kind::Point, kind::Short8}},
               {"wait", {kind::Short6}}};
    w.teaches = {{
        {0, {-70000, std::string("hello"), TeachDataWriter::Rect{10, 20, 30, 40}, 2.5, std::pair{3, -4}, -2,
             TeachDataWriter::Point{1.5, -0.5}, 12}},
        {1, {7}},
    }};
    return w;
}

}  // namespace

TEST(TeachDataManager, EveryKindReadsBackThroughItsGetter) {
    kx::TeachDataManager m;
    ASSERT_TRUE(load(m, everyKind()));
    ASSERT_EQ(m.getSourceTeachTypes().size(), 2u);
    EXPECT_EQ(m.getSourceTeachTypes()[0].name, "tap");
    EXPECT_EQ(m.getSourceTeachTypes()[1].kinds, std::vector<int>{kind::Short6});
    ASSERT_EQ(m.getTeachDataCount(), 1);
    EXPECT_EQ(m.getTeachDataCountByIndex(0), 2);
    EXPECT_EQ(m.getTeachDataSourceTypeByIndex(0, 0), 0);
    EXPECT_EQ(m.getTeachDataSourceTypeByIndex(0, 1), 1);

    EXPECT_EQ(m.getTeachIntDataBy(0, 0, 0), -70000);
    EXPECT_EQ(m.getTeachStringDataBy(0, 0, 1), "hello");
    EXPECT_EQ(m.getTeachRectDataBy(0, 0, 2), engine::Rect(10, 20, 30, 40));  // no scaling
    EXPECT_FLOAT_EQ(m.getTeachFloatDataBy(0, 0, 3), 2.5f);                   // 250 hundredths
    EXPECT_EQ(m.getTeachAniDataBy(0, 0, 4), (std::vector<int>{3, -4}));
    EXPECT_EQ(m.getTeachListDataBy(0, 0, 5), -2);  // signed int16, widened
    EXPECT_FLOAT_EQ(m.getTeachVec2DataBy(0, 0, 6).x, 1.5f);
    EXPECT_FLOAT_EQ(m.getTeachVec2DataBy(0, 0, 6).y, -0.5f);
    EXPECT_EQ(m.getTeachActionDataBy(0, 0, 7), 12);
    EXPECT_EQ(m.getTeachActionDataBy(0, 1, 0), 7);
}

TEST(TeachDataManager, OutOfRangeIndicesGiveEachGettersDefault) {
    kx::TeachDataManager m;
    ASSERT_TRUE(load(m, everyKind()));
    struct Case {
        const char* what;
        int teach, step, position;
    };
    // The columns are tutorial, step and position. Step 1 has a single value, so position 1 is the
    // first one past its end.
    const Case cases[] = {
        {"position at the step's count", 0, 1, 1}, {"negative position", 0, 0, -1}, {"negative step", 0, -1, 0},
        {"step past the last", 0, 2, 0},          {"negative tutorial", -1, 0, 0}, {"tutorial past the last", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(m.checkIndexVaild(c.teach, c.step, c.position));
        EXPECT_EQ(m.getTeachIntDataBy(c.teach, c.step, c.position), 0);
        EXPECT_EQ(m.getTeachStringDataBy(c.teach, c.step, c.position), "");
        EXPECT_EQ(m.getTeachFloatDataBy(c.teach, c.step, c.position), 0.f);
        EXPECT_EQ(m.getTeachRectDataBy(c.teach, c.step, c.position), engine::Rect());
        EXPECT_EQ(m.getTeachVec2DataBy(c.teach, c.step, c.position), engine::Vec2());
        EXPECT_EQ(m.getTeachListDataBy(c.teach, c.step, c.position), -1);
        EXPECT_EQ(m.getTeachActionDataBy(c.teach, c.step, c.position), -1);
        EXPECT_EQ(m.getTeachAniDataBy(c.teach, c.step, c.position), (std::vector<int>{-1, -1}));
    }
    // The counterpart to the refused cases: the last step and its single position are still valid.
    EXPECT_TRUE(m.checkIndexVaild(0, 1, 0));
    EXPECT_EQ(m.getTeachDataCountByIndex(1), -1);
    EXPECT_EQ(m.getTeachDataCountByIndex(-1), -1);
    EXPECT_EQ(m.getTeachDataSourceTypeByIndex(0, 2), -1);
    EXPECT_EQ(m.getTeachDataSourceTypeByIndex(1, 0), -1);
    // A bad index gives an empty record with type -1 instead of failing, so callers can read the
    // result without checking first.
    const kx::TeachData& none = m.getTeachDataByIndex(0, -1);
    EXPECT_EQ(none.sourceType, -1);
    EXPECT_TRUE(none.indices.empty());
}

TEST(TeachDataManager, ValuesArePooledOnceInOrderOfFirstAppearance) {
    TeachDataWriter w;
    w.types = {
        {"a", {kind::Text, kind::Int, kind::Short6, kind::Short8, kind::Fraction, kind::Rect, kind::Point, kind::Pair}}};
    const std::vector<TeachDataWriter::Value> first = {
        std::string("tip"), 5, 9, 5, 0.5, TeachDataWriter::Rect{1, 2, 3, 4}, TeachDataWriter::Point{1, 2}, std::pair{1, 2}};
    // The second step mixes repeated and new values. Its rectangle differs just in the height and
    // its point has the same numbers swapped, so both need new entries, because entries are
    // compared as whole values. The fraction and the pair are equal to the first step's and reuse
    // index 0.
    w.teaches = {{
        {0, first},
        {0, {std::string("other"), 9, 5, 7, 0.5, TeachDataWriter::Rect{1, 2, 3, 5}, TeachDataWriter::Point{2, 1},
             std::pair{1, 2}}},
    }};
    w.teaches.push_back({{0, first}});
    kx::TeachDataManager m;
    ASSERT_TRUE(load(m, w));
    const auto& a = m.getTeachDataByIndex(0, 0).indices;
    const auto& b = m.getTeachDataByIndex(0, 1).indices;
    // Ints of kinds 1, 6 and 8 share one pool: 5 -> 0, 9 -> 1, 7 -> 2.
    EXPECT_EQ(a, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0}));
    // Traced: "other" is the second text, so 1; the integers 9, 5 and 7 give 1, 0 and 2; 0.5 gives
    // 0; the new rectangle and point give 1 each; the pair gives 0.
    EXPECT_EQ(b, (std::vector<int>{1, 1, 0, 2, 0, 1, 1, 0}));
    // The same values in another tutorial of the same file reuse the indices.
    EXPECT_EQ(m.getTeachDataByIndex(1, 0).indices, a);
    EXPECT_EQ(m.getTeachStringDataBy(0, 1, 0), "other");
    EXPECT_EQ(m.getTeachActionDataBy(0, 1, 3), 7);
    EXPECT_EQ(m.getTeachRectDataBy(0, 1, 5), engine::Rect(1, 2, 3, 5));
}

TEST(TeachDataManager, PositionsThatReadNothingHoldIndexZeroAndLaterPositionsStayInPlace) {
    TeachDataWriter w;
    // Kind 9 stores nothing; positions past a type's kinds read nothing.
    w.types = {{"a", {kind::Text, 9, kind::Int}}, {"b", {kind::Int}}};
    // The 0 in the middle fills the place of kind 9, for which nothing is written. The count of 5
    // adds positions 3 and 4 beyond the three kinds.
    Step longer{0, {std::string("first"), 0, 42}};
    longer.positionCount = 5;
    Step shorter{0, {std::string("second"), 0, 43}};
    // With one position declared, the file holds "second" but not 43.
    shorter.positionCount = 1;
    w.teaches = {{longer, shorter, {1, {11}}}};
    kx::TeachDataManager m;
    ASSERT_TRUE(load(m, w));
    // Position 2 also has index 0, but a real one: 42 is the first entry of the integer pool.
    EXPECT_EQ(m.getTeachDataByIndex(0, 0).indices, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(m.getTeachIntDataBy(0, 0, 2), 42);
    // A getter looks in its own pool whatever the kind of the position, so index 0 of an empty
    // position leads to the first text.
    EXPECT_EQ(m.getTeachStringDataBy(0, 0, 1), "first") << "the first value of the text pool";
    EXPECT_EQ(m.getTeachStringDataBy(0, 0, 4), "first");
    EXPECT_FALSE(m.checkIndexVaild(0, 0, 5));
    // Only the values within the declared count are in the file.
    EXPECT_EQ(m.getTeachDataByIndex(0, 1).indices, (std::vector<int>{1}));
    EXPECT_EQ(m.getTeachStringDataBy(0, 1, 0), "second");
    // Reading 11 here shows that the reader stayed aligned through the longer and the shorter
    // step.
    EXPECT_EQ(m.getTeachIntDataBy(0, 2, 0), 11);
    // A pool that holds nothing gives the getter's default.
    EXPECT_EQ(m.getTeachAniDataBy(0, 0, 3), (std::vector<int>{-1, -1}));
    EXPECT_EQ(m.getTeachRectDataBy(0, 0, 3), engine::Rect());
}

TEST(TeachDataManager, AMissingFileIsLoggedAndLeavesNoTutorial) {
    testsupport::MemoryAssets assets;
    testsupport::LogCapture log;
    kx::TeachDataManager m;
    EXPECT_FALSE(m.initWithFile("teachData.bin"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"LoadFile :teachData.bin Failed!"});
    EXPECT_EQ(m.getTeachDataCount(), 0);
    EXPECT_TRUE(m.getSourceTeachTypes().empty());
    EXPECT_EQ(m.getTeachDataCountByIndex(0), -1);

    // Drops the line of the failed load, so the empty log below speaks for the second load alone.
    // The same manager can be used again after a failure.
    log.clear();
    const auto bytes = everyKind().build();
    assets.add("teachData.bin", std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(m.initWithFile("teachData.bin"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(m.getTeachStringDataBy(0, 0, 1), "hello");
}

TEST(TeachDataManager, ASecondFileIsAppendedWithItsOwnStepTypesAndPoolIndices) {
    kx::TeachDataManager m;
    ASSERT_TRUE(load(m, everyKind()));
    TeachDataWriter second;
    second.types = {{"text only", {kind::Text}}};
    // "hello" is already in the pool from the first file. It still gets a new entry, index 1,
    // because equal values are matched within one file.
    second.teaches = {{{0, {std::string("hello")}}, {0, {std::string("again")}}}};
    ASSERT_TRUE(load(m, second));
    EXPECT_EQ(m.getSourceTeachTypes().size(), 3u);
    ASSERT_EQ(m.getTeachDataCount(), 2);
    // Type 0 of the second file is its own "text only", not "tap".
    EXPECT_EQ(m.getTeachDataSourceTypeByIndex(1, 0), 0);
    EXPECT_EQ(m.getTeachStringDataBy(1, 0, 0), "hello");
    EXPECT_EQ(m.getTeachStringDataBy(1, 1, 0), "again");
    EXPECT_EQ(m.getTeachDataByIndex(1, 0).indices, std::vector<int>{1}) << "new indices follow the pool";
    EXPECT_EQ(m.getTeachStringDataBy(0, 0, 1), "hello");
}

TEST(TeachDataManager, ACutFileKeepsTheWholeStepsBeforeTheCut) {
    const auto full = everyKind().build();
    kx::TeachDataManager whole;
    {
        // The uncut file gives the values that the shortened ones are compared with.
        kx::InputStream s(full.data(), full.size());
        ASSERT_TRUE(whole.init(s));
    }
    // Tries every length short of the full one, from an empty stream to one lacking its last byte;
    // init() must report failure for each.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        kx::InputStream s(full.data(), cut);
        kx::TeachDataManager m;
        EXPECT_FALSE(m.init(s));
        ASSERT_LE(m.getTeachDataCount(), 1);
        // The count by index is -1 when there is no tutorial, so that case is turned into 0 steps
        // first.
        const int steps = m.getTeachDataCount() ? m.getTeachDataCountByIndex(0) : 0;
        ASSERT_LE(steps, 2);
        // Every step kept is read whole; no value of a cut step shows.
        for (int i = 0; i < steps; ++i) {
            EXPECT_EQ(m.getTeachDataByIndex(0, i).indices, whole.getTeachDataByIndex(0, i).indices);
            // Position 0 is an integer kind in both steps, -70000 and 7, so one getter serves for
            // both.
            EXPECT_EQ(m.getTeachIntDataBy(0, i, 0), whole.getTeachIntDataBy(0, i, 0));
        }
        if (steps == 0) {
            EXPECT_FALSE(m.checkIndexVaild(0, 0, 0));
        }
    }
}

TEST(TeachDataManager, AStepOfAnUnknownTypeEndsTheReading) {
    // The table has types 0 and 1, so 2 is the first number past its end and -1 lies before its
    // start.
    for (int badType : {2, -1}) {
        SCOPED_TRACE(badType);
        TeachDataWriter w;
        w.types = {{"a", {kind::Int}}, {"b", {kind::Text}}};
        // The bad step declares 3 positions without values. Without a known type the reader has no
        // kinds to tell how many bytes to skip, so it cannot find the step with 6 or the second
        // tutorial.
        w.teaches = {{{0, {5}}, {badType, {}, 3}, {0, {6}}}, {{1, {std::string("never read")}}}};
        kx::TeachDataManager m;
        const auto bytes = w.build();
        kx::InputStream s(bytes.data(), bytes.size());
        EXPECT_FALSE(m.init(s));
        ASSERT_EQ(m.getTeachDataCount(), 1);
        // The step read before the bad one stays usable, although init() fails.
        EXPECT_EQ(m.getTeachDataCountByIndex(0), 1);
        EXPECT_EQ(m.getTeachIntDataBy(0, 0, 0), 5);
    }
}
