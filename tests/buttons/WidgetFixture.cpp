/*
 * Puts the UI manager and the singletons around it into a known state for each widget test and
 * writes the data tables that the test loads. The constructor fills the memory assets, the game
 * actions and the scene classes, opens the form "f" and runs a scene. A test then adds elements
 * with control(), hands both tables to the manager with load() and makes the nodes with build(),
 * in that order. Touches are injected, and what happens is read back from the one event list
 * behind recorded(). The destructor restores the design size and empties the caches.
 */
#include "buttons/WidgetFixture.h"

#include <algorithm>

#include "datawriter/ActionDataWriter.h"
#include "datawriter/ActorWriter.h"
#include "datawriter/BMFontWriter.h"
#include "datawriter/SceneConfigWriter.h"
#include "datawriter/SkeletonActionWriter.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/text/BMFontConfiguration.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/ControlManager.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UICustomBase.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "support/InputInjector.h"
#include "support/PngWriter.h"

namespace buttons_test {

namespace {

using datawriter::UIControlWriter;
using testsupport::InputInjector;

// Parameter kinds: 1 text, 2 int32, 4 unsigned.
const std::map<int, std::vector<int16_t>> kKinds = {
    {kx::UIControlType_AniBox, {2, 2, 2, 4, 2, 2, 2, 2, 2}},
    {kx::UIControlType_Button, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {kx::UIControlType_CheckBox, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {kx::UIControlType_CheckBoxGroup, {2, 2, 2, 1}},
    {kx::UIControlType_MultiLayerCheckBoxGroup, {2, 2, 2, 1, 1, 2, 2}},
    {kx::UIControlType_SkillButton, {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 4, 2}},
    {kx::UIControlType_EditBox, {2, 2, 2, 1, 1, 1, 4, 4, 2, 2, 2, 2, 2, 2}},
    {kx::UIControlType_JoyStick, {2, 2, 2, 2}},
    {kx::UIControlType_JoyStickWithFourButton, {2, 2, 2, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
    {kx::UIControlType_ParticleBox, {2, 2, 5, 1, 2, 2}},
    {kx::UIControlType_Scale9SpriteBox, {2, 2, 1, 5, 5, 5, 5, 4, 2, 2}},
    {kx::UIControlType_VideoPlayBox, {2, 1, 2, 2, 2, 2}},
    {kx::UIControlType_BGSprite, {2, 2, 1, 2, 2, 4}},
    {kx::UIControlType_DynamicCheckBoxGroup, {2, 2, 2, 1, 1, 2, 2, 1, 5, 5, 5, 5, 5, 2, 1, 1, 5,
                                              5, 2, 5, 2, 1, 2, 2, 2, 2, 2, 1, 1, 5, 5, 1, 2, 1}},
};

// Every switch off, no actions, a single-touch button that swallows, a
// check box that takes touches and swallows.
std::vector<Value> defaultsOf(int type) {
    using V = Value;
    // Each list has to match its type's row in kKinds in length and in kind. The ParticleBox row
    // 2, 2, 5, 1, 2, 2, for example, pairs with int, int, hundredths, text, int, int. A new
    // parameter goes into both places, and its index here is the position that tests use in their
    // Params.
    switch (type) {
        case kx::UIControlType_AniBox:
            return {V::int32(0), V::int32(-1), V::int32(-1), V::uint32(0), V::int32(0),
                    V::int32(-1), V::int32(0), V::int32(0), V::int32(0)};
        case kx::UIControlType_Button:
            return {V::int32(0),  V::int32(-1), V::int32(-1), V::int32(-1), V::int32(-1), V::int32(0),
                    V::int32(-1), V::int32(-1), V::int32(1),  V::int32(0),  V::int32(0)};
        case kx::UIControlType_CheckBox:
            return {V::int32(0),  V::int32(-1), V::int32(-1), V::int32(0), V::int32(-1),
                    V::int32(-1), V::int32(1),  V::int32(0),  V::int32(0), V::int32(1)};
        case kx::UIControlType_CheckBoxGroup: return {V::int32(0), V::int32(-1), V::int32(-1), V::string("")};
        case kx::UIControlType_MultiLayerCheckBoxGroup:
            return {V::int32(0), V::int32(-1), V::int32(-1), V::string(""), V::string(""), V::int32(0), V::int32(0)};
        case kx::UIControlType_SkillButton: {
            // A skill button shares the first nine values of a plain button. The last two of the
            // eleven are cut off because it has its own from position 9 on: the font file, a
            // number, the label's colour and the skill id.
            std::vector<Value> v = defaultsOf(kx::UIControlType_Button);
            v.resize(9);
            v.push_back(V::string("fonts/score.fnt"));
            v.push_back(V::int32(0));
            v.push_back(V::uint32(0xFFFFFFFF));
            v.push_back(V::int32(0));
            return v;
        }
        case kx::UIControlType_EditBox:
            // The field's own defaults for size, length and keyboard.
            return {V::int32(0),  V::int32(-1), V::int32(-1),          V::string("img/field.png"),
                    V::string(""), V::string(""), V::uint32(0xFFFFFFFF), V::uint32(0xFF808080),
                    V::int32(20), V::int32(20), V::int32(0),           V::int32(6),
                    V::int32(4),  V::int32(0)};
        case kx::UIControlType_JoyStick: return {V::int32(0), V::int32(-1), V::int32(-1), V::int32(-1)};
        case kx::UIControlType_JoyStickWithFourButton: {
            // Up, right, down and left, 45 degrees to each side, strength 20.
            std::vector<Value> v = {V::int32(0), V::int32(-1), V::int32(-1), V::int32(-1)};
            // Positions 4 to 11 are four pairs of centre and half-width. With 45 degrees to each
            // side the sectors meet without a gap; right, for instance, spans 45 to 135. The four
            // strengths follow at 12 to 15.
            for (double centre : {0.0, 90.0, 180.0, 270.0}) {
                v.push_back(V::hundredths(centre));
                v.push_back(V::hundredths(45));
            }
            for (int k = 0; k < 4; ++k) v.push_back(V::hundredths(20));
            return v;
        }
        case kx::UIControlType_ParticleBox:
            return {V::int32(-1), V::int32(-1), V::hundredths(0), V::string(""), V::int32(0), V::int32(0)};
        case kx::UIControlType_Scale9SpriteBox:
            return {V::int32(-1),     V::int32(-1),     V::string("img/field.png"), V::hundredths(4),
                    V::hundredths(4), V::hundredths(4), V::hundredths(4),           V::uint32(0),
                    V::int32(0),      V::int32(-1)};
        case kx::UIControlType_VideoPlayBox:
            return {V::int32(0), V::string("video/intro.mp4"), V::int32(0), V::int32(-1), V::int32(-1), V::int32(-1)};
        case kx::UIControlType_BGSprite:
            return {V::int32(-1), V::int32(-1), V::string("img/tile.png"), V::int32(0), V::int32(0), V::uint32(0)};
        case kx::UIControlType_DynamicCheckBoxGroup:
            // Two tabs of the 100- and 200-pixel tab images, the selected
            // one 60 % wide, three actions each, no labels, pages, unopened
            // tabs or highlight bar, a 0.5 s switch without eases.
            return {V::int32(-1),        V::int32(-1),        V::int32(2),         V::string("img/tab_n.png"),
                    V::string("img/tab_s.png"), V::int32(0),  V::int32(60),        V::string("0|1|2|0|1|2"),
                    V::hundredths(0),    V::hundredths(0),    V::hundredths(0),    V::hundredths(0),
                    V::hundredths(0),    V::int32(-1),        V::string(""),       V::string(""),
                    V::hundredths(0),    V::hundredths(0),    V::int32(0),         V::hundredths(0.5),
                    V::int32(-1),        V::string("empty"),  V::int32(0),         V::int32(5),
                    V::int32(0),         V::int32(0),         V::int32(-1),        V::string("img/tab_u.png"),
                    V::string("empty"),  V::hundredths(0),    V::hundredths(0),    V::string("empty"),
                    V::int32(-1),        V::string("empty")};
        default: return {};
    }
}

// Game actions 0 to 15 (see the header), in place of what the manager held.
void loadActions() {
    using W = datawriter::ActionDataWriter;
    W w;
    // The first number of a node is an index into this list, and the creator functions below are
    // registered under the same numbers: 0 delay, 1 mark, 2 sequence. A new order here needs the
    // same change in both other places.
    w.types = {{"delay", {W::Fixed}}, {"mark", {W::Int32}}, {"sequence", {}}};
    const W::Node delay1{0, {W::Param::number(1.0)}, {}, {}};
    const W::Node delayHalf{0, {W::Param::number(0.5)}, {}, {}};
    auto mark = [](int n) { return W::Node{1, {W::Param::number(n)}, {}, {}}; };
    w.entries.push_back({std::nullopt, delay1});
    w.entries.push_back({std::nullopt, W::Node{2, {}, {mark(1), delayHalf}, {}}});
    // An action's id is its place in entries. The two entries above take 0 and 1, so starting at 2
    // makes action n record its own number; action 7, for example, gives "action:7".
    for (int n = 2; n <= 15; ++n) w.entries.push_back({std::nullopt, mark(n)});

    auto* actions = kx::SingletonT<kx::VantaActionDataManager>::getInstance();
    actions->registActionCreaterFunc(0, [actions](const kx::ActionData& node, const auto&) {
        return engine::DelayTime::create(actions->getFloatDataByFindIndex(node.getIndex(0)));
    });
    // The node holds an index into the manager's numbers, not the number itself. It is looked up
    // when the action is made and copied into the lambda, while the event is recorded only when
    // the action runs.
    actions->registActionCreaterFunc(1, [actions](const kx::ActionData& node, const auto&) {
        const int n = actions->getIntDataByFindIndex(node.getIndex(0));
        return engine::CallFunc::create([n] { recorded().push_back("action:" + std::to_string(n)); });
    });
    actions->registActionCreaterFunc(2, [](const kx::ActionData&, const auto& children) {
        return engine::Sequence::create(children);
    });
    const auto bytes = w.build();
    kx::InputStream s(bytes.data(), bytes.size());
    // clear() comes after the registrations, so it has to leave the creator functions in place and
    // drop only the action data.
    actions->clear();
    actions->init(s);
}

// The second field separates the two sorts of animation: 1 for the classes with skeleton files, 0
// for the clip in an .actor file. The names must be those under which addSkeletons and addClip
// store their assets.
void loadSceneConfig() {
    datawriter::SceneConfigWriter w;
    for (const char* name : {"ui_a", "ui_b", "ui_c"}) w.classes.push_back({false, 1, 0, 0, name});
    w.classes.push_back({false, 0, 0, 0, "ui_clip"});
    const auto bytes = w.build();
    kx::InputStream s(bytes.data(), bytes.size());
    kx::SingletonT<kx::SceneCommonDataManager>::getInstance()->init(s);
}

// One region covers the whole 16 x 16 page. Its name "face" is the attachment name in kSkeleton,
// and ui.png is the image that addSkeletons puts beside the atlas; renaming one side alone breaks
// the link.
const char* kAtlas =
    "\n"
    "ui.png\n"
    "size: 16,16\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "face\n"
    "  xy: 0, 0\n"
    "  size: 16, 16\n";

// Five animations of 0.5 s each.
const char* kSkeleton = R"({
"skeleton": {"spine": "3.8.99", "width": 16, "height": 16},
"bones": [{"name": "root"}],
"slots": [{"name": "face", "bone": "root", "attachment": "face"}],
"skins": [{"name": "default", "attachments": {"face": {"face": {"width": 16, "height": 16}}}}],
"animations": {
  "a0": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}},
  "a1": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}},
  "a2": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}},
  "a3": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}},
  "a4": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}}
}
})";

// Both caches outlive a test, so the constructor and the destructor each call this; otherwise a
// test could be given animations parsed from the assets of the one before.
void resetAnimationCaches() {
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
    kx::SpineAnimationData::ATLAS_MAP.clear();
}

void addSkeletons(testsupport::MemoryAssets& assets) {
    datawriter::SkeletonActionWriter actions;
    // An action number is the place in this list, so action 4 plays a4, and the names must be
    // those of the animations in kSkeleton. Only a0 is given box numbers.
    actions.actions = {{"a0", {}, {0, 0, 50, 25}}, {"a1", {}, {}}, {"a2", {}, {}}, {"a3", {}, {}}, {"a4", {}, {}}};
    const auto table = actions.build();
    const auto png = testsupport::encodePng(testsupport::solidPixels(16, 16, {255, 255, 255, 255}), 16, 16);
    assets.add("EFFECT/ui.png", std::string(png.begin(), png.end()));
    for (const std::string name : {"ui_a", "ui_b", "ui_c"}) {
        assets.add("EFFECT/" + name + ".json", kSkeleton);
        assets.add("EFFECT/" + name + ".atlas", kAtlas);
        assets.add("ANIMATION/" + name + ".sp", std::string(table.begin(), table.end()));
    }
}

// A clip animation of three still 16 x 16 frames; action 0 shows them in
// turn, one step each.
void addClip(testsupport::MemoryAssets& assets) {
    using W = datawriter::ActorWriter;
    W w;
    w.images = {{"clip.png", {}, {}}};
    w.modules = {{0, 0, 0, 16, 16}};
    // Each frame places the one 16 x 16 module at (-8, -8), so the picture runs from -8 to 8 on
    // both axes, centred on the origin and equal to the collision box below.
    for (int f = 0; f < 3; ++f) w.frames.push_back({0, 0, {W::PlacedModule{0, 0, -8, -8}}, {}, {}});
    W::Action action;
    for (int16_t f = 0; f < 3; ++f) {
        W::Sequence q;
        q.frame = f;
        action.sequences.push_back(q);
    }
    w.actions = {action};
    w.collisionBoxes = {{-8, -8, 8, 8}};
    w.attackBoxes = {{0, 0, 0, 0}};
    const auto bytes = w.build();
    assets.add("ANIMATION/ui_clip.actor", std::string(bytes.begin(), bytes.end()));
    const auto png = testsupport::encodePng(testsupport::solidPixels(16, 16, {0, 255, 0, 255}), 16, 16);
    assets.add("vfs/clip.png", std::string(png.begin(), png.end()));
}

void addFont(testsupport::MemoryAssets& assets) {
    datawriter::BMFontWriter font;
    font.page = "score.fnt.png";
    const auto png = testsupport::encodePng(
        testsupport::solidPixels(font.pageWidth(), font.pageHeight(), {255, 255, 255, 255}), font.pageWidth(),
        font.pageHeight());
    assets.add("fonts/score.fnt", font.build());
    assets.add("fonts/score.fnt.png", std::string(png.begin(), png.end()));
}

void addImages(testsupport::MemoryAssets& assets) {
    // The image names are the ones that defaultsOf() uses, so a control with default parameters
    // finds its pictures. The exception is img/tab_bar.png, which a test has to ask for.
    const auto png = testsupport::encodePng(testsupport::solidPixels(20, 20, {255, 255, 255, 255}), 20, 20);
    assets.add("img/field.png", std::string(png.begin(), png.end()));
    const auto tile = testsupport::encodePng(testsupport::solidPixels(100, 100, {40, 90, 160, 255}), 100, 100);
    assets.add("img/tile.png", std::string(tile.begin(), tile.end()));
    // Tab images of known pixel widths, and a highlight bar.
    for (const auto& [name, width] : std::vector<std::pair<std::string, int>>{
             {"img/tab_n.png", 100}, {"img/tab_s.png", 200}, {"img/tab_u.png", 50}, {"img/tab_bar.png", 300}}) {
        const auto tab = testsupport::encodePng(testsupport::solidPixels(width, 8, {200, 200, 200, 255}), width, 8);
        assets.add(name, std::string(tab.begin(), tab.end()));
    }
}

// A form class that records its building and its enter and exit actions.
class RecordingLayer : public kx::CreateSimpleT<RecordingLayer, kx::UICustomBase> {
public:
    explicit RecordingLayer(kx::CustomControlCreateFuncParameters&& parameters) {
        initWith(std::move(parameters));
        recorded().push_back("build:" + getFormName());
    }
    // The event is recorded only if the manager does not skip this element's enter action, but the
    // base class is called either way. Recording first puts "-in" ahead of whatever the action
    // itself records. The out action below has no such condition.
    void runEnterActionBy(const ActionWrapFunc& wrap) override {
        if (!ui()->isElementSkipEnterAction(getFormName(), getElementName())) recorded().push_back(getFormName() + "-in");
        kx::UICustomBase::runEnterActionBy(wrap);
    }
    void runOutActionBy(const ActionWrapFunc& wrap) override {
        recorded().push_back(getFormName() + "-out");
        kx::UICustomBase::runOutActionBy(wrap);
    }

private:
    static kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }
};

}  // namespace

// One list serves the whole test program, made on first use. Callbacks, actions and RecordingLayer
// append to it in the order in which things happen, and the WidgetTest constructor empties it.
std::vector<std::string>& recorded() {
    static std::vector<std::string> events;
    return events;
}

kx::UIBase::TouchCallback record(const std::string& what) {
    return [what](kx::UIBase*) { recorded().push_back(what); };
}

kx::BaseAniPlayer* inner(kx::AniPlayer* player) { return player ? player->getPlayer() : nullptr; }

// Compares whole strings, so "action:1" does not count "action:15", and covers everything since
// the test began.
int count(const std::string& what) {
    return static_cast<int>(std::count(recorded().begin(), recorded().end(), what));
}

WidgetTest::WidgetTest() : ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    _savedDesign = config->designSize;
    // This height is what turns the y-down rectangles of the data into engine space. The size
    // lives in a shared singleton, so the old one is saved above for the destructor.
    config->designSize = engine::Size(720, 1280);
    recorded().clear();
    engine::BMFontConfiguration::purgeCachedData();
    addFont(assets);
    addImages(assets);
    resetAnimationCaches();
    addSkeletons(assets);
    addClip(assets);
    loadActions();
    loadSceneConfig();
    kx::registerUIDefaultCreater();
    kx::SingletonT<kx::ControlManager>::getInstance()->setActivate(true);
    kx::SingletonT<kx::ControlManager>::getInstance()->initButtonControlCount(0);
    ui->singleTouchCooldown = 0;
    ui->touchGroupMask = 1;

    // The ani numbers of a Layout are indexes into this list: 2 is ui_c and 4 is the clip. Index
    // 3, "nowhere", has neither a scene class nor an asset. Inserting a name would shift the
    // numbers that tests pass and expect.
    _forms.aniFiles = {"ui_a", "ui_b", "ui_c", "nowhere", "ui_clip"};
    // control() stores the type number itself, so every number up to the count needs an entry at
    // its own index, even a type without a row in kKinds, which gets no parameters.
    for (int t = 0; t < kx::UIControlType_Count; ++t) {
        auto kinds = kKinds.find(t);
        _controls.types.push_back({"type" + std::to_string(t), kinds == kKinds.end() ? std::vector<int16_t>{}
                                                                                     : kinds->second});
    }
    form("f");
    scene = engine::Scene::create();
    harness.runScene(scene);
    ui->initUISystem(scene);
}

WidgetTest::~WidgetTest() {
    // The UI manager outlives the test, so each form given to recordForm() gets a null creator
    // again; otherwise later tests would go on building RecordingLayers for these names.
    for (const std::string& name : _recordedForms) ui->registUICustomControlCreateFunc(name, name, nullptr);
    ui->clearSceneState();
    if (ui->isIgnoreScrollCheck()) ui->setIgnoreScrollCheck(false);
    ui->singleTouchCooldown = 0;
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = _savedDesign;
    engine::BMFontConfiguration::purgeCachedData();
    resetAnimationCaches();
}

// Starts a form in both tables at once, each with a root element named like the form; the root has
// control type -1 and no parameters. The tables must stay in step, since control() adds to the
// last form of each. A further call to form() therefore redirects all later controls to the new
// form.
void WidgetTest::form(const std::string& name) {
    datawriter::UIFormWriter::Element root;
    root.name = name;
    root.values.fill(0);
    _forms.forms.push_back({name, {root}});
    _controls.forms.push_back({name, {{name, -1, {}}}});
}

// Adds one element to the newest form of both tables under the same name. The layout goes into the
// form table, and the type's defaults, overridden by params, go into the control table. Slots that
// the layout does not cover stay at -1.
void WidgetTest::control(const std::string& name, int type, const Layout& layout, const Params& params,
                         const std::string& parent, int count) {
    datawriter::UIFormWriter::Element e;
    e.name = name;
    e.parent = parent;
    e.values.fill(-1);
    // Values are narrowed to 16 bits, so coordinates have to stay within -32768 to 32767;
    // fractions of a rectangle are dropped before that.
    auto set = [&](int index, int value) { e.values[static_cast<size_t>(index)] = static_cast<int16_t>(value); };
    set(kx::UIManager::ElementKind, layout.kind);
    set(kx::UIManager::LocalZOrder, layout.z);
    set(kx::UIManager::StartHidden, layout.hidden);
    set(kx::UIManager::RectX, static_cast<int>(layout.rect.origin.x));
    set(kx::UIManager::RectY, static_cast<int>(layout.rect.origin.y));
    set(kx::UIManager::RectWidth, static_cast<int>(layout.rect.size.width));
    set(kx::UIManager::RectHeight, static_cast<int>(layout.rect.size.height));
    set(kx::UIManager::ScaleXPercent, layout.scaleX);
    set(kx::UIManager::ScaleYPercent, layout.scaleY);
    set(kx::UIManager::ReadyLayout, layout.ready);
    set(kx::UIManager::Scale9Flag, layout.scale9);
    for (int i = 0; i < 3; ++i) {
        set(kx::UIManager::AniFile + i, layout.ani[i]);
        set(kx::UIManager::Ani2File + i, layout.ani2[i]);
        set(kx::UIManager::Ani3File + i, layout.ani3[i]);
    }
    _forms.forms.back().elements.push_back(e);
    std::vector<Value> values = defaultsOf(type);
    // A position beyond the type's list makes at() throw std::out_of_range. The list is resized
    // only afterwards, so a count of 3 keeps positions 0 to 2 and also drops overrides past them.
    // A larger count appends default-made Values, and a negative one leaves the list whole.
    for (const auto& [position, value] : params) values.at(static_cast<size_t>(position)) = value;
    if (count >= 0) values.resize(static_cast<size_t>(count));
    _controls.forms.back().elements.push_back({name, static_cast<int16_t>(type), values});
}

// Writes out all that was added so far, so controls must be added before this call. The form table
// is read first, then the control table. A failed ASSERT here leaves only load(); the calling test
// goes on and has to check the pointers it gets.
void WidgetTest::load() {
    const auto formBytes = _forms.build();
    kx::InputStream f(formBytes.data(), formBytes.size());
    ASSERT_TRUE(ui->initUIData(f));
    const auto controlBytes = _controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    ASSERT_TRUE(ui->initUIControlData(c));
}

// The name is given twice, for the form and for the element, because form() names the root like
// its form. Call this before build(), as the creator is used when the form is made. The name is
// kept so that the destructor can undo the registration.
void WidgetTest::recordForm(const std::string& name) {
    ui->registUICustomControlCreateFunc(name, name, [](kx::CustomControlCreateFuncParameters&& p) -> kx::UIBase* {
        return RecordingLayer::create(std::move(p));
    });
    _recordedForms.push_back(name);
}

// A form that could not be made comes back as null and is not added to the scene.
kx::UIBase* WidgetTest::build(const std::string& name) {
    kx::UIBase* built = ui->createFormByName(name, false);
    if (built) scene->addChild(built);
    return built;
}

// Points are in engine space with y upwards, as in the centres the tests compute; pointer tells
// several fingers apart.
void WidgetTest::down(const engine::Vec2& p, int pointer) { InputInjector::touchDown(p, pointer); }
void WidgetTest::move(const engine::Vec2& p, int pointer) { InputInjector::touchMove(p, pointer); }
void WidgetTest::up(const engine::Vec2& p, int pointer) { InputInjector::touchUp(p, pointer); }

}  // namespace buttons_test
