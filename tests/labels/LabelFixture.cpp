/*
 * Builds the surroundings of the label tests: in-memory fonts, languages and a sound, a running
 * scene, and the binary form and control tables the UI manager reads. The constructor prepares
 * shared state and nearly empty tables, each call of control appends one element to both tables,
 * and load serialises them and hands them over. Controls therefore have to be described before
 * load. The managers are singletons that outlive a test, so the destructor puts shared settings
 * back.
 */
#include "labels/LabelFixture.h"

#include "datawriter/BMFontWriter.h"
#include "datawriter/I18nIndexWriter.h"
#include "datawriter/LanguageTextWriter.h"
#include "engine/io/AudioEngine.h"
#include "engine/text/BMFontConfiguration.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "support/PngWriter.h"

namespace labels_test {

namespace {

using datawriter::UIControlWriter;

// Kinds: 1 text, 2 int32, 4 unsigned, 5 fraction.
const std::vector<int16_t> kTTFKinds = {2, 2, 2, 1, 1, 2, 4, 2, 2, 2, 4, 2, 4, 2, 2, 4, 2, 2, 2, 2, 2, 2, 5, 5, 2, 2};
// An entry's index is the parameter position used in Params, so the order matters: entry 6, for
// example, is the unsigned colour of both the TrueType and the bitmap-font label.
const std::vector<int16_t> kFNTKinds = {2, 2, 2, 1, 1, 2, 4, 2, 2, 4, 2, 2, 2, 2, 2, 2, 5, 5, 2, 1, 2, 5, 5};
const std::vector<int16_t> kRichKinds = {2, 2, 2, 1, 2, 1, 4, 5, 5, 2};

// Gives one value for each position so that the callers can overwrite by index; texts start as an
// empty string, the other kinds as none.
std::vector<Value> defaultsOf(const std::vector<int16_t>& kinds) {
    std::vector<Value> values;
    for (int16_t kind : kinds) values.push_back(kind == 1 ? Value::string("") : Value::none(kind));
    return values;
}

void addFont(testsupport::MemoryAssets& assets, const std::string& path) {
    datawriter::BMFontWriter font;
    font.glyphs = "0123456789+- ";
    // The font names its page without a folder: for "fonts/score.fnt" the page is "score.fnt.png",
    // while the image itself is stored as "fonts/score.fnt.png".
    font.page = path.substr(path.find_last_of('/') + 1) + ".png";
    const auto png = testsupport::encodePng(
        testsupport::solidPixels(font.pageWidth(), font.pageHeight(), {255, 255, 255, 255}), font.pageWidth(),
        font.pageHeight());
    assets.add(path, font.build());
    assets.add(path + ".png", std::string(png.begin(), png.end()));
}

}  // namespace

std::vector<Value> ttfDefaults() {
    std::vector<Value> v = defaultsOf(kTTFKinds);
    // Positions 1 and 2 are the enter and out action ids.
    v[1] = Value::int32(-1);
    v[2] = Value::int32(-1);
    v[4] = Value::string("fonts/a.ttf");
    v[5] = Value::int32(20);
    v[6] = Value::uint32(0xFFFFFFFF);
    return v;
}

std::vector<Value> fntDefaults() {
    std::vector<Value> v = defaultsOf(kFNTKinds);
    v[1] = Value::int32(-1);
    v[2] = Value::int32(-1);
    v[4] = Value::string("fonts/score.fnt");
    v[5] = Value::int32(32);
    v[6] = Value::uint32(0xFFFFFFFF);
    v[20] = Value::int32(-1);
    return v;
}

std::vector<Value> richDefaults() {
    std::vector<Value> v = defaultsOf(kRichKinds);
    v[1] = Value::int32(-1);
    v[2] = Value::int32(-1);
    v[5] = Value::string("fonts/a.ttf");
    v[6] = Value::uint32(0xFFFFFFFF);
    // Unlike the two label types, rich text has its font at 5 and its size at 7, the latter as a
    // fraction and not an int32.
    v[7] = Value::hundredths(20);
    return v;
}

LabelTest::LabelTest() : ui(kx::SingletonT<kx::UIManager>::getInstance()) {
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    _savedDesign = config->designSize;
    config->designSize = engine::Size(854, 480);
    // Parsed bitmap fonts are cached beyond a single test; purging makes this test read the font
    // files added below.
    engine::BMFontConfiguration::purgeCachedData();
    addFont(assets, "fonts/score.fnt");
    addFont(assets, "fonts/score_fr.fnt");
    assets.add("fonts/a.ttf", "ttf").add("fonts/fr.ttf", "ttf").add("sounds/roll.mp3", "mp3");
    // The font lists correspond by position: switching from "en" to "fr" turns "fonts/a.ttf" into
    // "fonts/fr.ttf" and "fonts/score.fnt" into "fonts/score_fr.fnt". Only French gets a text
    // file, so in English "hello" shows as itself.
    assets.add("i18n/i18n.bin", datawriter::I18nIndexWriter()
                                    .addFontList("en", {"fonts/a.ttf", "fonts/score.fnt"})
                                    .addFontList("fr", {"fonts/fr.ttf", "fonts/score_fr.fnt"})
                                    .addLanguage("en")
                                    .addLanguage("fr")
                                    .addKey(1, "hello", 1)
                                    .build());
    assets.add("i18n/fr/data.bin", datawriter::LanguageTextWriter().addText(1, 1, "bonjour").build());
    auto* languages = kx::SingletonT<kx::MultiLanguageManager>::getInstance();
    languages->initWithFile("i18n/i18n.bin");
    languages->changeLanguageByTag("en");
    kx::SingletonT<kx::SoundManager>::getInstance()->setSoundCanPlay(true);
    engine::AudioEngine::clearCalls();

    _forms.forms.push_back({"f", {}});
    // The form's first element is a root named like the form; it has no entry in the control
    // table.
    datawriter::UIFormWriter::Element root;
    root.name = "f";
    root.values.fill(0);
    _forms.forms[0].elements.push_back(root);
    _controls.forms.push_back({"f", {}});
    // Elements refer to a type by its number, so every number below the count needs an entry, even
    // those whose kinds stay empty.
    for (int t = 0; t < kx::UIControlType_Count; ++t) {
        UIControlWriter::Type type{"type" + std::to_string(t), {}};
        if (t == kx::UIControlType_LabelTTF) type.kinds = kTTFKinds;
        if (t == kx::UIControlType_LabelFNT) type.kinds = kFNTKinds;
        if (t == kx::UIControlType_RichTextSimple) type.kinds = kRichKinds;
        _controls.types.push_back(type);
    }
    scene = engine::Scene::create();
    harness.runScene(scene);
    ui->initUISystem(scene);
}

LabelTest::~LabelTest() {
    // The destructor body runs before the members are destroyed, so the director and the assets
    // still exist while the scene state is cleared.
    ui->clearSceneState();
    kx::UILabelTTF::globalUseSystemFont = false;
    kx::SingletonT<kx::MultiLanguageManager>::getInstance()->changeLanguageByTag("en");
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = _savedDesign;
    engine::BMFontConfiguration::purgeCachedData();
}

// The form table gets the placement and the control table the parameters; both entries carry the
// same name.
void LabelTest::control(const std::string& name, int type, const engine::Rect& rect, const Params& params,
                        int hidden, int z) {
    datawriter::UIFormWriter::Element e;
    e.name = name;
    e.values.fill(-1);
    e.values[kx::UIManager::ElementKind] = 0;
    e.values[kx::UIManager::LocalZOrder] = static_cast<int16_t>(z);
    e.values[kx::UIManager::StartHidden] = static_cast<int16_t>(hidden);
    // The table holds int16 values, so any fraction in the rectangle is cut off.
    e.values[kx::UIManager::RectX] = static_cast<int16_t>(rect.origin.x);
    e.values[kx::UIManager::RectY] = static_cast<int16_t>(rect.origin.y);
    e.values[kx::UIManager::RectWidth] = static_cast<int16_t>(rect.size.width);
    e.values[kx::UIManager::RectHeight] = static_cast<int16_t>(rect.size.height);
    e.values[kx::UIManager::ReadyLayout] = 0;
    _forms.forms[0].elements.push_back(e);
    // Any type other than LabelTTF and LabelFNT gets the rich text defaults.
    std::vector<Value> values = type == kx::UIControlType_LabelTTF   ? ttfDefaults()
                                : type == kx::UIControlType_LabelFNT ? fntDefaults()
                                                                     : richDefaults();
    // at() throws for a position the type does not have, such as 23 for a bitmap-font label, whose
    // positions end at 22.
    for (const auto& [position, value] : params) values.at(static_cast<size_t>(position)) = value;
    _controls.forms[0].elements.push_back({name, static_cast<int16_t>(type), values});
}

// A failed assertion here ends load but not the test that called it. The byte buffers are named
// variables so that they outlive the streams reading them.
void LabelTest::load() {
    const auto formBytes = _forms.build();
    kx::InputStream f(formBytes.data(), formBytes.size());
    ASSERT_TRUE(ui->initUIData(f));
    const auto controlBytes = _controls.build();
    kx::InputStream c(controlBytes.data(), controlBytes.size());
    ASSERT_TRUE(ui->initUIControlData(c));
}

const kx::UISourceControlData& LabelTest::definition(const std::string& name) const {
    return ui->getUISourceControlData("f", name);
}

void LabelTest::show(engine::Node* node) { scene->addChild(node); }

}  // namespace labels_test
