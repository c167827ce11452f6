// Form layouts, control definitions and tutorials: element trees with a
// record of the kind that carries three more values, parents named before and
// after their children, every parameter kind, and damaged copies; and both
// form files together, from the pack and from these fixtures.
#include <string>
#include <vector>

#include "SeedFixture.h"
#include "datawriter/TeachDataWriter.h"
#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"

namespace fuzzseeds {
namespace {

std::string formLayouts() {
    datawriter::UIFormWriter w;
    w.aniFiles = {"ui/a.ani", "", "ui/b.spine"};
    w.nameList = {{{1, 2, 3}, "list"}, {{}, ""}};
    datawriter::UIFormWriter::Element form{"cover", "", {}}, panel{"panel", "cover", {}}, button{"bt1", "panel", {}},
        loose{"a", "missing", {}}, early{"b", "c", {}}, late{"c", "", {}};
    panel.values[0] = 3;  // carries values 22 to 24
    for (int i = 1; i < 25; ++i) panel.values[i] = static_cast<int16_t>(i * 10);
    button.values = {1, 10, 20, 64, 32, -1, 0, 2};
    w.forms = {{"cover", {form, panel, button, loose}}, {"a", {{"a", "", {}}, early, late}}, {"", {}}};
    return bytesOf(w.build());
}

const SeedFixture uiFormTrees("uiform-trees", formLayouts);
const SeedFixture uiFormCut("uiform-cut", [] { return firstHalf(formLayouts()); });

std::string controlDefinitions() {
    using Value = datawriter::UIControlWriter::Value;
    datawriter::UIControlWriter w;
    w.types = {{"label", {1, 2, 3}}, {"every", {1, 2, 3, 4, 5, 6, 0, 9}}, {"none", {}}};
    w.forms = {{"cover",
                {{"cover", -1, {}},
                 {"bt1", 1,
                  {Value::string("text"), Value::int32(-5), Value::int16(7), Value::uint32(0xff00ff80u),
                   Value::hundredths(1.25), Value::int16(3, 6), Value::none(0), Value::none(9)}},
                 {"b", 0, {Value::string(""), Value::int32(1)}},
                 {"a", 2, {}},
                 {"c", 7, {Value::int32(2)}}}},
               {"a", {{"a", 0, {Value::string("x"), Value::int32(0), Value::int16(-1)}}}}};
    return bytesOf(w.build());
}

const SeedFixture uiControlKinds("uicontrol-kinds", controlDefinitions);
const SeedFixture uiControlCut("uicontrol-cut", [] { return firstHalf(controlDefinitions()); });

std::string tutorials() {
    using W = datawriter::TeachDataWriter;
    W w;
    w.types = {{"tap", {1, 2, 3}}, {"every", {1, 2, 3, 4, 5, 6, 7, 8, 0}}, {"empty", {}}};
    W::Step tap{0, {5, std::string("finger"), W::Rect{1, 2, 30, 40}}, -1};
    W::Step every{1,
                  {-3, std::string("t"), W::Rect{0, 0, 0, 0}, 0.5, std::pair{2, 3}, 9, W::Point{1.5, -2.25}, 4, 0},
                  -1};
    W::Step fewer{1, {1, std::string("short")}, 2};
    W::Step unknownType{7, {1}, -1};
    w.teaches = {{tap, every}, {}, {fewer, unknownType, {2, {}, -1}}};
    return bytesOf(w.build());
}

const SeedFixture teachDataKinds("teachdata-kinds", tutorials);
const SeedFixture teachDataCut("teachdata-cut", [] { return firstHalf(tutorials()); });

// The form building target reads a big-endian 16-bit length, that many bytes
// of "UI/uiform.bin", and the rest as "UI/uicontrol.bin".
std::string bothFiles(const std::string& forms, const std::string& controls) {
    const char length[2] = {static_cast<char>(forms.size() >> 8), static_cast<char>(forms.size() & 0xFF)};
    return std::string(length, 2) + forms + controls;
}

const SeedFixture formsOfThePack("forms-and-controls-pack", [](const SeedPack& pack) {
    return bothFiles(pack.file("UI/uiform.bin"), pack.file("UI/uicontrol.bin"));
});
const SeedFixture formsOfTheFixtures("forms-and-controls-kinds",
                                     [] { return bothFiles(formLayouts(), controlDefinitions()); });

}  // namespace
}  // namespace fuzzseeds
