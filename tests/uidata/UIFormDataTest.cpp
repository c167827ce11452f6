/*
 * Checks how a UIManager reads form data and answers from it. Loaded elements can be reached in
 * three ways: by numeric form and element position, by a name index that leads to those positions,
 * and through a tree linked by parent names. The helpers build records whose numbers tell their
 * own position, so a value read one place off shows up at once. Repeated names, parent cycles, a
 * very deep tree, cut data and negative counts then test where these views differ and what
 * survives a failed load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/BigEndianWriter.h"
#include "datawriter/UIFormWriter.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIManager.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

using datawriter::UIFormWriter;
using kx::UIManager;

namespace {

// Fills each value with 100 plus its position, so position 9 reads back as 109. Position 0 holds
// the kind, which has to be set after the loop or it would be overwritten with 100.
UIFormWriter::Element element(const std::string& name, const std::string& parent, int16_t kind = 0) {
    UIFormWriter::Element e;
    e.name = name;
    e.parent = parent;
    for (size_t i = 0; i < e.values.size(); ++i) e.values[i] = static_cast<int16_t>(100 + i);
    e.values[0] = kind;
    return e;
}

// Feeds the bytes through a stream that lives only for this call; the getters used afterwards
// depend on what the manager has stored itself.
bool load(UIManager& m, const std::vector<uint8_t>& bytes) {
    kx::InputStream s(bytes.data(), bytes.size());
    return m.initUIData(s);
}

// Lists the direct children in the container's own iteration order, which is what the order checks
// compare. The node must not be null.
std::vector<std::string> childNames(const kx::BlockTreeData* node) {
    std::vector<std::string> names;
    for (const auto& [name, child] : node->children) names.push_back(name);
    return names;
}

// A form "f": itself, two top-level elements, children under "or1" and one
// element whose parent is not in the form.
UIFormWriter sampleForm() {
    UIFormWriter w;
    w.aniFiles = {"ani_a", "ani_b"};
    // The tests do not query this list, but it lies between the animations and the forms in the
    // data, so misreading it would shift all that follows.
    w.nameList = {{{1, 2, 3}, "names"}};
    // bt10 alone has kind 3 and with it the longer record. The last element, inner, hangs under
    // bt2, and lost names a parent that no record has.
    w.forms.push_back({"f",
                       {element("f", ""), element("or1", ""), element("bt2", "or1"), element("bt10", "or1", 3),
                        element("tb1", ""), element("lost", "nowhere"), element("inner", "bt2")}});
    w.forms.push_back({"g", {element("g", ""), element("bt2", "")}});
    return w;
}

}  // namespace

TEST(UIFormData, LayoutValuesOfBothRecordLengths) {
    UIManager m;
    ASSERT_TRUE(load(m, sampleForm().build()));
    EXPECT_EQ(m.getFormCount(), 2);
    // Expected numbers are 100 plus the type, as element() wrote them: RectX is 9 and gives 109.
    // Types -1 and 25 lie outside the 25 possible values and give 0, whereas a third animation
    // that a short record lacks gives -1.
    struct Case {
        const char* element;
        int type;
        int expected;
    } cases[] = {
        {"or1", UIManager::LocalZOrder, 101},
        {"or1", UIManager::Ani2Frame, 121},
        {"or1", UIManager::Ani3File, -1},  // 22 values in the file
        {"or1", UIManager::Ani3Frame, -1},
        {"bt10", UIManager::ElementKind, 3},
        {"bt10", UIManager::Ani3File, 122},  // 25 values in the file
        {"bt10", UIManager::Ani3Frame, 124},
        {"tb1", UIManager::RectX, 109},  // the records after bt10 are read in step
        {"inner", UIManager::RectHeight, 112},
        {"f", UIManager::AniFile, 102},
        {"or1", 25, 0},
        {"or1", -1, 0},
        {"nobody", UIManager::RectX, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.getBlockDataByType("f", c.element, c.type), c.expected) << c.element << " " << c.type;
    EXPECT_EQ(m.getBlockDataByType("none", "or1", UIManager::RectX), 0);

    const UIManager::UIDataIndex& bt10 = m.getUIDataIndexByName("f", "bt10");
    EXPECT_EQ(bt10.formIndex, 0);
    // Positions count the form's own record as 0, so the fourth record has index 3.
    EXPECT_EQ(bt10.elementIndex, 3);
    EXPECT_EQ(bt10.parentName, "or1");
    EXPECT_EQ(m.getBlockDataByType(1, 1, UIManager::RectY), 110);
    // "f" holds 7 records and "g" holds 2, so elements 7 and 2 are the first past the end, as is
    // form 2.
    for (auto [form, elem] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 7}, {1, 2}})
        EXPECT_EQ(m.getBlockDataByType(form, elem, UIManager::RectY), 0) << form << " " << elem;

    const UIManager::UIDataIndex& none = m.getUIDataIndexByName("f", "none");
    EXPECT_EQ(none.formIndex, -1);
    EXPECT_EQ(none.elementIndex, -1);
    EXPECT_EQ(m.getBlockFatherName("f", "inner"), "bt2");
    EXPECT_EQ(m.getBlockFatherName("f", "none"), "");

    // The rectangle is assembled from positions 9 to 12 of the record. An unknown element gives a
    // default one.
    engine::Rect r = m.getBlockRect("f", "tb1");
    EXPECT_EQ(r.origin.x, 109);
    EXPECT_EQ(r.origin.y, 110);
    EXPECT_EQ(r.size.width, 111);
    EXPECT_EQ(r.size.height, 112);
    EXPECT_TRUE(m.getBlockRect("f", "none").equals(engine::Rect()));
}

TEST(UIFormData, AnimationListAndUnknownIds) {
    UIManager m;
    ASSERT_TRUE(load(m, sampleForm().build()));
    EXPECT_EQ(m.getAniFileNameByUIAniID(0), "ani_a");
    EXPECT_EQ(m.getAniFileNameByUIAniID(1), "ani_b");
    // Two names are loaded, so only 0 and 1 are valid; ids on either side get a fixed placeholder
    // name.
    EXPECT_EQ(m.getAniFileNameByUIAniID(-1), "unknownFile");
    EXPECT_EQ(m.getAniFileNameByUIAniID(2), "unknownFile");
}

TEST(UIFormData, TreeOrderedByNameWithoutTheFormRecordOrLostParents) {
    UIManager m;
    ASSERT_TRUE(load(m, sampleForm().build()));
    kx::BlockTreeData* root = m.getBlockTreeRoot("f");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "f");
    // Elements with an empty parent hang from the root. The record named like its form gets no
    // node and lost is left out, so or1 and tb1 remain.
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"or1", "tb1"}));
    kx::BlockTreeData* or1 = root->children.at("or1");
    // The names differ at the third character, where "1" sorts before "2", so bt10 comes first
    // although its number is larger.
    EXPECT_EQ(childNames(or1), (std::vector<std::string>{"bt10", "bt2"}));  // byte-wise order
    EXPECT_EQ(or1->children.at("bt2")->parentName, "or1");

    // Comparing pointers shows that the search hands out the tree's own nodes and not copies.
    EXPECT_EQ(m.getBlockTreeDataByName("f", "inner"), or1->children.at("bt2")->children.at("inner"));
    EXPECT_EQ(m.getBlockTreeDataByName("f", "bt10"), or1->children.at("bt10"));
    EXPECT_EQ(m.getBlockTreeDataByName("f", "lost"), nullptr);  // its parent is not in the form
    EXPECT_EQ(m.getBlockTreeDataByName("f", "f"), nullptr);     // the form record has no node
    EXPECT_EQ(m.getBlockTreeDataByName("nope", "or1"), nullptr);
    // Lookups stay inside their form.
    EXPECT_EQ(m.getBlockTreeDataByName("g", "bt2"), m.getBlockTreeRoot("g")->children.at("bt2"));
}

TEST(UIFormData, SearchFindsADirectChildBeforeADeeperNodeOfTheSameName) {
    UIFormWriter w;
    // "a/x" is deeper in an earlier branch than the top-level "x".
    w.forms.push_back({"f", {element("f", ""), element("a", ""), element("b", "a"), element("x", "")}});
    UIManager m;
    ASSERT_TRUE(load(m, w.build()));
    EXPECT_EQ(m.getBlockTreeDataByName("f", "x"), m.getBlockTreeRoot("f")->children.at("x"));
    // b is not a direct child of the root, so finding it takes the search down into a.
    EXPECT_EQ(m.getBlockTreeDataByName("f", "b"), m.getBlockTreeRoot("f")->children.at("a")->children.at("b"));
}

TEST(UIFormData, RepeatedNames) {
    UIFormWriter w;
    auto first = element("bt1", "");
    // The two bt1 records differ only in this value, 7 against 8, which reveals the one that a
    // lookup by name returns.
    first.values[1] = 7;
    auto second = element("bt1", "");
    second.values[1] = 8;
    w.forms.push_back({"f", {element("f", ""), first, second, element("", "")}});
    auto other = element("f", "");
    // A second form with the same name, at position 1. Its own "f" record clashes with the first
    // form's, while "only" is new to the index.
    w.forms.push_back({"f", {other, element("only", "")}});
    UIManager m;
    ASSERT_TRUE(load(m, w.build()));
    // The first record of a name keeps the index entry.
    EXPECT_EQ(m.getBlockDataByType("f", "bt1", UIManager::LocalZOrder), 7);
    EXPECT_EQ(m.getUIDataIndexByName("f", "f").formIndex, 0);
    EXPECT_EQ(m.getUIDataIndexByName("f", "only").formIndex, 1);  // a new name of the same form name
    EXPECT_EQ(m.getUIDataIndexByName("f", "").formIndex, -1);  // no entry for an empty name
    // The later form of a name holds the tree.
    EXPECT_EQ(childNames(m.getBlockTreeRoot("f")), (std::vector<std::string>{"only"}));
    // Both forms keep their place in the numeric table: form 1, element 1 is "only", whose value
    // is 100 + 1.
    EXPECT_EQ(m.getBlockDataByType(1, 1, UIManager::LocalZOrder), 101);
}

TEST(UIFormData, NodesInACycleOfParentsAreNeverReached) {
    UIFormWriter w;
    // a and b are each other's parent and s is its own. These parents do exist in the form, yet
    // following them never arrives at the root, so its children stay empty.
    w.forms.push_back({"f", {element("f", ""), element("a", "b"), element("b", "a"), element("s", "s")}});
    UIManager m;
    ASSERT_TRUE(load(m, w.build()));
    EXPECT_TRUE(m.getBlockTreeRoot("f")->children.empty());
    // z occurs in no record, so the lookup also has to come to an end for a name that is simply
    // absent.
    for (const char* name : {"a", "b", "s", "z"}) EXPECT_EQ(m.getBlockTreeDataByName("f", name), nullptr);
}

TEST(UIFormData, ADeepChainIsSearchedWithoutRecursion) {
    UIFormWriter w;
    UIFormWriter::Form form{"f", {element("f", "")}};
    std::string parent;
    // n0 has an empty parent and each later element hangs under the one before, which makes a tree
    // 20000 levels deep. A search with one nested call per level could run out of stack.
    for (int i = 0; i < 20000; ++i) {
        std::string name = "n" + std::to_string(i);
        form.elements.push_back(element(name, parent));
        parent = name;
    }
    w.forms.push_back(std::move(form));
    UIManager m;
    ASSERT_TRUE(load(m, w.build()));
    kx::BlockTreeData* last = m.getBlockTreeDataByName("f", "n19999");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->parentName, "n19998");
    // A name that is not there forces the search through the whole chain before it can give up.
    EXPECT_EQ(m.getBlockTreeDataByName("f", "absent"), nullptr);
}

TEST(UIFormData, TruncatedFilesKeepTheCompleteRecords) {
    const auto bytes = sampleForm().build();
    // Every cut length: no crash, a failure, and nothing half-read.
    for (size_t n = 0; n < bytes.size(); ++n) {
        UIManager m;
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_FALSE(load(m, cut)) << n;
        // Ani2Frame is position 21, the last of a record with 22 values. Finding it intact shows
        // that tb1 enters the index only after its record was read to the end.
        if (m.getUIDataIndexByName("f", "tb1").formIndex == 0) {
            EXPECT_EQ(m.getBlockDataByType("f", "tb1", UIManager::Ani2Frame), 121) << n;
        }
    }
    // Cut inside bt10's third animation: the elements before it are there.
    UIFormWriter w;
    w.forms.push_back({"f", {element("f", ""), element("or1", ""), element("bt10", "or1", 3)}});
    auto whole = w.build();
    // bt10 is the last record written, so dropping two bytes leaves it incomplete and touches
    // nothing before it.
    whole.resize(whole.size() - 2);
    UIManager m;
    EXPECT_FALSE(load(m, whole));
    EXPECT_EQ(m.getBlockDataByType("f", "or1", UIManager::RectX), 109);
    EXPECT_EQ(m.getUIDataIndexByName("f", "bt10").formIndex, -1);
    // The tree is built even though the load failed, and it holds only the elements whose records
    // were complete.
    EXPECT_NE(m.getBlockTreeDataByName("f", "or1"), nullptr);
    EXPECT_EQ(m.getBlockTreeDataByName("f", "bt10"), nullptr);
}

TEST(UIFormData, NegativeCountsReadNothing) {
    // The raw writer puts the counts in directly. A negative count reads no entries and the reader
    // goes on to the next field, so the form's name, which follows its element count, is still
    // found. Nothing is missing from the data, so the load succeeds.
    datawriter::BigEndianWriter w;
    w.writeJInt16(-3);  // animations
    w.writeJInt16(-1);  // name list
    w.writeJInt16(1);   // forms
    w.writeJInt16(-5);  // elements
    w.writeStringUTF8("f");
    UIManager m;
    kx::InputStream s(w.bytes().data(), w.size());
    EXPECT_TRUE(m.initUIData(s));
    EXPECT_TRUE(m.getUIAniFileList().empty());
    ASSERT_NE(m.getBlockTreeRoot("f"), nullptr);
    EXPECT_TRUE(m.getBlockTreeRoot("f")->children.empty());
}

TEST(UIFormData, AMissingFileIsLoggedAndKeepsTheTables) {
    testsupport::MemoryAssets assets;
    const auto bytes = sampleForm().build();
    assets.add("UI/uiform.bin", std::string(bytes.begin(), bytes.end()));
    UIManager m;
    m.initUIDataWithFile("UI/uiform.bin");
    // Stops the test if the first load did not work, as the checks after the failed load compare
    // with these values.
    ASSERT_EQ(m.getBlockDataByType("f", "or1", UIManager::RectX), 109);

    testsupport::LogCapture log;
    m.initUIDataWithFile("UI/missing.bin");
    EXPECT_TRUE(log.contains("LoadFile :UI/missing.bin Failed!"));
    // Neither the form values nor the animation list is cleared when the second file cannot be
    // opened.
    EXPECT_EQ(m.getBlockDataByType("f", "or1", UIManager::RectX), 109);
    EXPECT_EQ(m.getAniFileNameByUIAniID(0), "ani_a");
}
