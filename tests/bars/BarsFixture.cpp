/*
 * Builds a single progress bar or slider from parameter values for the tests, by way of the binary
 * form and control data that UIManager reads. The constructor sets up images, sprite frames, a
 * small animation and the control creators, and has to be done before build() is called. build()
 * writes a form with one control into memory, loads it into the shared UIManager and returns what
 * the creator for that type makes. The parameter structs supply the values, whose order must match
 * the kinds declared for the type. Frames, animation caches and scene classes live in shared
 * objects, so the destructor clears them.
 */
#include "bars/BarsFixture.h"

#include "aniplayers/AniPlayerFixture.h"
#include "datawriter/SceneConfigWriter.h"
#include "datawriter/SkeletonActionWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "support/PngWriter.h"

namespace bars_test {

namespace {

using Writer = datawriter::UIControlWriter;

// A one-colour PNG as a string, the form in which the assets take file contents. It is built from
// a pair of iterators because the bytes can contain zeros.
std::string png(int width, int height, testsupport::Rgba colour) {
    const auto bytes = testsupport::encodePng(testsupport::solidPixels(width, height, colour), width, height);
    return std::string(bytes.begin(), bytes.end());
}

// The parameter kinds of the sample pack's types 4 and 11.
Writer::Type progressBarType() { return {"UIProgressBar", {2, 2, 2, 1, 2, 4, 2, 2, 2, 2, 1, 4, 2, 2, 2, 5, 5, 2}}; }
// Nine kinds, matched by position with SliderParameters::values(): 1 is a text, 2 an int32 and 4
// an unsigned number. A change to one list needs the same change in the other.
Writer::Type sliderType() { return {"UISlider", {2, 2, 2, 1, 4, 1, 1, 2, 2}}; }

}  // namespace

// Eighteen values in the order of progressBarType()'s kinds, as nothing but the position ties a
// value to its parameter. The two of kind 5 have no field here and are always zero.
std::vector<ControlValue> BarParameters::values() const {
    return {ControlValue::int32(anchorType), ControlValue::int32(enterAction), ControlValue::int32(outAction),
            ControlValue::string(image),     ControlValue::int32(percent),     ControlValue::uint32(colour),
            ControlValue::int32(direction),  ControlValue::int32(x),           ControlValue::int32(y),
            ControlValue::int32(track),      ControlValue::string(trackImage), ControlValue::uint32(trackColour),
            ControlValue::int32(easeFrames), ControlValue::int32(aniPlayerZ),  ControlValue::int32(timerMode),
            ControlValue::hundredths(0),     ControlValue::hundredths(0),      ControlValue::int32(imageKind)};
}

// Nine values in the order of sliderType()'s kinds, with the texts at positions 3, 5 and 6.
std::vector<ControlValue> SliderParameters::values() const {
    return {ControlValue::int32(anchorType), ControlValue::int32(enterAction), ControlValue::int32(outAction),
            ControlValue::string(bar),       ControlValue::uint32(barColour),  ControlValue::string(progress),
            ControlValue::string(ball),      ControlValue::int32(percent),     ControlValue::int32(maximum)};
}

BarsTest::BarsTest() : ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = engine::Size(720, 1280);
    // The three images differ in size, so a widget's content size tells which of them it shows.
    assets.add("bar.png", png(200, 20, {255, 255, 255, 255}))
        .add("ring.png", png(100, 80, {255, 255, 255, 255}))
        .add("sheet.png", png(256, 64, {255, 255, 255, 255}));
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The first frame is a 100 x 10 cut from the sheet, half the size of bar.png. The second is in
    // the cache under its name but has an empty rectangle, for the case of an image that is found
    // and has no area.
    frames->addSpriteFrame(engine::SpriteFrame::create("sheet.png", engine::Rect(0, 0, 100, 10)), "img/bar_frame.png");
    frames->addSpriteFrame(engine::SpriteFrame::create("sheet.png", engine::Rect(0, 20, 0, 0)), "img/nothing.png");
    // The skeleton of UI animation 1 (the animation players' test skeleton).
    datawriter::SkeletonActionWriter actions;
    actions.actions = {{"idle", {}, {}}};
    const auto actionBytes = actions.build();
    // The skeleton, atlas and action files share the base name ui_bar, which is also the name in
    // the class list below and in the aniFiles of build().
    assets.add("EFFECT/ui_bar.json", aniplayer_test::kSlimeSkeleton)
        .add("EFFECT/ui_bar.atlas", aniplayer_test::kAtlas)
        .add("EFFECT/players.png", png(32, 32, {255, 255, 255, 255}))
        .add("ANIMATION/ui_bar.sp", std::string(actionBytes.begin(), actionBytes.end()));
    datawriter::SceneConfigWriter classes;
    classes.classes = {{false, 1, 0, 0, "ui_bar"}};
    const auto classBytes = classes.build();
    kx::InputStream classStream(classBytes.data(), classBytes.size());
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure is
    // recorded and the set-up goes on.
    EXPECT_TRUE(kx::SingletonT<kx::SceneCommonDataManager>::getInstance()->init(classStream));
    // The creators have to be registered before build() asks the manager for a control.
    kx::registerUIDefaultCreater();
    scene = harness.runScene();
}

// Removes by name the two frames added above, drops the cached skeletons and atlases, and gives
// the scene data a stream of length zero in place of the ui_bar class.
BarsTest::~BarsTest() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->removeSpriteFrameByName("img/bar_frame.png");
    frames->removeSpriteFrameByName("img/nothing.png");
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
    kx::SpineAnimationData::ATLAS_MAP.clear();
    kx::InputStream empty(nullptr, 0);
    kx::SingletonT<kx::SceneCommonDataManager>::getInstance()->init(empty);
}

// Makes the form "f" with the control "e" and returns that control. The type is the index into the
// control type table; only the progress bar and the slider have kinds there, so values make sense
// for these two.
kx::UIBase* BarsTest::build(int type, const std::vector<ControlValue>& values, const Layout& layout) {
    datawriter::UIFormWriter forms;
    // ui_bar stands at index 1, so a layout with aniFile 1 picks the animation set up by the
    // constructor.
    forms.aniFiles = {"ui_common", "ui_bar"};
    datawriter::UIFormWriter::Element root, control;
    root.name = "f";
    // Layout values that are not set below stay at -1.
    root.values.fill(-1);
    root.values[kx::UIManager::ElementKind] = 0;
    // The control starts as a copy of the root, so it has kind 0 and -1 elsewhere; the layout is
    // then written into the control alone.
    control = root;
    control.name = "e";
    control.values[kx::UIManager::LocalZOrder] = static_cast<int16_t>(layout.z);
    control.values[kx::UIManager::StartHidden] = static_cast<int16_t>(layout.hidden);
    control.values[kx::UIManager::AniFile] = static_cast<int16_t>(layout.aniFile);
    control.values[kx::UIManager::AniAction] = static_cast<int16_t>(layout.aniAction);
    control.values[kx::UIManager::AniFrame] = static_cast<int16_t>(layout.aniFrame);
    // The layout is stored as int16, so fractions are cut off: 10.7 becomes 10.
    control.values[kx::UIManager::RectX] = static_cast<int16_t>(layout.rect.origin.x);
    control.values[kx::UIManager::RectY] = static_cast<int16_t>(layout.rect.origin.y);
    control.values[kx::UIManager::RectWidth] = static_cast<int16_t>(layout.rect.size.width);
    control.values[kx::UIManager::RectHeight] = static_cast<int16_t>(layout.rect.size.height);
    forms.forms.push_back({"f", {root, control}});

    Writer controls;
    // The table gets an entry for every control type, so that an entry's position equals its enum
    // value. Leaving out the unused ones would shift the bar and the slider to other creators.
    for (int t = 0; t < kx::UIControlType_Count; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
    controls.types[kx::UIControlType_ProgressBar] = progressBarType();
    controls.types[kx::UIControlType_Slider] = sliderType();
    // The form's own element has type -1, which means no control, and no values.
    controls.forms.push_back({"f", {{"f", -1, {}}, {"e", static_cast<int16_t>(type), values}}});

    const auto formBytes = forms.build();
    // The bytes are kept in a named variable for as long as the stream reads from them.
    kx::InputStream f(formBytes.data(), formBytes.size());
    EXPECT_TRUE(ui->initUIData(f));
    const auto controlBytes = controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    EXPECT_TRUE(ui->initUIControlData(c));
    // The control's parameters are fetched back from the manager by form and element name, so the
    // creator works on what the reader made of the bytes and not on the list passed in.
    return ui->createUIControlBySourceControlType(type, "f", "e", ui->getUISourceControlData("f", "e"));
}

}  // namespace bars_test
