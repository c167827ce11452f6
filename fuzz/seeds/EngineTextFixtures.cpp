// Text formats of the engine stand-ins that the sample pack has no file of:
// a bitmap-font description, label settings with texts, text in every UTF-8
// and modified UTF-8 form, stored settings with their previous copy, plist
// particle systems of both emitter types, the skeleton tests' atlas and
// skeleton, and the pack's font at a size.
#include <string>
#include <utility>
#include <vector>

#include "SeedFixture.h"
#include "datawriter/BMFontWriter.h"
#include "spine/SampleSkeleton.h"

namespace fuzzseeds {
namespace {

const SeedFixture bitmapFont("bmfont-glyphs", [] {
    return std::string("info face=\"seed\" size=32 bold=0 italic=0 charset=\"\" unicode=1\r\n") +
           "common lineHeight=36 base=28 scaleW=128 scaleH=64 pages=1\r\n"
           "page id=0 file=\"seed.png\"\r\n"
           "chars count=4\r\n"
           "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0\r\n"
           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\r\n"
           "char id=20320 x=20 y=0 width=30 height=30 xoffset=0 yoffset=0 xadvance=32 page=0\r\n"
           "char id=50 x=-5 width=5 height=5 xadvance=5 page=9\r\n"
           "kernings count=1\r\n"
           "kerning first=48 second=32 amount=-2\r\n";
});

const SeedFixture bitmapFontGrid("bmfont-grid", [] {
    datawriter::BMFontWriter w;
    w.glyphs = "0123456789 +-x\xE4\xBD\xA0\xE5\xA5\xBD";
    w.columns = 5;
    return w.build();
});

// The label target's six setting bytes (font size, width, width on, height,
// overflow, wrapping and kerning) before the text.
std::string label(std::vector<uint8_t> settings, const std::string& text) {
    return std::string(settings.begin(), settings.end()) + text;
}

const SeedFixture labelWrapped("label-wrapped", [] {
    return label({20, 120, 1, 0, 0, 0}, "Clear two lines at once to score a combo\nand a third line");
});
const SeedFixture labelShrunk("label-shrunk", [] { return label({40, 60, 1, 30, 2, 1}, "一行文字放不下就缩小"); });
const SeedFixture labelClamped("label-clamped", [] { return label({12, 40, 1, 12, 1, 0xF1}, "a b c d e f g h i j"); });

const SeedFixture textForms("text-forms", [] {
    // ASCII, two, three and four bytes, a modified-UTF-8 zero and a
    // surrogate pair written as two three-byte units.
    return std::string("abc \xC3\xA9 \xE4\xBD\xA0 \xF0\x9F\x98\x80 \xC0\x80 \xED\xA0\xBD\xED\xB8\x80");
});

// The settings target reads the first half of its input as the settings
// file and the rest as the previous copy.
const SeedFixture settingsBoth("settings-good", [] {
    const std::string file = R"({"a":true,"b":7,"GameScore":120,"s":"x","d":2.75})";
    return file + file;
});
const SeedFixture settingsDamaged("settings-damaged", [] {
    const std::string file = R"({"a":false,"b":-3,"GameScore":"12","big":1e300})";
    return file.substr(0, file.size() - 7) + std::string(7, ' ') + file;
});

// A property list dictionary of the given keys and (type, value) pairs.
std::string plist(const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& entries) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        text += "  <key>" + key + "</key>\n";
        text += value.first == "true" || value.first == "false" ? "  <" + value.first + "/>\n"
                                                                 : "  <" + value.first + ">" + value.second + "</" +
                                                                       value.first + ">\n";
    }
    return text + "</dict>\n</plist>\n";
}

std::vector<std::pair<std::string, std::pair<std::string, std::string>>> particleCommon(int emitterType) {
    return {{"emitterType", {"integer", std::to_string(emitterType)}},
            {"maxParticles", {"integer", "40"}},
            {"duration", {"real", "-1"}},
            {"particleLifespan", {"real", "0.8"}},
            {"particleLifespanVariance", {"real", "0.2"}},
            {"angle", {"real", "90"}},
            {"angleVariance", {"real", "30"}},
            {"startParticleSize", {"real", "16"}},
            {"finishParticleSize", {"real", "-1"}},
            {"startColorRed", {"real", "1"}},
            {"startColorAlpha", {"real", "1"}},
            {"finishColorAlpha", {"real", "0"}},
            {"rotationStart", {"real", "0"}},
            {"rotationEnd", {"real", "180"}},
            {"blendFuncSource", {"integer", "770"}},
            {"blendFuncDestination", {"integer", "1"}},
            {"positionType", {"integer", "1"}},
            {"sourcePositionVariancex", {"real", "10"}},
            {"textureFileName", {"string", "spark.png"}}};
}

const SeedFixture particleGravity("plist-particle-gravity", [] {
    auto entries = particleCommon(0);
    entries.insert(entries.end(), {{"gravityx", {"real", "0"}},
                                   {"gravityy", {"real", "-300"}},
                                   {"speed", {"real", "120"}},
                                   {"speedVariance", {"real", "20"}},
                                   {"radialAcceleration", {"real", "5"}},
                                   {"tangentialAcceleration", {"real", "-5"}},
                                   {"rotationIsDir", {"true", ""}}});
    return plist(entries);
});
const SeedFixture particleRadius("plist-particle-radius", [] {
    auto entries = particleCommon(1);
    entries.insert(entries.end(), {{"maxRadius", {"real", "80"}},
                                   {"maxRadiusVariance", {"real", "10"}},
                                   {"minRadius", {"real", "4"}},
                                   {"rotatePerSecond", {"real", "360"}},
                                   {"rotatePerSecondVariance", {"real", "45"}},
                                   {"yCoordFlipped", {"integer", "-1"}}});
    return plist(entries);
});

const SeedFixture spineAtlas("spine-sample-atlas", [] { return std::string(sample::kAtlas); });
const SeedFixture spineSkeleton("spine-sample-skeleton", [] { return std::string(sample::kSkeleton); });

// The glyph atlas target takes its first byte for the pixel size (1 + byte %
// 96), the rest as the font file.
const SeedFixture packFont("font-24px",
                           [](const SeedPack& pack) { return char(23) + pack.file("fonts/DejaVuSansMono.ttf"); });

}  // namespace
}  // namespace fuzzseeds
