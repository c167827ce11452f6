#include "lists/ListFixture.h"

#include <map>

#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIDefaultCreater.h"

namespace lists_test {

namespace {

// Parameter kinds: 1 text, 2 int32, 4 unsigned, 5 hundredths.
const std::map<int, std::vector<int16_t>> kKinds = {
    {kx::UIControlType_AniBox, {2, 2, 2, 4, 2, 2, 2, 2, 2}},
    {kx::UIControlType_CheckBox, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {kx::UIControlType_ListView, {2, 2, 2, 2, 2, 2, 5, 2, 2, 2, 2, 2, 2}},
    {kx::UIControlType_FlowLayoutPanel, {2, 2, 5, 5, 2, 2, 2}},
    {kx::UIControlType_ShrinkGroup, {2, 2, 1, 1, 2, 5, 1}},
    {kx::UIControlType_ClipBox, {5, 4, 2, 2, 1, 2}},
    {kx::UIControlType_RelativeBox, {2, 2, 2, 5}},
};

}  // namespace

Values listValues(int direction, double margin, int magnetic) {
    using V = Value;
    return {V::int32(0), V::int32(-1), V::int32(-1), V::int32(direction), V::int32(0),
            V::int32(2), V::hundredths(margin), V::int32(0), V::int32(magnetic), V::int32(0),
            V::int32(0), V::int32(0), V::int32(1)};
}

Values boxValues(int anchor) {
    using V = Value;
    return {V::int32(anchor), V::int32(-1), V::int32(-1), V::uint32(0), V::int32(0),
            V::int32(-1), V::int32(0), V::int32(0), V::int32(0)};
}

Values checkBoxValues(bool checked) {
    using V = Value;
    return {V::int32(0),  V::int32(-1), V::int32(-1), V::int32(checked ? 1 : 0), V::int32(-1),
            V::int32(-1), V::int32(1),  V::int32(0),  V::int32(0),              V::int32(1)};
}

ListTest::ListTest() : ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    _savedDesign = config->designSize;
    config->designSize = engine::Size(720, 1280);
    kx::registerUIDefaultCreater();
    for (int t = 0; t < kx::UIControlType_Count; ++t) {
        auto kinds = kKinds.find(t);
        _controls.types.push_back(
            {"type" + std::to_string(t), kinds == kKinds.end() ? std::vector<int16_t>{} : kinds->second});
    }
    datawriter::UIFormWriter::Element root;
    root.name = "f";
    root.values.fill(0);
    _forms.forms.push_back({"f", {root}});
    _controls.forms.push_back({"f", {{"f", -1, {}}}});
    scene = engine::Scene::create();
    harness.runScene(scene);
    ui->initUISystem(scene);
}

ListTest::~ListTest() {
    ui->clearSceneState();
    if (ui->isIgnoreScrollCheck()) ui->setIgnoreScrollCheck(false);
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = _savedDesign;
}

void ListTest::control(const std::string& name, int type, const engine::Rect& rect, const Values& values,
                       const std::string& parent, int z) {
    datawriter::UIFormWriter::Element e;
    e.name = name;
    e.parent = parent;
    e.values.fill(-1);
    e.values[kx::UIManager::ElementKind] = 0;
    e.values[kx::UIManager::LocalZOrder] = static_cast<int16_t>(z);
    e.values[kx::UIManager::StartHidden] = 0;
    e.values[kx::UIManager::RectX] = static_cast<int16_t>(rect.origin.x);
    e.values[kx::UIManager::RectY] = static_cast<int16_t>(rect.origin.y);
    e.values[kx::UIManager::RectWidth] = static_cast<int16_t>(rect.size.width);
    e.values[kx::UIManager::RectHeight] = static_cast<int16_t>(rect.size.height);
    e.values[kx::UIManager::ScaleXPercent] = 100;
    e.values[kx::UIManager::ScaleYPercent] = 100;
    e.values[kx::UIManager::ReadyLayout] = 0;
    _forms.forms.back().elements.push_back(e);
    _controls.forms.back().elements.push_back({name, static_cast<int16_t>(type), values});
}

void ListTest::load() {
    const auto formBytes = _forms.build();
    kx::InputStream f(formBytes.data(), formBytes.size());
    ASSERT_TRUE(ui->initUIData(f));
    const auto controlBytes = _controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    ASSERT_TRUE(ui->initUIControlData(c));
}

kx::UIBase* ListTest::build(const std::string& name) {
    kx::UIBase* built = ui->createFormByName(name, false);
    if (built) scene->addChild(built);
    return built;
}

}  // namespace lists_test
