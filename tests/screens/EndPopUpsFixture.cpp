/*
 * Builds the world that each popup test starts in and puts the process-wide parts of it back
 * afterwards. Small in-memory writers produce the form, action, font, language and skeleton data
 * as bytes, and the engine's own loaders read them, so a test runs on the real parsing path. The
 * constructor works in a fixed order: save and reset globals, add assets, script the Java side,
 * load actions and forms, register form classes, then run the scene. The remaining methods drive
 * the running scene by taps and frames or read back what it did. Much of the state lives in
 * singletons, which is why it is cleared on both sides of a test.
 */
#include "screens/EndPopUpsFixture.h"

#include <ctime>

#include "datawriter/ActionDataWriter.h"
#include "datawriter/BMFontWriter.h"
#include "datawriter/I18nIndexWriter.h"
#include "datawriter/LanguageTextWriter.h"
#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/io/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/text/BMFontConfiguration.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "orvelCore/effects/VantaActionCreater.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIControlType.h"
#include "screens/RuntimeConfigManager.h"
#include "support/FormLayouts.h"
#include "support/InputInjector.h"
#include "support/PngWriter.h"

namespace screens_test {

namespace {

using FormWriter = datawriter::UIFormWriter;
using ControlWriter = datawriter::UIControlWriter;
using ActionWriter = datawriter::ActionDataWriter;
using Value = ControlWriter::Value;

constexpr const char* kSdk = "com/android/client/Vanta";
// Used both as the asset path and as the font value in fntValues(), so the "tb2" labels and the
// font added by the constructor cannot drift apart.
constexpr const char* kDigitFont = "fonts/digits.fnt";
constexpr const char* kFieldImage = "UI/img/field.png";

// Parameter kinds of the label types, as the widgets read them.
const std::vector<int16_t> kTTFKinds = {2, 2, 2, 1, 1, 2, 4, 2, 2, 2, 4, 2, 4, 2, 2, 4, 2, 2, 2, 2, 2, 2, 5, 5, 2, 2};
// Matched by position with the values from fntValues(): 2 goes with int32, 1 with string, 4 with
// uint32 and 5 with hundredths. The 4s at positions 6 and 9, for example, line up with v[6] and
// v[9]. Moving an entry here means moving the value there too.
const std::vector<int16_t> kFNTKinds = {2, 2, 2, 1, 1, 2, 4, 2, 2, 4, 2, 2, 2, 2, 2, 2, 5, 5, 2, 1, 2, 5, 5};
const std::vector<int16_t> kEditBoxKinds = {2, 2, 2, 1, 1, 1, 4, 4, 2, 2, 2, 2, 2, 2};

// The page name and the 32 by 32 size have to agree with the PNG the constructor adds beside it,
// and the region name "lock" is what the skeleton's attachment looks up.
constexpr const char* kChainAtlas =
    "\n"
    "dailybt_chain.png\n"
    "size: 32,32\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "lock\n"
    "  xy: 0, 0\n"
    "  size: 20, 20\n";

// An animation lasts until its latest key, so "lock_stand" needs its second key at 1 s even though
// both angles are 0: it turns nothing but still runs for a second. "unlock_show" ends at 0.5 s in
// the same way.
constexpr const char* kChainSkeleton = R"({
"skeleton": {"spine": "3.8.99", "width": 40, "height": 40},
"bones": [{"name": "root"}],
"slots": [{"name": "lock", "bone": "root", "attachment": "lock"}],
"skins": [{"name": "default", "attachments": {"lock": {"lock": {"width": 20, "height": 20}}}}],
"animations": {
  "lock_stand": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}},
  "unlock_show": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}}}
}
})";

// One form of the fixture's data: its layout and its controls side by side.
struct FormData {
    // add() appends to both halves under the same name, which keeps them in step. An element
    // pushed to the layout alone, as "tpl" is, has a place and can be a parent but has no control.
    FormWriter::Form layout;
    ControlWriter::Form controls;

    // Both halves begin with a root element named after the form: the layout root covers the 720
    // by 1280 design area, and the control root has type -1 and no values.
    explicit FormData(const std::string& name)
        : layout{name, {testsupport::layoutElement(name, "", 0, 0, 720, 1280)}}, controls{name, {{name, -1, {}}}} {}

    // Chooses the control type from the first two letters of the name unless typeOverride is 0 or
    // more. A "tb" name without an override also gets the standard label values, and any values
    // passed in are replaced. With an override the passed values are kept, as for the edit box
    // "tb1" of "player_id".
    FormData& add(const std::string& name, int x, int y, int w, int h, std::vector<Value> values = {},
                  const std::string& parent = "", int typeOverride = -1) {
        layout.elements.push_back(testsupport::layoutElement(name, parent, x, y, w, h));
        int type = kx::UIControlType_AniBox;
        if (name.compare(0, 2, "bt") == 0) type = kx::UIControlType_Button;
        if (name.compare(0, 2, "tb") == 0 && typeOverride < 0) {
            type = name == "tb2" ? kx::UIControlType_LabelFNT : kx::UIControlType_LabelTTF;
            values = type == kx::UIControlType_LabelFNT ? fntValues() : ttfValues();
        }
        if (typeOverride >= 0) type = typeOverride;
        controls.elements.push_back({name, static_cast<int16_t>(type), std::move(values)});
        return *this;
    }
    // A TrueType label in the system font, white, 24 units.
    static std::vector<Value> ttfValues() {
        // Starts from 25 zeros and then sets the positions that differ, so the indices must follow
        // kTTFKinds: 6, 10, 12 and 15 are the uint32 places there, and 22 and 23 the hundredths.
        // Positions 1 and 2 are the enter and exit actions; -1 is no index into the action table,
        // so a label brings no action of its own.
        std::vector<Value> v(25, Value::int32(0));
        v[1] = v[2] = Value::int32(-1);
        v[3] = Value::string("");
        v[4] = Value::string("");
        v[5] = Value::int32(24);
        for (int i : {6, 10, 12, 15}) v[static_cast<size_t>(i)] = Value::uint32(0xFFFFFFFF);
        v[22] = v[23] = Value::hundredths(0);
        v[24] = Value::int32(1);
        return v;
    }
    // A bitmap-font label of the fixture's digit font.
    static std::vector<Value> fntValues() {
        std::vector<Value> v(21, Value::int32(0));
        v[1] = v[2] = Value::int32(-1);
        v[3] = Value::string("");
        v[4] = Value::string(kDigitFont);
        v[5] = Value::int32(32);
        v[6] = v[9] = Value::uint32(0xFFFFFFFF);
        v[16] = v[17] = Value::hundredths(0);
        v[19] = Value::string("");
        v[20] = Value::int32(-1);
        return v;
    }
    // The panel that carries the popup's enter (0) and exit (1) actions.
    FormData& panel() { return add("or1", 60, 200, 600, 900, {Value::int32(0), Value::int32(0), Value::int32(1)}); }
};

// Each form is reached through forms.back() again after its emplace_back, because growing the
// vector can move the earlier forms and leave a held reference dangling.
std::vector<FormData> fixtureForms() {
    std::vector<FormData> forms;
    forms.emplace_back("continue");
    forms.back()
        .panel()
        .add("tb2", 260, 240, 200, 60)
        .add("or3", 160, 320, 400, 400)
        .add("or5", 110, 760, 160, 140)
        .add("or6", 280, 760, 160, 140)
        .add("or7", 450, 760, 160, 140)
        .add("bt1", 110, 960, 220, 100)
        .add("bt2", 390, 960, 220, 100);
    // "bt3", "bt7" and "or6" have one common centre: 210 + 300/2 = 360 and 560 + 110/2 = 615 for
    // the buttons, 310 + 100/2 = 360 and 565 + 100/2 = 615 for the box. Moving one of them changes
    // which elements a tap at that point can reach.
    forms.emplace_back("lose");
    forms.back()
        .panel()
        .add("tb2", 260, 240, 200, 60)
        .add("tb3", 210, 320, 300, 50)
        .add("or5", 300, 390, 120, 120)
        .add("bt3", 210, 560, 300, 110)
        .add("bt7", 210, 560, 300, 110)
        .add("or6", 310, 565, 100, 100)
        .add("bt4", 210, 700, 300, 110)
        .add("bt1", 80, 960, 120, 100)
        .add("bt2", 300, 960, 120, 100)
        .add("bt5", 520, 960, 120, 100)
        .add("or4", 610, 950, 30, 30);
    forms.emplace_back("sure");
    forms.back()
        .panel()
        .add("tb1", 110, 400, 500, 60)
        .add("tb4", 110, 480, 500, 60)
        .add("bt1", 110, 700, 220, 100)
        .add("bt2", 390, 700, 220, 100);
    forms.emplace_back("rate_us");
    forms.back().panel().add("bt6", 110, 700, 220, 100).add("bt7", 390, 700, 220, 100);
    // The field "tb1" passes 14 values in the order of kEditBoxKinds, the third string being the
    // placeholder key. Its explicit type is needed because the "tb" prefix would otherwise make it
    // a TrueType label and discard those values.
    forms.emplace_back("player_id");
    forms.back()
        .panel()
        .add("tb1", 130, 500, 460, 80,
             {Value::int32(0), Value::int32(-1), Value::int32(-1), Value::string(kFieldImage), Value::string(""),
              Value::string(kPlaceholderKey), Value::uint32(0xFF202830), Value::uint32(0xFF8A8F99), Value::int32(32),
              Value::int32(28), Value::int32(0), Value::int32(6), Value::int32(2), Value::int32(1)},
             "", kx::UIControlType_EditBox)
        .add("or6", 110, 600, 500, 60)
        .add("bt1", 560, 392, 60, 60)
        .add("bt2", 210, 690, 300, 110);
    // Goes straight into the layout, since add() would also create a control. It must come before
    // "tb5", which names it as parent, and it has the same rectangle as the tip holder "or6".
    forms.back().layout.elements.push_back(testsupport::layoutElement("tpl", "", 110, 600, 500, 60));
    forms.back().add("tb5", 110, 600, 500, 60, {}, "tpl");
    forms.emplace_back("battle");
    forms.back()
        .add("or14", 260, 1000, 200, 80, {Value::int32(0), Value::int32(9), Value::int32(-1)})
        .add("tb7", 300, 1010, 120, 60, {}, "or14");
    forms.emplace_back("newbattle");
    forms.back().add("or2", 0, 0, 720, 100);
    return forms;
}

// Gathers all forms into one layout table and one control table and feeds each to the UI manager.
// Types are pushed in ascending order, so the position of an entry in the table is its
// UIControlType number; skipping one would shift all later types.
void loadForms(kx::UIManager* ui) {
    FormWriter layouts;
    ControlWriter controls;
    for (int t = 0; t < kx::UIControlType_Count; ++t) {
        // anchor, enter and exit actions first
        std::vector<int16_t> kinds = {2, 2, 2};
        if (t == kx::UIControlType_LabelTTF) kinds = kTTFKinds;
        if (t == kx::UIControlType_LabelFNT) kinds = kFNTKinds;
        if (t == kx::UIControlType_EditBox) kinds = kEditBoxKinds;
        controls.types.push_back({"type" + std::to_string(t), kinds});
    }
    for (const FormData& form : fixtureForms()) {
        layouts.forms.push_back(form.layout);
        controls.forms.push_back(form.controls);
    }
    // Kept in a named local so that the pointer and length given to the stream stay valid while
    // initUIData reads.
    const auto layoutBytes = layouts.build();
    kx::InputStream l(layoutBytes.data(), layoutBytes.size());
    EXPECT_TRUE(ui->initUIData(l));
    const auto controlBytes = controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    EXPECT_TRUE(ui->initUIControlData(c));
}

ActionWriter::Node action(int16_t type, std::vector<ActionWriter::Param> params = {},
                          std::vector<ActionWriter::Node> children = {}) {
    return {type, std::move(params), std::move(children), {}};
}

// Replaces the shared action table with the few actions the forms refer to. Entries are found by
// index, so the numbers used here are the same ones that panel() and "or14" carry in their values.
void loadActions() {
    // The type numbers of the action registry.
    constexpr int16_t kSequence = 0, kFadeIn = 16, kFadeOut = 17, kDelay = 22, kClosePopUp = 47;
    ActionWriter w;
    // One slot for each type number up to the last, so a type's number is its index. Only five
    // slots are filled in; the others keep their defaults.
    w.types.resize(kx::VantaActionCreater::kLastType + 1);
    w.types[kSequence].name = "sequence";
    w.types[kFadeIn] = {"fadeIn", {ActionWriter::Fixed}};
    w.types[kFadeOut] = {"fadeOut", {ActionWriter::Fixed}};
    w.types[kDelay] = {"delay", {ActionWriter::Fixed}};
    w.types[kClosePopUp].name = "closePopUp";
    auto seconds = [](double s) { return ActionWriter::Param::number(s); };
    // Sized so that 101 is the last valid index. The entries not set below stay
    // default-constructed.
    w.entries.resize(102);
    w.entries[0].action = action(kFadeIn, {seconds(0.1)});
    // The order inside the sequence matters: the close step comes after the fade, so a popup stays
    // open for 0.1 s after its exit action starts.
    w.entries[1].action = action(kSequence, {}, {action(kFadeOut, {seconds(0.1)}), action(kClosePopUp)});
    w.entries[5].action = action(kFadeOut, {seconds(0.3)});
    // Runs for 0.1 + 1.5 + 0.2 = 1.8 s in all, against 0.1 + 0.3 + 0.1 = 0.5 s for entry 101.
    // Tests that wait for an action to finish depend on these sums.
    w.entries[9].action = action(kSequence, {}, {action(kFadeIn, {seconds(0.1)}), action(kDelay, {seconds(1.5)}),
                                                 action(kFadeOut, {seconds(0.2)})});
    w.entries[101].action = action(kSequence, {}, {action(kFadeIn, {seconds(0.1)}), action(kDelay, {seconds(0.3)}),
                                                   action(kFadeOut, {seconds(0.1)})});
    const auto bytes = w.build();
    kx::InputStream s(bytes.data(), bytes.size());
    auto* data = kx::SingletonT<kx::VantaActionDataManager>::getInstance();
    data->clear();  // in place of the table an earlier test loaded
    EXPECT_TRUE(data->init(s));
    // Has to follow data->init(), because the creator is initialised from the table just loaded.
    kx::SingletonT<kx::VantaActionCreater>::getInstance()->init(*data);
}

}  // namespace

// tm counts years from 1900 and months from 0, so 2026, 5, 28 becomes 126, 4, 28; minutes and
// seconds stay 0. timegm reads the fields as UTC whatever the machine's time zone. At hour 12 that
// gives 1779969600 s, and the cast to 64 bits comes before the multiplication so that the
// microseconds fit.
int64_t utcMicros(int year, int month, int day, int hour) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    return static_cast<int64_t>(timegm(&t)) * 1000000;
}

EndPopUpsTest::EndPopUpsTest()
    : clock(utcMicros(2026, 5, 28), "UTC0"), ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    // These three globals are read before anything below changes them; the destructor writes them
    // back so later tests see the old values.
    savedMode = uiData::CurrentGameMode;
    savedIntoState = uiData::CurrentIntoGameState;
    savedLevel = ChallengeGameMode::SelectLevel;
    // Matches the 720 by 1280 root of each form, with the centre at half of each side.
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = engine::Size(720, 1280);
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designCenter = engine::Vec2(360, 640);
    engine::AudioEngine::end();
    kx::SingletonT<kx::SoundManager>::getInstance()->setSoundCanPlay(true);
    *kx::SingletonT<uiData>::getInstance() = uiData();
    NormalGameMode::UserData = NormalGameMode::UserGameData();
    ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
    // Must come after the uiData reset above, which would wipe the date again. The fake clock is
    // already running, as it is set up in the initialiser list.
    readToday();

    assets.add("EFFECT/dailybt_chain.json", kChainSkeleton)
        .add("EFFECT/dailybt_chain.atlas", kChainAtlas)
        .add("sounds/button_push.mp3", "x");
    const auto png = testsupport::encodePng(testsupport::solidPixels(32, 32, {200, 200, 200, 255}), 32, 32);
    assets.add("EFFECT/dailybt_chain.png", std::string(png.begin(), png.end()));
    // The skeleton caches are shared by the whole process, so one loaded by an earlier test could
    // otherwise stand in for the assets just added.
    clearSkeletonCache();
    datawriter::BMFontWriter font;
    font.glyphs = "0123456789 ";
    font.page = "digits.png";
    // The page image takes its size from the writer, so adding glyphs above keeps the picture and
    // the font description in agreement.
    const auto page = testsupport::encodePng(
        testsupport::solidPixels(font.pageWidth(), font.pageHeight(), {255, 255, 255, 255}), font.pageWidth(),
        font.pageHeight());
    engine::BMFontConfiguration::purgeCachedData();
    assets.add(kDigitFont, font.build()).add("fonts/digits.png", std::string(page.begin(), page.end()));
    const auto field = testsupport::encodePng(testsupport::solidPixels(8, 8, {240, 240, 240, 255}), 8, 8);
    assets.add(kFieldImage, std::string(field.begin(), field.end()));
    // The final numbers 1 and 2 tie the keys to the texts added under the same numbers in the
    // English data. Changing one side alone would break the lookup.
    assets.add("i18n/i18n.bin", datawriter::I18nIndexWriter()
                                    .addLanguage("zh")
                                    .addLanguage("en")
                                    .addKey(1, kPlaceholderKey, 1)
                                    .addKey(1, kNickNameKey, 2)
                                    .build());
    assets.add("i18n/en/data.bin",
               datawriter::LanguageTextWriter().addText(1, 1, kPlaceholderText).addText(1, 2, kNickNameText).build());
    auto* languages = kx::SingletonT<kx::MultiLanguageManager>::getInstance();
    languages->initWithFile("i18n/i18n.bin");
    languages->changeLanguageByTag("en");

    java.install();
    const std::string intSignature = "(Ljava/lang/String;)I";
    // The map is searched at the time of each call, so a test can fill remoteInts after
    // construction. A key that is absent answers 0.
    java.defineStatic(kSdk, "getRemoteConfigInt", intSignature, [this](const engine::JavaCall& call) {
        auto it = remoteInts.find(call.args[0].asString());
        return engine::JavaValue(it == remoteInts.end() ? 0 : it->second);
    });
    java.answer(kSdk, "rate", "()V", engine::JavaValue());

    loadActions();
    loadForms(ui);
    // registerUI() runs first and the two display forms are registered again after it with a null
    // creator; the other way round, its registrations would come last.
    auto* registration = kx::SingletonT<orvel::RuntimeConfigManager>::getInstance();
    registration->registerUI();
    // The displays stay plain forms: these tests are about the popups.
    for (const char* display : {"battle", "newbattle"}) ui->registUICustomControlCreateFunc(display, display, nullptr);

    uiData::CurrentGameMode = 0;
    scene = orvel::GameScene::create();
    // Last on purpose: the scene starts with the data, the Java answers and the form classes
    // already in place.
    harness.runScene(scene);
}

// The body runs before any member is destroyed, so the assets, the Java side and the fake clock
// still exist while the UI and the singletons are cleared.
EndPopUpsTest::~EndPopUpsTest() {
    ui->clearSceneState();
    RankBoardSystem::destroyInstance();
    clearSkeletonCache();
    engine::AudioEngine::end();
    uiData::CurrentGameMode = savedMode;
    uiData::CurrentIntoGameState = savedIntoState;
    ChallengeGameMode::SelectLevel = savedLevel;
    NormalGameMode::UserData = NormalGameMode::UserGameData();
    ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
}

// A node's position is given in its parent's space, hence the conversion through the parent; a
// node without one is already in world space. The element must not be null, which tap() checks
// before calling.
engine::Vec2 EndPopUpsTest::centreOf(kx::UIBase* element) const {
    const engine::Node* parent = element->getParent();
    return parent ? parent->convertToWorldSpace(element->getPosition()) : element->getPosition();
}

void EndPopUpsTest::tap(kx::UIBase* element) {
    // A fatal assertion returns from this helper only. The failure is recorded, but the calling
    // test goes on with its next line.
    ASSERT_NE(element, nullptr);
    testsupport::InputInjector::tap(centreOf(element), 1);
    harness.step();
}

void EndPopUpsTest::wait(float seconds) {
    // Rounds a part frame up: 0.6 s gives 36 + 0.999, cut to 36 frames, and 0.01 s gives 0.6 +
    // 0.999, cut to 1. Zero seconds runs no frame.
    const int frames = static_cast<int>(seconds * 60.f + 0.999f);
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the step so that the frame sees the new time. Integer division
        // makes it 16666 microseconds a frame, so 36 frames add 599976, slightly under 0.6 s.
        clock.clock().advanceMicroseconds(1000000 / 60);
        harness.step();
    }
}

std::vector<std::string> EndPopUpsTest::soundsPlayed() const {
    std::vector<std::string> out;
    for (const auto& call : engine::AudioEngine::getCalls())
        if (call.op == "play2d") out.push_back(call.path);
    return out;
}

size_t EndPopUpsTest::javaCallCount(const std::string& method) const { return java.callsTo(method).size(); }

// Both stores have to go together: the animation caches in the data manager and the static atlas
// map.
void EndPopUpsTest::clearSkeletonCache() {
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
    kx::SpineAnimationData::ATLAS_MAP.clear();
}

void EndPopUpsTest::readToday() { kx::SingletonT<uiData>::getInstance()->updateGameDate(); }

}  // namespace screens_test
