/*
 * Pins the text forms that Tools writes with toString and reads back with praseString, and the
 * splitting rule beneath such texts. The writers end each piece with a comma, and the readers skip
 * the empty piece this leaves. The list, map and pair readers add to the container they are given,
 * so a caller who wants only the stored values must pass an empty one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Tools.h"
#include "orvelCore/core/Tools.h"

using Texts = std::vector<std::string>;

// The separators are a set of single characters, not one string: ",_" cuts "a_b,c" at both marks.
// With an empty set nothing is cut and "abc" comes back whole.
TEST(StoredTextForms, SplitDropsEmptyPieces) {
    struct Case {
        const char* text;
        const char* separators;
        Texts pieces;
    };
    for (const Case& c : std::vector<Case>{
             {",,1,,2,", ",", {"1", "2"}},
             {"", ",", {}},
             {",,,", ",", {}},
             {"a_b,c", ",_", {"a", "b", "c"}},
             {"abc", ",", {"abc"}},
             {"abc", "", {"abc"}},
         }) {
        EXPECT_EQ(Tools::split(c.text, c.separators), c.pieces) << c.text;
    }
    // The framework's split keeps them.
    EXPECT_EQ(kx::Tools::split(",,1,,2,", ","), (Texts{"", "", "1", "", "2", ""}));
}

TEST(StoredTextForms, IntListsRoundTrip) {
    EXPECT_EQ(Tools::toString(std::vector<int>{}), "");
    EXPECT_EQ(Tools::toString(std::vector<int>{1, -2, 3}), "1,-2,3,");
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    for (const Case& c : std::vector<Case>{
             {"1,2,3,", {9, 1, 2, 3}},  // appended after what was there
             {"", {9}},
             {"1,x,,3", {9, 1, 0, 3}},  // not a number: 0
             {"-7,", {9, -7}},
         }) {
        std::vector<int> out{9};
        Tools::praseString(c.text, out);
        EXPECT_EQ(out, c.values) << c.text;
    }
    std::vector<int> back;
    Tools::praseString(Tools::toString({5, 0, -1}), back);
    EXPECT_EQ(back, (std::vector<int>{5, 0, -1}));
}

TEST(StoredTextForms, MapsOfTexts) {
    const std::map<int, std::string> m{{2, "b"}, {1, "a"}};
    EXPECT_EQ(Tools::toString(m), "1_a,2_b,");
    // Key 1 is in the text and gets overwritten; key 7 is not and survives the read.
    std::map<int, std::string> out{{1, "old"}, {7, "kept"}};
    Tools::praseString("1_a,2_b,", out);
    EXPECT_EQ(out, (std::map<int, std::string>{{1, "a"}, {2, "b"}, {7, "kept"}}));
    // Pieces without their "_" part are skipped.
    std::map<int, std::string> partial;
    Tools::praseString("3,4_,_x,5_e", partial);
    EXPECT_EQ(partial, (std::map<int, std::string>{{5, "e"}}));
}

TEST(StoredTextForms, DateMaps) {
    Tools::DateMap dates;
    dates[126][11][20] = 1;
    dates[126][11][3] = 5;  // values are not written
    dates[125][0][1] = 1;
    EXPECT_EQ(Tools::toString(dates), "125_0_1,126_11_3,126_11_20,");
    Tools::DateMap back;
    // Reading gives each listed day the value 1, so the 5 set above does not survive the round
    // trip.
    Tools::praseString(Tools::toString(dates), back);
    EXPECT_EQ(back[126][11][3], 1);
    EXPECT_EQ(back[126][11].size(), 2u);
    EXPECT_EQ(back[125][0][1], 1);
    Tools::DateMap partial;
    // A date needs all three parts, so "1_2" and "6" are dropped.
    Tools::praseString("1_2,3_4_5,6", partial);
    EXPECT_EQ(partial, (Tools::DateMap{{3, {{4, {{5, 1}}}}}}));
}

TEST(StoredTextForms, PairsAndTexts) {
    std::vector<std::pair<int, int>> cells{{0, 0}};
    // "5" has no second number and is dropped, while "6_7_8" gives (6, 7) and loses its third
    // part.
    Tools::praseString("1_2,3_-4,5,,6_7_8", cells);
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {3, -4}, {6, 7}}));
    Texts texts{"x"};
    Tools::praseString(",a,,b c,", texts);
    EXPECT_EQ(texts, (Texts{"x", "a", "b c"}));
}
