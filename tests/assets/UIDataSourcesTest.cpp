// The form-layout and control-data sources: malformed ones are refused with
// their place, and the sample pack's files read back as their sources say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetc/AssetCompiler.h"
#include "support/SamplePack.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIManager.h"
#include "support/TempDir.h"

using assetc::AssetCompiler;
using rapidjson::Value;

namespace {

// Joins the compiler's messages, one to a line, and gives an empty text if there are none. The
// tests search it for an expected message and print it when they fail.
std::string errorsOf(const AssetCompiler& c) {
    std::string s;
    for (const std::string& e : c.errors()) s += e + "\n";
    return s;
}

// A valid list of 22 layout values. The first is the element's kind, here 0; the same list headed
// by 3 is refused below, since that kind takes 25.
const std::string k22 = "[0,0,-1,-1,-1,-1,0,0,0,1,2,3,4,0,0,100,100,0,0,-1,-1,-1]";

// Wraps element text in a source with a single form "f". The text goes in unchecked, so a case can
// hand over malformed elements. The first element has to be named "f" as well, or the source is
// refused.
std::string form(const std::string& elements) {
    return R"({"kind": "uiform", "output": "f.bin", "forms": [{"name": "f", "elements": [)" + elements + "]}]}";
}

// The same for control data, with a single type "T" whose six values are, in order, a text, an
// int32, an int16, an unsigned number, a float, and a parameter of kind 9 that stores nothing and
// is written as null.
std::string control(const std::string& elements) {
    return R"({"kind": "uicontrol", "output": "c.bin", "types": [{"name": "T", "kinds": [1, 2, 3, 4, 5, 9]}],
               "forms": [{"name": "f", "elements": [)" +
           elements + "]}]}";
}

}  // namespace

// Compiles each source alone and expects a refusal whose message contains the given words,
// including the index of the element or value where there is one.
TEST(UIDataSources, MalformedSourcesAreRefusedWithTheirPlace) {
    // The label for a failure, the source text, and a part of the expected message. A source may
    // break more than one rule: the one with 40000 also has just two values, and only the named
    // message is looked for.
    struct Case {
        const char* what;
        std::string content;
        std::string error;
    } cases[] = {
        {"too few layout values", form(R"({"name": "f", "values": [0, 1]})"), "has 22 layout values"},
        {"kind 3 with 22 values", form(R"({"name": "f", "values": [3,0,-1,-1,-1,-1,0,0,0,1,2,3,4,0,0,100,100,0,0,-1,-1,-1]})"),
         "has 25 layout values"},
        {"a value beyond int16", form(R"({"name": "f", "values": [0, 40000]})"), "values[1]: not an integer"},
        {"a first element that is not the form", form(R"({"name": "g", "values": )" + k22 + "}"),
         "carries the form's name"},
        {"a parent the form lacks",
         form(R"({"name": "f", "values": )" + k22 + R"(}, {"name": "a", "parent": "zz", "values": )" + k22 + "}"),
         "elements[1]: parent \"zz\""},
        {"a detached element whose parent is there",
         form(R"({"name": "f", "values": )" + k22 + R"(}, {"name": "a", "values": )" + k22 +
              R"(}, {"name": "b", "parent": "a", "detached": true, "values": )" + k22 + "}"),
         "elements[2]: a detached element names a parent the form lacks"},
        {"detached not a flag",
         form(R"({"name": "f", "values": )" + k22 + R"(}, {"name": "a", "parent": "zz", "detached": 1, "values": )" + k22 + "}"),
         "elements[1].detached: not true or false"},
        {"an unknown type name", control(R"({"name": "a", "type": "Nope"})"), "no control type \"Nope\""},
        {"a type index past the table", control(R"({"name": "a", "type": 1})"), "elements[0].type: not an integer"},
        {"more values than kinds", control(R"({"name": "a", "type": 0, "values": ["x", 1, 2, 3, 4.5, null, 7]})"),
         "more values than the 6"},
        {"a text for a number", control(R"({"name": "a", "type": 0, "values": ["x", "y"]})"),
         "values[1]: not an integer"},
        {"an int16 out of range", control(R"({"name": "a", "type": 0, "values": ["x", 1, 70000]})"),
         "values[2]: not an integer"},
        {"a bad colour", control(R"({"name": "a", "type": 0, "values": ["x", 1, 2, "0xGG"]})"),
         "values[3]: not an unsigned"},
        {"a value for a kind that stores none",
         control(R"({"name": "a", "type": 0, "values": ["x", 1, 2, 3, 4.5, 6]})"), "values[5]: a parameter of kind 9"},
        {"values without a type", control(R"({"name": "a", "values": ["x"]})"), "has no values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New directories for each case, so that no source or output of the case before is
        // compiled or found again.
        testsupport::TempDir src, out;
        ASSERT_TRUE(src.write("u.src.json", c.content));
        AssetCompiler compiler;
        EXPECT_FALSE(compiler.compile(src.path(), out.path()));
        EXPECT_NE(errorsOf(compiler).find(c.error), std::string::npos) << errorsOf(compiler);
    }
}

// Takes one control from source to bytes and back through the reader, with values that tell the
// kinds apart.
TEST(UIDataSources, ValuesOfEveryKindAreWrittenAsTheReaderTakesThem) {
    testsupport::TempDir src, out;
    ASSERT_TRUE(src.write(
        "u.src.json",
        control(R"({"name": "f"}, {"name": "a", "type": "T", "values": ["ok", -70000, -3, "0xFF0000FF", 2.5, null]})")));
    AssetCompiler compiler;
    ASSERT_TRUE(compiler.compile(src.path(), out.path())) << errorsOf(compiler);
    const std::string bytes = out.read("c.bin");
    // The stream reads from the string's buffer, so the string is a named variable that lives as
    // long as the stream.
    kx::InputStream s(bytes.data(), bytes.size());
    // A manager of its own, so that the forms of the shared one are neither seen nor changed.
    kx::UIManager m;
    ASSERT_TRUE(m.initUIControlData(s));
    const kx::UISourceControlData& a = m.getUISourceControlData("f", "a");
    // Six values were given but only five are stored: the null of kind 9 leaves no index.
    ASSERT_EQ(a.dataIndices.size(), 5u);
    EXPECT_EQ(m.getControlStringDataByFindIndex(a.dataIndices[0]), "ok");
    // An index only has meaning with the getter of its value's kind. -70000 does not fit into 16
    // bits, so it shows that this kind is stored in full width, while the int16 after it comes
    // back through the same getter.
    EXPECT_EQ(m.getControlIntDataByFindIndex(a.dataIndices[1]), -70000);
    EXPECT_EQ(m.getControlIntDataByFindIndex(a.dataIndices[2]), -3);
    // This number is above the largest int32, so it comes back right only through the unsigned
    // kind.
    EXPECT_EQ(m.getControlUIntDataByFindIndex(a.dataIndices[3]), 0xFF0000FFu);
    EXPECT_FLOAT_EQ(m.getControlFloatDataByFindIndex(a.dataIndices[4]), 2.5f);
    // An element without a type is still listed, with -1 in place of a type index.
    EXPECT_EQ(m.getUISourceControlData("f", "f").controlType, -1);
}

// Walks the JSON sources beside the compiled files and compares them entry by entry, first the
// layouts, then the controls.
TEST(UIDataSources, ThePackHoldsTheSourcesFormsAndControls) {
    const testsupport::SamplePack& pack = testsupport::SamplePack::get();
    ASSERT_TRUE(pack.compiled);
    testsupport::AssetRootScope root(pack.dir);
    kx::UIManager m;
    m.initUIDataWithFile("UI/uiform.bin");
    m.initUIControlDataWithFile("UI/uicontrol.bin");

    auto forms = testsupport::SamplePack::source("UI/uiform.src.json");
    ASSERT_TRUE(forms);
    // Layout values are fetched by position and not by name, so f and e count along with the
    // source. The compiled file has to keep the order of forms and elements, detached ones
    // included.
    int f = 0;
    for (const Value& formSource : (*forms)["forms"].GetArray()) {
        const std::string name = formSource["name"].GetString();
        ASSERT_NE(m.getBlockTreeRoot(name), nullptr) << name;
        int e = 0;
        for (const Value& element : formSource["elements"].GetArray()) {
            const std::string elementName = element["name"].GetString();
            const auto& values = element["values"];
            for (rapidjson::SizeType k = 0; k < values.Size(); ++k) {
                EXPECT_EQ(m.getBlockDataByType(f, e, static_cast<int>(k)), values[k].GetInt()) << name << "/" << elementName;
            }
            // A detached element is read but has no place in the tree.
            const bool detached = element.HasMember("detached") && element["detached"].GetBool();
            // Element 0 is the form itself, the root already checked above, so the search by name
            // starts at the next one.
            if (e > 0) {
                EXPECT_EQ(m.getBlockTreeDataByName(name, elementName) != nullptr, !detached) << name << "/" << elementName;
            }
            ++e;
        }
        ++f;
    }

    auto controls = testsupport::SamplePack::source("UI/uicontrol.src.json");
    ASSERT_TRUE(controls);
    const auto& types = (*controls)["types"];
    ASSERT_EQ(m.getUIControlTypes().size(), types.Size());
    EXPECT_EQ(m.getUIControlTypes()[4].name, "UIProgressBar");  // the position is the creators' index
    EXPECT_EQ(m.getUIControlTypes()[23].name, "UIDynamicCheckBoxGroup");
    for (const Value& formSource : (*controls)["forms"].GetArray()) {
        const std::string name = formSource["name"].GetString();
        for (const Value& element : formSource["elements"].GetArray()) {
            const kx::UISourceControlData& d = m.getUISourceControlData(name, element["name"].GetString());
            // Without a type there are no values to compare either, so the element is finished
            // here.
            if (!element.HasMember("type")) {
                EXPECT_EQ(d.controlType, -1);
                continue;
            }
            // This has to stop the test, because -1 turned into size_t would index far beyond the
            // type table.
            ASSERT_GE(d.controlType, 0) << element["name"].GetString();
            EXPECT_EQ(m.getUIControlTypes()[static_cast<size_t>(d.controlType)].name,
                      std::string(element["type"].GetString()));
            // The counts agree as long as no value is a null for a kind that stores nothing; such
            // a value would make the source's list longer, as with the 6 and 5 above.
            EXPECT_EQ(d.dataIndices.size(), element["values"].Size());
        }
    }
}
