/*
 * Checks how a UIManager reads control data: UIControlWriter turns forms into bytes, the manager
 * loads them, and the getters are queried. A control record holds its type and a list of indices,
 * and each index leads into a pool of distinct integers, unsigned integers, floats or texts. One
 * shared sample repeats values between controls and forms so that the sharing shows. Other inputs
 * repeat an element, break a record, cut the data short or name a file that is not there, and the
 * tests then check what can still be looked up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/BigEndianWriter.h"
#include "datawriter/UIControlWriter.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIManager.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

using datawriter::UIControlWriter;
using Value = datawriter::UIControlWriter::Value;
using kx::UIManager;

namespace {

// Returns whether the whole buffer was read. The stream ends with this call and the buffer is
// often a temporary, so whatever the getters answer later has to come from the manager's own
// copies.
bool load(UIManager& m, const std::vector<uint8_t>& bytes) {
    kx::InputStream s(bytes.data(), bytes.size());
    return m.initUIControlData(s);
}

// Type 0 takes one value of each kind, with an unknown kind (9) before the
// last position; type 1 takes a text and a number.
UIControlWriter sampleControls() {
    UIControlWriter w;
    // A type's position in this table is the number its controls refer to: 0 is "all", 1 is
    // "button".
    w.types = {{"all", {1, 2, 3, 4, 5, 6, 9, 2}}, {"button", {1, 2}}};
    // The element named after the form has type -1, so it carries no control. bt2 gives one value
    // although "button" lists two kinds.
    w.forms.push_back({"f",
                       {{"f", -1, {}},
                        {"all", 0,
                         {Value::string("OK"), Value::int32(70000), Value::int16(-5), Value::uint32(0xFF102030u),
                          Value::hundredths(2.5), Value::int16(7, 6), Value::none(9), Value::int32(-5)}},
                        {"bt1", 1, {Value::string("OK"), Value::int32(7)}},
                        {"bt2", 1, {Value::string("Cancel")}}}});
    // bt1 and -5 both occur in "f" as well: element names are separate for each form, while the
    // value pools are not.
    w.forms.push_back({"g", {{"bt1", 1, {Value::string("empty"), Value::int32(-5)}}}});
    // Both -1 and -3 stand for no control, which leaves this form without an entry.
    w.forms.push_back({"bare", {{"a", -1, {}}, {"b", -3, {}}}});
    return w;
}

}  // namespace

TEST(UIControlData, ValuesOfEveryKindThroughTheirPools) {
    UIManager m;
    ASSERT_TRUE(load(m, sampleControls().build()));
    const kx::UISourceControlData& all = m.getUISourceControlData("f", "all");
    EXPECT_EQ(all.controlType, 0);
    // The unknown kind records no index: seven indices for eight positions.
    ASSERT_EQ(all.dataIndices.size(), 7u);
    const auto& i = all.dataIndices;
    EXPECT_EQ(m.getControlStringDataByFindIndex(i[0]), "OK");
    // Kinds 2, 3 and 6 all feed the integer pool in reading order: 70000 gets index 0, -5 gets 1
    // and 7 gets 2. The closing -5 is found at 1 and adds nothing.
    EXPECT_EQ(m.getControlIntDataByFindIndex(i[1]), 70000);
    EXPECT_EQ(m.getControlIntDataByFindIndex(i[2]), -5);
    EXPECT_EQ(m.getControlUIntDataByFindIndex(i[3]), 0xFF102030u);
    EXPECT_FLOAT_EQ(m.getControlFloatDataByFindIndex(i[4]), 2.5f);
    EXPECT_EQ(m.getControlIntDataByFindIndex(i[5]), 7);
    // The last parameter moved up to position 6; -5 of kind 2 shares the
    // index of -5 of kind 3.
    EXPECT_EQ(i[6], i[2]);
    // First values of each pool get index 0.
    EXPECT_EQ(i[0], 0);
    EXPECT_EQ(i[1], 0);
    EXPECT_EQ(i[3], 0);
    EXPECT_EQ(i[4], 0);
    EXPECT_EQ(m.getUIControlTypes().size(), 2u);
    EXPECT_EQ(m.getUIControlTypes()[1].name, "button");
}

TEST(UIControlData, EqualValuesShareOneIndexAcrossFormsAndControls) {
    UIManager m;
    ASSERT_TRUE(load(m, sampleControls().build()));
    const auto& all = m.getUISourceControlData("f", "all").dataIndices;
    const auto& bt1 = m.getUISourceControlData("f", "bt1").dataIndices;
    const auto& bt2 = m.getUISourceControlData("f", "bt2").dataIndices;
    const auto& g = m.getUISourceControlData("g", "bt1").dataIndices;
    ASSERT_EQ(bt1.size(), 2u);
    ASSERT_EQ(bt2.size(), 1u);  // fewer values than kinds is allowed
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(bt1[0], all[0]);                                 // "OK"
    EXPECT_EQ(bt1[1], all[5]);                                 // 7 (kind 2) and 7 (kind 6)
    EXPECT_EQ(g[1], all[2]);                                   // -5 across forms
    EXPECT_EQ(bt2[0], 1);                                      // "Cancel", the second text
    EXPECT_EQ(m.getControlStringDataByFindIndex(g[0]), "empty");  // the pool keeps the text as it is
    EXPECT_EQ(m.getUISourceControlData("g", "bt1").controlType, 1);
}

TEST(UIControlData, DefaultsForWhatIsNotThere) {
    UIManager m;
    ASSERT_TRUE(load(m, sampleControls().build()));
    // A form whose elements all lack a control has no entry.
    EXPECT_EQ(m.getFormControlDatas("bare"), nullptr);
    ASSERT_NE(m.getFormControlDatas("f"), nullptr);
    EXPECT_EQ(m.getFormControlDatas("f")->count("f"), 0u);
    // Four ways to miss: an element without a control, an unknown element, an unknown form and a
    // form without any control. The first entry spells out std::pair so that the bare braces after
    // it get their type.
    for (auto [form, element] : {std::pair{"f", "f"}, {"f", "none"}, {"none", "bt1"}, {"bare", "a"}}) {
        const kx::UISourceControlData& d = m.getUISourceControlData(form, element);
        EXPECT_EQ(d.controlType, -1) << form << "/" << element;
        EXPECT_TRUE(d.dataIndices.empty());
    }
    // The integer and text pools of the sample hold three values each, so 3 is the first index
    // past their end; the unsigned and float pools hold one each.
    for (int index : {-1, 3, 1000}) {
        EXPECT_EQ(m.getControlIntDataByFindIndex(index), 0) << index;
        EXPECT_EQ(m.getControlUIntDataByFindIndex(index), 0u);
        EXPECT_EQ(m.getControlFloatDataByFindIndex(index), 0.0f);
        EXPECT_EQ(m.getControlStringDataByFindIndex(index), "");
    }
}

TEST(UIControlData, ALaterRecordOfAnElementReplacesTheEarlier) {
    UIControlWriter w;
    w.types = {{"t", {2}}, {"u", {1}}};
    // Three records share one name. The second replaces type and indices together, which leaves
    // one index and not two. The third has type -1 and neither replaces nor erases it.
    w.forms.push_back({"f", {{"bt1", 0, {Value::int32(1)}}, {"bt1", 1, {Value::string("x")}}, {"bt1", -1, {}}}});
    UIManager m;
    ASSERT_TRUE(load(m, w.build()));
    const kx::UISourceControlData& d = m.getUISourceControlData("f", "bt1");
    EXPECT_EQ(d.controlType, 1);
    ASSERT_EQ(d.dataIndices.size(), 1u);
    EXPECT_EQ(m.getControlStringDataByFindIndex(d.dataIndices[0]), "x");
}

// Two types exist, so 2 is the first index past the table, and "t" lists a single kind, so a
// second value is one too many. Either record makes the load fail, while the element read before
// it is kept.
TEST(UIControlData, RecordsOutsideTheirTypeEndTheRead) {
    struct Case {
        const char* what;
        UIControlWriter::Element bad;
    } cases[] = {
        {"type index past the table", {"bad", 2, {Value::int32(1)}}},
        {"more values than kinds", {"bad", 0, {Value::int32(1), Value::int32(2)}}},
    };
    for (const Case& c : cases) {
        UIControlWriter w;
        w.types = {{"t", {2}}, {"u", {1}}};
        // The bad record stands between two valid ones and ahead of a second form, so the checks
        // can separate what was stored before it from what is no longer read after it.
        w.forms.push_back({"f", {{"ok", 0, {Value::int32(4)}}, c.bad, {"after", 1, {Value::string("x")}}}});
        w.forms.push_back({"g", {{"later", 0, {Value::int32(5)}}}});
        UIManager m;
        EXPECT_FALSE(load(m, w.build())) << c.what;
        EXPECT_EQ(m.getUISourceControlData("f", "ok").controlType, 0) << c.what;
        for (auto [form, element] : {std::pair{"f", "bad"}, {"f", "after"}, {"g", "later"}})
            EXPECT_EQ(m.getUISourceControlData(form, element).controlType, -1) << c.what << " " << element;
    }
}

TEST(UIControlData, TruncatedFilesKeepOnlyWholeDefinitions) {
    const auto bytes = sampleControls().build();
    // Covers each length from zero to one byte short of the whole; the full size is left out
    // because that load succeeds.
    for (size_t n = 0; n < bytes.size(); ++n) {
        UIManager m;
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_FALSE(load(m, cut)) << n;
        const kx::UISourceControlData& all = m.getUISourceControlData("f", "all");
        // An element is present with its complete list or not at all. An empty list means the cut
        // came before the record was finished; a partly filled one would fail here.
        EXPECT_TRUE(all.dataIndices.empty() || all.dataIndices.size() == 7u) << n;
        const kx::UISourceControlData& bt1 = m.getUISourceControlData("f", "bt1");
        EXPECT_TRUE(bt1.dataIndices.empty() || bt1.dataIndices.size() == 2u) << n;
    }
}

TEST(UIControlData, AMissingFileIsLoggedAndLeavesNoForm) {
    testsupport::MemoryAssets assets;
    testsupport::LogCapture log;
    UIManager m;
    // Nothing has been added to the assets yet, so this load cannot find its file.
    m.initUIControlDataWithFile("UI/uicontrol.bin");
    EXPECT_TRUE(log.contains("LoadFile :UI/uicontrol.bin Failed!"));
    EXPECT_EQ(m.getFormControlDatas("f"), nullptr);

    const auto bytes = sampleControls().build();
    assets.add("UI/uicontrol.bin", std::string(bytes.begin(), bytes.end()));
    m.initUIControlDataWithFile("UI/uicontrol.bin");
    // The earlier failure does not stop the same manager from loading the file once it exists.
    EXPECT_EQ(m.getUISourceControlData("f", "bt1").controlType, 1);
    log.clear();
    m.initUIControlDataWithFile("UI/gone.bin");
    EXPECT_TRUE(log.contains("LoadFile :UI/gone.bin Failed!"));
    // A failed load leaves the controls of the previous one in place.
    EXPECT_EQ(m.getUISourceControlData("f", "bt1").controlType, 1);
}
