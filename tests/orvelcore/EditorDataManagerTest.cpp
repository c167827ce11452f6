#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "datawriter/GameDataWriter.h"
#include "datawriter/QuestVarWriter.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

namespace {

using Writer = datawriter::GameDataWriter;
using Pair = std::pair<int, int>;

std::string text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// Type 0: every kind (text, int, pair, pair, three shorts, an unknown kind 9).
// Type 1: no rows. Type 2: one int column, a row that declares fewer cells.
std::vector<uint8_t> sampleGameData() {
    Writer w;
    Writer::Table all{"all", {0, 1, 2, 3, 4, 5, 6, 9}, {}};
    all.rows.push_back({{{3, 4, 5, 6}, {-1, 0, 7, 8}}, {std::string("sword"), 7, Pair{1, 2}, Pair{1, 2}, 7, -3, 0, 0}});
    all.rows.push_back({{}, {std::string("sword"), 100000, Pair{2, 1}, Pair{-5, 9}, 32767, 7, -32768, 0}});
    w.add(all);
    w.add({"empty", {1, 0}, {}});
    Writer::Table shortRow{"short", {1, 1, 1}, {}};
    shortRow.rows.push_back({{}, {11, 12, 13}, 1});
    shortRow.rows.push_back({{}, {21, 22, 23}});
    w.add(shortRow);
    return w.build();
}

struct Loaded {
    std::vector<uint8_t> bytes = sampleGameData();
    kx::EditorDataManager m;
    bool ok = false;
    Loaded() {
        kx::InputStream s(bytes.data(), bytes.size());
        ok = m.initGameData(s);
    }
};

}  // namespace

TEST(EditorDataManager, TypedGettersReadTheirKindsOnly) {
    Loaded l;
    ASSERT_TRUE(l.ok);
    const auto& m = l.m;
    EXPECT_EQ(m.getTypeCount(), 3);
    EXPECT_EQ(m.getDataType(0)->name, "all");
    EXPECT_EQ(m.getDataType(2)->columns, (std::vector<int>{1, 1, 1}));

    EXPECT_EQ(m.getString(0, 0, 0), "sword");
    EXPECT_EQ(m.getValue<int>(0, 1, 1), 100000);
    EXPECT_EQ(m.getVector<int>(0, 0, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(m.getVector<int>(0, 1, 3), (std::vector<int>{-5, 9}));
    EXPECT_EQ(m.getValue<int>(0, 0, 5), -3);
    EXPECT_EQ(m.getValue<int>(0, 1, 4), 32767);
    EXPECT_EQ(m.getValue<int>(0, 1, 6), -32768);

    // Wrong kinds and out-of-range cells give the defaults.
    EXPECT_EQ(m.getValue<int>(0, 0, 0), 0);
    EXPECT_EQ(m.getValue<int>(0, 0, 2), 0);
    EXPECT_EQ(m.getString(0, 0, 1), "");
    EXPECT_TRUE(m.getVector<int>(0, 0, 1).empty());
    EXPECT_TRUE(m.getVector<int>(0, 0, 0).empty());
    EXPECT_EQ(m.getData(0, 0, 7), nullptr);
    const int outOfRange[][3] = {{-1, 0, 0}, {3, 0, 0}, {0, -1, 0}, {0, 2, 0}, {0, 0, -1}, {0, 0, 8}, {1, 0, 0}, {2, 0, 1}};
    for (const auto& c : outOfRange) {
        EXPECT_EQ(m.getValue<int>(c[0], c[1], c[2]), 0);
        EXPECT_EQ(m.getString(c[0], c[1], c[2]), "");
        EXPECT_TRUE(m.getVector<int>(c[0], c[1], c[2]).empty());
        EXPECT_EQ(m.getData(c[0], c[1], c[2]), nullptr);
    }
    // getData points at the pooled value of the column's kind.
    EXPECT_EQ(*static_cast<const std::string*>(m.getData(0, 1, 0)), "sword");
    EXPECT_EQ(*static_cast<const int*>(m.getData(0, 1, 1)), 100000);
    EXPECT_EQ(*static_cast<const std::vector<int>*>(m.getData(0, 1, 2)), (std::vector<int>{2, 1}));
}

TEST(EditorDataManager, EqualValuesShareOnePoolEntryAcrossKinds) {
    Loaded l;
    const auto& m = l.m;
    // The same text in two rows.
    EXPECT_EQ(m.getData(0, 0, 0), m.getData(0, 1, 0));
    // 7 as an int (kind 1), as a short of kind 4 and of kind 5.
    EXPECT_EQ(m.getData(0, 0, 1), m.getData(0, 0, 4));
    EXPECT_EQ(m.getData(0, 0, 1), m.getData(0, 1, 5));
    // The pair {1, 2} in a kind-2 and a kind-3 column; {2, 1} is another pair.
    EXPECT_EQ(m.getData(0, 0, 2), m.getData(0, 0, 3));
    EXPECT_NE(m.getData(0, 0, 2), m.getData(0, 1, 2));
    // Same number, different pools.
    EXPECT_NE(static_cast<const void*>(m.getData(0, 0, 1)), static_cast<const void*>(m.getData(0, 0, 2)));
}

TEST(EditorDataManager, CountsAndLinks) {
    Loaded l;
    const auto& m = l.m;
    EXPECT_EQ(m.getDataCountByType(0), 2);
    EXPECT_EQ(m.getDataCountByType(1), 0);
    EXPECT_EQ(m.getDataCountByType(3), 0);
    EXPECT_EQ(m.getDataCountByType(-1), 0);
    EXPECT_EQ(m.getElementCountByType(0), 8);
    EXPECT_EQ(m.getElementCountByType(1), 0);
    EXPECT_EQ(m.getElementCountByType(2), 1);
    EXPECT_EQ(m.getElementCountByType(9), 0);

    EXPECT_EQ(m.getLinkDataCount(0, 0), 2);
    EXPECT_EQ(m.getLinkDataCount(0, 1), 0);
    EXPECT_EQ(m.getLinkDataCount(0, 2), -1);
    EXPECT_EQ(m.getLinkDataCount(5, 0), -1);
    EXPECT_EQ(m.getLinkDataType(0, 0, 0), 3);
    EXPECT_EQ(m.getLinkDataIndex(0, 0, 0), 4);
    EXPECT_EQ(m.getLinkDataValue1(0, 0, 0), 5);
    EXPECT_EQ(m.getLinkDataValue2(0, 0, 0), 6);
    EXPECT_EQ(m.getLinkDataType(0, 0, 1), -1);  // a stored -1
    EXPECT_EQ(m.getLinkDataValue2(0, 0, 1), 8);
    // Link numbers, rows and types out of range.
    const int bad[][3] = {{0, 0, 2}, {0, 0, -1}, {0, 1, 0}, {0, 9, 0}, {-1, 0, 0}};
    for (const auto& c : bad) {
        EXPECT_EQ(m.getLinkDataType(c[0], c[1], c[2]), -1);
        EXPECT_EQ(m.getLinkDataIndex(c[0], c[1], c[2]), -1);
        EXPECT_EQ(m.getLinkDataValue1(c[0], c[1], c[2]), -1);
        EXPECT_EQ(m.getLinkDataValue2(c[0], c[1], c[2]), -1);
    }
}

TEST(EditorDataManager, RowDeclaringFewerCellsKeepsTheFileAligned) {
    Loaded l;
    const auto& m = l.m;
    EXPECT_EQ(m.getValue<int>(2, 0, 0), 11);
    EXPECT_EQ(m.getValue<int>(2, 0, 1), 0);  // not declared by the row
    EXPECT_EQ(m.getValue<int>(2, 1, 0), 21);
    EXPECT_EQ(m.getValue<int>(2, 1, 2), 23);
}

TEST(EditorDataManager, ColumnsThatStoreNothingCostNothing) {
    // 30000 columns of an unknown kind and 30000 rows: a small file that must
    // not turn into 900 million cells.
    Writer w;
    Writer::Table t{"wide", std::vector<int>(30000, 9), std::vector<Writer::Row>(30000)};
    w.add(t);
    auto bytes = w.build();
    kx::InputStream s(bytes.data(), bytes.size());
    kx::EditorDataManager m;
    ASSERT_TRUE(m.initGameData(s));
    EXPECT_EQ(m.getDataCountByType(0), 30000);
    EXPECT_EQ(m.getElementCountByType(0), 30000);
    EXPECT_EQ(m.getData(0, 29999, 29999), nullptr);
}

TEST(EditorDataManager, TruncatedTablesKeepTheCompleteRows) {
    auto bytes = sampleGameData();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        kx::InputStream s(bytes.data(), cut);
        kx::EditorDataManager m;
        EXPECT_FALSE(m.initGameData(s)) << cut;
        EXPECT_LE(m.getDataCountByType(0), 2);
        if (m.getDataCountByType(0) == 2) {
            EXPECT_EQ(m.getValue<int>(0, 1, 1), 100000);
        }
    }
}

TEST(EditorDataManager, MissingFilesAreLoggedAndLeaveEverythingEmpty) {
    testsupport::MemoryAssets assets;
    testsupport::LogCapture log;
    kx::EditorDataManager m;
    EXPECT_FALSE(m.initGameDataWithFile("gamedata.bin"));
    EXPECT_FALSE(m.initSystemVariatesAndQuestVarWithFile("Scene/questvar.bin"));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"LoadFile :gamedata.bin Failed!", "LoadFile :Scene/questvar.bin Failed!"}));
    EXPECT_EQ(m.getTypeCount(), 0);
    EXPECT_EQ(m.getSystemVariateCount(), 0);

    assets.add("gamedata.bin", text(sampleGameData()));
    EXPECT_TRUE(m.initGameDataWithFile("gamedata.bin"));
    EXPECT_EQ(m.getString(0, 1, 0), "sword");
}

TEST(EditorDataManager, SystemVariables) {
    // Four variables; an entry names index 9, beyond them, and is ignored.
    auto bytes = datawriter::QuestVarWriter::build({{0, 1}, {1, 2}, {2, 5}, {9, 2}});
    kx::InputStream s(bytes.data(), bytes.size());
    kx::EditorDataManager m;
    ASSERT_TRUE(m.initSystemVariatesAndQuestVar(s));
    ASSERT_EQ(m.getSystemVariateCount(), 4);
    EXPECT_EQ(m.getSystemVariateScope(1), 2);
    EXPECT_EQ(m.getSystemVariateScope(3), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.getSystemVariateValue(i), 0);

    m.setSystemVariateValue(0, 32767);
    m.changeSystemVariateValue(0, 1);
    EXPECT_EQ(m.getSystemVariateValue(0), -32768);
    m.changeSystemVariateValue(0, -1);
    EXPECT_EQ(m.getSystemVariateValue(0), 32767);
    m.setSystemVariateValue(3, 40000);
    EXPECT_EQ(m.getSystemVariateValue(3), 40000 - 65536);

    m.setSystemVariateValue(1, 5);
    m.setSystemVariateValue(2, 6);
    m.resetLocalLSystemVariates();
    EXPECT_EQ(m.getSystemVariateValue(0), 32767);  // scope 1 kept
    EXPECT_EQ(m.getSystemVariateValue(1), 0);      // scope 2 reset
    EXPECT_EQ(m.getSystemVariateValue(2), 0);      // scope 5 reset
    EXPECT_NE(m.getSystemVariateValue(3), 0);      // scope 0 kept
    m.clearAllSystemVariates();
    EXPECT_EQ(m.getSystemVariateValue(0), 0);
    EXPECT_EQ(m.getSystemVariateValue(3), 0);

    // Out of range: -1 and no change anywhere.
    for (int i : {-1, 4, 100}) {
        m.setSystemVariateValue(i, 9);
        m.changeSystemVariateValue(i, 9);
        EXPECT_EQ(m.getSystemVariateValue(i), -1);
    }
}

TEST(EditorDataManager, WatchersAreToldByTheirMode) {
    testsupport::DirectorHarness harness;
    auto bytes = datawriter::QuestVarWriter::build({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    kx::InputStream s(bytes.data(), bytes.size());
    kx::EditorDataManager m;
    ASSERT_TRUE(m.initSystemVariatesAndQuestVar(s));
    std::vector<std::string> told;
    auto watch = [&](int index, int mode) {
        m.setSystemVariateWatcher(index, {mode, [&, index](int now, int before) {
                                              told.push_back(std::to_string(index) + ":" + std::to_string(before) +
                                                             "->" + std::to_string(now) + " stored " +
                                                             std::to_string(m.getSystemVariateValue(index)));
                                          }});
    };
    watch(0, 0);
    watch(1, 1);
    watch(2, 2);
    m.setSystemVariateValue(0, 5);
    m.setSystemVariateValue(1, 6);
    m.setSystemVariateValue(2, 7);
    m.changeSystemVariateValue(1, 1);  // no watcher is told
    m.setSystemVariateValue(3, 8);     // no watcher
    EXPECT_EQ(told, (std::vector<std::string>{"0:0->5 stored 0", "1:0->6 stored 6"}));
    harness.step();
    EXPECT_EQ(told.back(), "2:0->7 stored 7");
    EXPECT_EQ(told.size(), 3u);
    m.removeSystemVariateWatcher(0);
    m.setSystemVariateValue(0, 1);
    EXPECT_EQ(told.size(), 3u);
}
