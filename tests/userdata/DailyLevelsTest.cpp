/*
 * Checks how the daily levels are read from JSON, kept by id, selected and turned into targets and
 * board cells. load() parses a file into the shared level table, and the selection functions then
 * pick a level through the global SelectLevel. Several tests skip the file and read a single
 * object, to pin down what damaged input leaves behind. The last parts cover the bit layout of
 * page entries and the warning for rules that cannot supply their targets.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/LogCapture.h"
#include "userdata/StoredRecordsFixture.h"

using Levels = ChallengeGameMode::LevelGameData;
using Level = Levels::LevelMeta;
using Page = std::vector<std::vector<int8_t>>;

namespace {

// Level 3 appears twice on purpose: the second entry has other targets and no pieces, so the tests
// can tell which one was kept.
const char* kLevelFile = R"([
  {"id": 3,
   "targets": [[3, 4], [5, 2], [3, 6]],
   "newborns": [
     {"range": [2, 5],
      "children": [{"id": 3, "probability": 40, "total": 9, "interval": 2, "range": [1, 2], "coexistence": [1, 3]},
                   {"id": 5, "probability": 60, "total": 4}]},
     {"range": [7, 8], "children": [{"id": 9}]}],
   "page": [[0, 1, 67, 65, 200, 3]],
   "pieces": [5, -1, "x", 7]},
  {"id": 7, "targets": [[9, 1]]},
  {"id": 3, "targets": [[11, 1]], "page": [[1]]}
])";

class DailyLevels : public userdata_test::StoredRecords {
protected:
    // One level read from the text of its object.
    static Level readLevel(const std::string& object) {
        rapidjson::Document document;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(rapidjson::Utils::read(object, document)) << object;
        Level level;
        level.fromJson(document);
        // The document ends with this function, so the level must own all it has read.
        return level;
    }

    // The table is shared by the game mode, so load() replaces what its other functions use.
    Levels& levels = ChallengeGameMode::LevelData;
};

}  // namespace

TEST_F(DailyLevels, ReadsEveryPartOfALevel) {
    const Level level = readLevel(R"({"id": 3,
      "targets": [[3, 4, 99], [5, 2]],
      "newborns": [{"range": [2, 5], "children": [
          {"id": 3, "probability": 40, "total": 9, "interval": 2, "range": [1, 2], "coexistence": [1, 3]},
          {"id": 5, "probability": 60, "total": 4}]},
        {"range": [7, 8]}],
      "page": [[0, 1, 67, 65, 200, -1]],
      "pieces": [5, -1, "x", 7]})");
    EXPECT_EQ(level.id, 3);
    // Extra numbers in a target are kept as read; the 99 is not cut off.
    EXPECT_EQ(level.targets, (std::vector<std::vector<int>>{{3, 4, 99}, {5, 2}}));
    // Only the first gem rule counts.
    EXPECT_EQ(level.newborn.range.min, 2);
    EXPECT_EQ(level.newborn.range.max, 5);
    ASSERT_EQ(level.newborn.children.size(), 2u);
    const Levels::SingleJewelRuleMeta& rule = level.newborn.children[0];
    EXPECT_EQ(rule.id, 3);
    EXPECT_EQ(rule.probability, 40);
    EXPECT_EQ(rule.total, 9);
    EXPECT_EQ(rule.interval, 2);
    EXPECT_EQ(rule.range.min, 1);
    EXPECT_EQ(rule.range.max, 2);
    EXPECT_EQ(rule.coexistence.min, 1);
    EXPECT_EQ(rule.coexistence.max, 3);
    // The second rule has no "range", so its bounds keep the default 0.
    EXPECT_EQ(level.newborn.children[1].range.max, 0);
    // 67: occupied, gem kind 1, chained; 200 keeps its low byte, negative:
    // an empty cell.
    EXPECT_EQ(level.page, (Page{{0, 1, 67, 65, -56, -1}}));
    // Bit 0 means occupied, bits 1 to 5 hold the gem kind and bits 6 and 7 the chain. 67 is 64 + 2
    // + 1, so it reads as chain 1, kind 1, occupied. 200 does not fit a signed byte and becomes
    // 200 - 256 = -56.
    EXPECT_EQ(level.pageAt(0, 2) & 1, 1);
    EXPECT_EQ((level.pageAt(0, 2) >> 1) & 31, 1);
    EXPECT_EQ((level.pageAt(0, 2) >> 6) & 3, 1);
    EXPECT_LE(level.pageAt(0, 4), 0);
    // Reading stops at "x", so the 7 behind it is lost as well.
    EXPECT_EQ(level.pieces, (std::vector<int>{5, -1}));
}

TEST_F(DailyLevels, MistypedMembersStopOnlyTheirOwnReading) {
    // A wrong type ends the list it stands in but not the other members. A row with a bad cell is
    // dropped whole: [[1, 2], [3, "a"], [4]] leaves just {1, 2}. A null row counts as an empty row
    // and reading goes on, whereas a null among the pieces stops it. An id must be an integer, so
    // "9" and 2.0 both leave 0.
    struct Case {
        const char* object;
        Page page;
        std::vector<std::vector<int>> targets;
        int id;
        std::vector<int> pieces;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"page": [[1, 2], "x", [3]]})", {{1, 2}}, {}, 0, {}},
             {R"({"page": [[1, 2], [3, "a"], [4]]})", {{1, 2}}, {}, 0, {}},
             {R"({"page": [null, [1]], "id": 4})", {{}, {1}}, {}, 4, {}},
             {R"({"page": [[1.5]], "targets": [[3, 1], null, [5]], "id": "9"})", {}, {{3, 1}, {}, {5}}, 0, {}},
             {R"({"page": 5, "targets": [[3, 1], 7, [5, 1]], "pieces": 5})", {}, {{3, 1}}, 0, {}},
             {R"({"pieces": [1, null, 2], "id": 2.0})", {}, {}, 0, {1}},
             {R"({"pieces": null, "id": 31})", {}, {}, 31, {}},
             {R"([{"id": 5}])", {}, {}, 0, {}},  // not an object: an empty level
         }) {
        const Level level = readLevel(c.object);
        EXPECT_EQ(level.page, c.page) << c.object;
        EXPECT_EQ(level.targets, c.targets) << c.object;
        EXPECT_EQ(level.id, c.id) << c.object;
        EXPECT_EQ(level.pieces, c.pieces) << c.object;
    }
}

TEST_F(DailyLevels, GemRulesAndRangesOfOddShape) {
    // The table separates elements that stop the reading from those that become defaults. In
    // [null, {"id": 3}, 5, {"id": 9}] the null gives a rule with id 0, the object gives 3, and the
    // 5 ends the list before 9 is reached. An array, or an object with a mistyped id, also gives
    // id 0 without stopping.
    struct Case {
        const char* newborns;
        int rangeMin, rangeMax;
        std::vector<int> childIds;
    };
    for (const Case& c : std::vector<Case>{
             {R"([{"range": [7]}])", 7, 0, {}},               // the missing bound reads as 0
             {R"([{"range": []}])", 0, 0, {}},
             {R"([{"range": ["a", 4]}])", 0, 4, {}},
             {R"([{"range": "2,5"}])", 0, 0, {}},            // not an array: unchanged
             {R"([{"range": null, "children": null}])", 0, 0, {}},
             {R"([null, {"range": [1, 1]}])", 0, 0, {}},     // a null rule is a default rule
             {R"(["x", {"range": [1, 1]}])", 0, 0, {}},      // reading stops at "x"
             {R"([[1, 2]])", 0, 0, {}},                      // an array rule has no members
             {R"([{"children": [null, {"id": 3}, 5, {"id": 9}]}])", 0, 0, {0, 3}},
             {R"([{"children": [{"id": "3"}, [1], {"id": 7}]}])", 0, 0, {0, 0, 7}},
             {R"([{"children": {"id": 3}}])", 0, 0, {}},
         }) {
        // Each case holds just the value of "newborns", so the object around it is added here.
        const Level level = readLevel(std::string(R"({"newborns": )") + c.newborns + "}");
        EXPECT_EQ(level.newborn.range.min, c.rangeMin) << c.newborns;
        EXPECT_EQ(level.newborn.range.max, c.rangeMax) << c.newborns;
        std::vector<int> ids;
        for (const auto& child : level.newborn.children) ids.push_back(child.id);
        EXPECT_EQ(ids, c.childIds) << c.newborns;
    }
}

TEST_F(DailyLevels, LoadKeepsLevelsByIdAndTheLaterDuplicateWins) {
    assets.add("data/levels.json", kLevelFile);
    levels.load("data/levels.json");
    ASSERT_EQ(levels.getLevels().size(), 2u);
    const Level* three = levels.findLevel(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->targets, (std::vector<std::vector<int>>{{11, 1}}));
    // The later entry replaces the earlier one as a whole; the pieces of the first are not merged
    // in.
    EXPECT_TRUE(three->pieces.empty());
    EXPECT_EQ(levels.findLevel(4), nullptr);
}

TEST_F(DailyLevels, UnreadableFilesKeepWhatWasLoaded) {
    assets.add("data/levels.json", kLevelFile);
    levels.load("data/levels.json");
    struct Case {
        const char* text;  // null: no file
        const char* line;
    };
    for (const Case& c : std::vector<Case>{
             {nullptr, "Error ChallengeGameMode::LevelGameData::load: doc parse fail"},
             {"", "Error ChallengeGameMode::LevelGameData::load: doc parse fail"},
             {"[{\"id\": 1}", "Error ChallengeGameMode::LevelGameData::load: doc parse fail"},
             {"{\"id\": 1}", "Error ChallengeGameMode::LevelGameData::load: doc not is array"},
         }) {
        if (c.text)
            assets.add("data/bad.json", c.text);
        else
            assets.remove("data/bad.json");
        // A new capture for each case keeps the line of an earlier case from satisfying this one.
        testsupport::LogCapture log;
        levels.load("data/bad.json");
        EXPECT_TRUE(log.contains(c.line)) << (c.text ? c.text : "(none)");
        // A failed load must leave both earlier levels, 3 and 7, in place.
        EXPECT_EQ(levels.getLevels().size(), 2u);
    }
}

TEST_F(DailyLevels, SelectionFallsBackToTheSmallestId) {
    assets.add("data/levels.json", kLevelFile);
    levels.load("data/levels.json");
    struct Case {
        int select;
        int played;
    };
    // The file holds ids 3 and 7, so 0, 32 and -1 match nothing and fall back to 3.
    for (const Case& c : std::vector<Case>{{7, 7}, {3, 3}, {0, 3}, {32, 3}, {-1, 3}}) {
        ChallengeGameMode::SelectLevel = c.select;
        ASSERT_NE(levels.getSelectedData(), nullptr);
        EXPECT_EQ(levels.getSelectedData()->id, c.played) << c.select;
        // The fallback affects the level returned but does not write the selection back.
        EXPECT_EQ(ChallengeGameMode::SelectLevel, c.select);
    }
}

TEST_F(DailyLevels, NoLevelsSelectsNone) {
    // Nothing is loaded in this test, so there is not even a smallest id to fall back to; the
    // lists come back empty and the level null.
    ChallengeGameMode::SelectLevel = 5;
    EXPECT_EQ(levels.getSelectedData(), nullptr);
    EXPECT_TRUE(levels.getSelectedTarget().empty());
    EXPECT_TRUE(levels.getUnsortSelectedTarget().empty());
    EXPECT_TRUE(levels.getPieces().empty());
}

TEST_F(DailyLevels, TargetsByGemKind) {
    const std::vector<std::vector<int>> targets = {{3, 4}, {5, 2}, {3, 6}};
    // The kind is half the target's first number, rounded down: 3 gives 1 and 5 gives 2. Of two
    // targets for one kind the later wins, so kind 1 needs 6, not 4 + 6 = 10.
    EXPECT_EQ(Levels::getTarget(targets), (std::map<int, int>{{1, 6}, {2, 2}}));
    // Targets short of numbers read the missing ones as 0.
    EXPECT_EQ(Levels::getTarget({{7}, {}}), (std::map<int, int>{{3, 0}, {0, 0}}));

    assets.add("data/levels.json", R"([{"id": 1, "targets": [[3, 4], [5, 2], [3, 6], [9]], "pieces": [2, 4]}])");
    levels.load("data/levels.json");
    ChallengeGameMode::SelectLevel = 1;
    EXPECT_EQ(levels.getSelectedTarget(), (std::map<int, int>{{1, 6}, {2, 2}, {4, 0}}));
    // Unlike the map, this list keeps file order and repeats, so kind 1 appears twice, and [9]
    // without an amount becomes 0.
    EXPECT_EQ(levels.getUnsortSelectedTarget(),
              (std::vector<Levels::Target>{{1, 4}, {2, 2}, {1, 6}, {4, 0}}));
    EXPECT_EQ(levels.getPieces(), (std::vector<int>{2, 4}));
}

TEST_F(DailyLevels, PageCellsOutsideTheFileAreEmpty) {
    const Level level = readLevel(R"({"page": [[1, 3], [], [65]]})");
    EXPECT_EQ(level.pageAt(0, 1), 3);
    // Rows may differ in length, so a column is checked against its own row: row 0 has two cells
    // and row 1 none. Negative indices also read as an empty cell.
    EXPECT_EQ(level.pageAt(0, 2), 0);
    EXPECT_EQ(level.pageAt(1, 0), 0);
    EXPECT_EQ(level.pageAt(2, 0), 65);
    EXPECT_EQ(level.pageAt(9, 9), 0);
    EXPECT_EQ(level.pageAt(-1, 0), 0);
    EXPECT_EQ(level.pageAt(0, -1), 0);
    // Entries 1, 3 and 65 are the three blocks; the empty row adds none.
    EXPECT_EQ(Levels::getBlockCountFromPage(level.page, 0), 3);
}

TEST(DailyLevelPage, EntriesBecomeCellsOfTheGamesColour) {
    // A cell has bit 0 for occupied, the colour from bit 1, the gem kind from bit 5 and the chain
    // from bit 10. Entry 67 with colour 5 becomes 1 + 10 + 32 + 1024 = 1067. Entries of 0 or below
    // give cell 0 whatever the colour.
    struct Case {
        int entry;
        int colour;
        int cell;
    };
    for (const Case& c : std::vector<Case>{
             {67, 5, 1 | 5 << 1 | 1 << 5 | 1 << 10},  // chained block with gem kind 1
             {1, 5, 1 | 5 << 1},                      // plain block
             {65, 2, 1 | 2 << 1 | 1 << 10},           // chained plain block
             {9, 0, 1 | 4 << 5},                      // block with gem kind 4
             {127, 3, 1 | 3 << 1 | 31 << 5 | 1 << 10},
             {0, 5, 0},
             {-56, 5, 0},  // 200 in the file: an empty cell
             {-1, 5, 0},
         }) {
        EXPECT_EQ(Levels::pageCellId(static_cast<int8_t>(c.entry), c.colour), c.cell) << c.entry << " " << c.colour;
    }
}

TEST_F(DailyLevels, RulesThatCannotMeetTheirTargetAreLogged) {
    assets.add("data/levels.json", R"([{"id": 2, "targets": [[3, 5], [5, 1]],
        "newborns": [{"children": [{"id": 3, "total": 4}, {"id": 5, "total": 1}, {"id": 7, "total": 0}]}]}])");
    // The message is written during load(), so the capture has to exist before it.
    testsupport::LogCapture log;
    levels.load("data/levels.json");
    // Gem id 3 is kind 1, with 4 available for a target of 5. Kind 2 has 1 for a target of 1,
    // which is enough, and kind 3 has no target at all, so neither is reported.
    EXPECT_TRUE(log.contains("level 2 gem 1 total 4 below target 5"));
    EXPECT_FALSE(log.contains("gem 2 "));
    EXPECT_FALSE(log.contains("gem 3 "));
}
