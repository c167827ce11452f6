/*
 * Checks how uiData turns a JSON shape file into its table of cells by type, and what it does with
 * damaged input. An element holds the type, the cell count and then two numbers per cell: the
 * column, and the row, which is stored negated. A test puts the text into the in-memory assets,
 * loads it and looks the shapes up by type. A list too short for its count is skipped, whereas in
 * the current format an element that is not a list of whole numbers ends the reading and keeps the
 * shapes before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/LogCapture.h"
#include "userdata/StoredRecordsFixture.h"

namespace {

using Cell = std::pair<int, int>;  // row, col

// Reduces the cells to row and column pairs, which can be compared as a list; the offsets are
// checked separately.
std::vector<Cell> cellsOf(const std::vector<RowColData>& shape) {
    std::vector<Cell> cells;
    for (const RowColData& c : shape) cells.emplace_back(c.row, c.col);
    return cells;
}

class ShapeTable : public userdata_test::StoredRecords {
protected:
    // A local object apart from the uiData singleton, so the shapes loaded here end with the test.
    uiData data;
};

}  // namespace

TEST_F(ShapeTable, CellsAndCentringOffsets) {
    struct Case {
        const char* element;
        int type;
        std::vector<Cell> cells;
        // xOffset is minus the middle of the column range and yOffset the middle of the stored row
        // range, with 0 counted into both ranges. For [7,1,2,3] the cell is row -3, column 2:
        // columns 0 to 2 give -1, rows -3 to 0 give -1.5. Each cell of a shape carries the same
        // two offsets.
        float xOffset, yOffset;
    };
    for (const Case& c : std::vector<Case>{
             {"[3,2,1,0,2,0]", 3, {{0, 1}, {0, 2}}, -1.0f, 0.0f},  // 0 counts as the smallest column
             {"[7,1,2,3]", 7, {{-3, 2}}, -1.0f, -1.5f},
             {"[5,2,-1,-1,-2,-3]", 5, {{1, -1}, {3, -2}}, 1.0f, 1.5f},
             {"[1,3,0,0,0,1,0,2]", 1, {{0, 0}, {-1, 0}, {-2, 0}}, 0.0f, -1.0f},
             {"[2,1,0,0]", 2, {{0, 0}}, 0.0f, 0.0f},
             {"[9,0]", 9, {}, 0.0f, 0.0f},
             {"[4,1,0,0,99]", 4, {{0, 0}}, 0.0f, 0.0f},  // numbers after the cells are ignored
         }) {
        assets.add("data/puz.json", std::string("[") + c.element + "]");
        // Empties the table so that hasShape can be true only through this load.
        data.shapes.clear();
        ASSERT_TRUE(data.loadJewelsData()) << c.element;
        ASSERT_TRUE(data.hasShape(c.type)) << c.element;
        const std::vector<RowColData>& shape = data.getShape(c.type);
        EXPECT_EQ(cellsOf(shape), c.cells) << c.element;
        for (const RowColData& cell : shape) {
            EXPECT_FLOAT_EQ(cell.xOffset, c.xOffset) << c.element;
            EXPECT_FLOAT_EQ(cell.yOffset, c.yOffset) << c.element;
        }
    }
}

// An element needs two numbers per cell after its type and count: [8,2,0,0,1] has three where four
// are needed. A missing or negative count is refused as well, and doubling the count 2147483647
// would overflow an int. The type 2 element is long enough, but its row -2147483648 cannot be
// negated within an int. Seven of the nine elements are left out, and one log line reports them
// together.
TEST_F(ShapeTable, ElementsTooShortForTheirCountAreSkipped) {
    // Type 4 is good first; the later, short type-4 element must neither be
    // read past its end nor wipe the good one.
    assets.add("data/puz.json",
               "[[4,1,0,0],[4,3,1,1],[8,2,0,0,1],[6],[],[5,-1],[3,2,1,0,2,0],"
               "[2,1,0,-2147483648],[1,2147483647,0,0]]");
    testsupport::LogCapture log;
    ASSERT_TRUE(data.loadJewelsData());
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "data file data/puz.json is damaged: 7 elements are not shapes (fewer numbers than "
                               "their cell count)"});
    EXPECT_EQ(cellsOf(data.getShape(4)), (std::vector<Cell>{{0, 0}}));
    EXPECT_EQ(cellsOf(data.getShape(3)), (std::vector<Cell>{{0, 1}, {0, 2}}));
    for (int skipped : {8, 6, 5, 2, 1}) EXPECT_FALSE(data.hasShape(skipped)) << skipped;
    EXPECT_EQ(data.shapes.size(), 2u);
}

TEST_F(ShapeTable, LaterElementOfATypeReplacesTheEarlier) {
    assets.add("data/puz.json", "[[2,1,0,0],[2,2,5,5,6,5]]");
    ASSERT_TRUE(data.loadJewelsData());
    // The second element replaces the cell list as a whole; the cell (0, 0) of the first is gone,
    // not joined by the new ones.
    EXPECT_EQ(cellsOf(data.getShape(2)), (std::vector<Cell>{{-5, 5}, {-5, 6}}));
}

TEST_F(ShapeTable, LookupOfAnUnknownTypeAddsNothing) {
    assets.add("data/puz.json", "[[2,1,0,0]]");
    ASSERT_TRUE(data.loadJewelsData());
    // An unknown type gives an empty list, and the lookup must not insert an entry, or hasShape
    // would turn true afterwards.
    EXPECT_TRUE(data.getShape(42).empty());
    EXPECT_FALSE(data.hasShape(42));
    EXPECT_EQ(data.shapes.size(), 1u);
}

// A file that is there but damaged is logged once, naming the file and what was wrong.
TEST_F(ShapeTable, UnreadableFiles) {
    struct Case {
        const char* text;  // null: no file
        bool loaded;
        size_t shapes;
        const char* line;  // a part of the one line logged; null: nothing logged
    };
    // A missing file fails silently, while an empty array is a valid file without shapes. The
    // unclosed text is ten characters long, so its error is reported at byte 10, the end. Element
    // numbers count from 0, so element 1 is the second.
    for (const Case& c : std::vector<Case>{
             {nullptr, false, 0, nullptr},
             {"", false, 0, "is empty"},
             {"[[1,1,0,0]", false, 0, "JSON error at byte 10"},
             {"{\"a\":[1,1,0,0]}", false, 0, "its top level is not an array"},
             {"7", false, 0, "its top level is not an array"},
             {"[]", true, 0, nullptr},
             {"[[1,1,0,0],\"x\",[2,1,0,0]]", true, 1, "element 1 is not a list of whole numbers"},  // reading stops at "x"
             {"[[1,1,0,0],[2,1,0.5,0]]", true, 1, "element 1 is not a list of whole numbers"}}) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        if (c.text)
            assets.add("data/puz.json", c.text);
        else
            assets.remove("data/puz.json");
        data.shapes.clear();
        // A new capture for each case, so the count below covers this load only.
        testsupport::LogCapture log;
        EXPECT_EQ(data.loadJewelsData(), c.loaded);
        EXPECT_EQ(data.shapes.size(), c.shapes);
        const auto lines = log.lines();
        // Stops the test on a mismatch, because lines[0] is read next.
        ASSERT_EQ(lines.size(), c.line ? 1u : 0u);
        if (c.line) {
            // rfind with start position 0 can match only at the beginning, so this checks the
            // prefix of the line.
            EXPECT_EQ(lines[0].rfind("data file data/puz.json is damaged: ", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        }
    }
}

TEST_F(ShapeTable, OlderFileSkipsItsFirstElement) {
    // The version object in front is passed over, and unlike in loadJewelsData the "x" in the
    // middle does not end the reading: type 7 behind it is still loaded.
    assets.add("data/ModesRowCol.json", "[{\"version\":1},[3,2,1,0,2,0],\"x\",[7,1,2,3]]");
    ASSERT_TRUE(data.loadJewelsDataOld());
    EXPECT_EQ(data.shapes.size(), 2u);
    EXPECT_FLOAT_EQ(data.getShape(7).at(0).yOffset, -1.5f);
    assets.remove("data/ModesRowCol.json");
    EXPECT_FALSE(data.loadJewelsDataOld());
}
