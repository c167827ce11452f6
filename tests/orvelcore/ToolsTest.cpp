/*
 * Checks the Tools helpers for splitting, number parsing, formatting, replacing, point conversion
 * and screenshots. The text tests run through tables of input and expected output. The point and
 * screenshot tests change shared state, the design size and the writable path, and put the old
 * values back at the end. Screenshots need a running director, and a saved one is complete only
 * after a frame step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/DrawNode.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/Tools.h"
#include "support/DirectorHarness.h"
#include "support/TempDir.h"

using Pieces = std::vector<std::string>;

TEST(Tools, SplitKeepsEmptyPiecesAndTreatsDelimitersAsASet) {
    struct Case {
        std::string text, delimiters;
        Pieces expected;
    };
    // Each delimiter character ends a piece, so the three commas of the first case give four
    // pieces, the last one empty. With no delimiters the text stays whole.
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b", ""}},
        {",a", ",", {"", "a"}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"a;b,c", ";,", {"a", "b", "c"}},
        {"a|b", "", {"a|b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kx::Tools::split(c.text, c.delimiters), c.expected) << "'" << c.text << "'";
    }
    Pieces out{"kept"};
    kx::Tools::split("x|y", "|", out);
    // This overload appends to the caller's list and does not clear it first.
    EXPECT_EQ(out, (Pieces{"kept", "x", "y"}));
}

TEST(Tools, NumberParsingStopsAtTheFirstForeignCharacter) {
    struct Case {
        std::string text;
        int i;
        float f;
    };
    // For 2.5e1 the integer parser stops at the point and gives 2, while the float parser reads
    // the exponent and gives 25. A number too big for int gives 0 and not the nearest limit.
    const Case cases[] = {
        {"12abc", 12, 12.f}, {"abc", 0, 0.f},  {" 7", 7, 7.f},     {"-5", -5, -5.f},
        {"", 0, 0.f},        {"2.5e1", 2, 25.f}, {"99999999999", 0, 99999999999.f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kx::Tools::toInt(c.text), c.i) << "'" << c.text << "'";
        EXPECT_FLOAT_EQ(kx::Tools::toFloat(c.text), c.f) << "'" << c.text << "'";
    }
    EXPECT_EQ(kx::Tools::toUInt("4294967295"), 4294967295u);
    EXPECT_EQ(kx::Tools::toUInt("x1"), 0u);
    EXPECT_EQ(kx::Tools::toUInt64("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(kx::Tools::toUInt64("12 34"), 12u);
}

TEST(Tools, ToStringUsesTheDefaultStreamFormat) {
    EXPECT_EQ(kx::Tools::toString(-42), "-42");
    EXPECT_EQ(kx::Tools::toString(static_cast<uint16_t>(65535)), "65535");
    EXPECT_EQ(kx::Tools::toString(static_cast<uint32_t>(4000000000u)), "4000000000");
    EXPECT_EQ(kx::Tools::toString(static_cast<uint64_t>(UINT64_MAX)), "18446744073709551615");
    EXPECT_EQ(kx::Tools::toString(1.5f), "1.5");
    // The default stream precision is six significant digits, so a float turned into text may not
    // read back as the same value.
    EXPECT_EQ(kx::Tools::toString(1.f / 3.f), "0.333333");
}

TEST(Tools, ReplaceAllRepeatsUntilNoneIsLeftAndAlwaysEnds) {
    struct Case {
        std::string text, from, to, expected;
    };
    // Two traces: aabb loses its inner ab, which leaves a new ab that is removed as well; xaaay
    // becomes xaay and then xay. Where the replacement contains the search text, repeating would
    // never end, so those cases get a single pass.
    const Case cases[] = {
        {"a\r\nb\r\n", "\r", "", "a\nb\n"},
        {"a|b|c", "|", ", ", "a, b, c"},
        // A replacement that makes a new occurrence is replaced again.
        {"aabb", "ab", "", ""},
        {"xaaay", "aa", "a", "xay"},
        // An empty search text changes nothing.
        {"abc", "", "z", "abc"},
        // A replacement containing the search text: each occurrence once.
        {"a.b.", ".", "..", "a..b.."},
        {"xx", "x", "yxy", "yxyyxy"},
    };
    // Copied from the const table because replace_all edits its first argument in place and
    // returns a reference to it.
    for (auto c : cases) {
        std::string& result = kx::Tools::replace_all(c.text, c.from, c.to);
        EXPECT_EQ(&result, &c.text);
        EXPECT_EQ(c.text, c.expected) << "from '" << c.from << "' to '" << c.to << "'";
    }
}

TEST(Tools, ConvertPointFromGLMirrorsAgainstTheDesignHeight) {
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    const auto saved = config->designSize;
    config->designSize = {720.f, 1280.f};
    engine::Vec2 p = kx::Tools::ConvertPointFromGL(engine::Vec2(10.f, 0.f));
    EXPECT_FLOAT_EQ(p.x, 10.f);
    EXPECT_FLOAT_EQ(p.y, 1280.f);
    // Mirroring twice must give the point back: with a height of 1280, y goes from 100 to 1180 and
    // back to 100.
    engine::Vec2 back = kx::Tools::ConvertPointFromGL(kx::Tools::ConvertPointFromGL(engine::Vec2(3.5f, 100.f)));
    EXPECT_FLOAT_EQ(back.x, 3.5f);
    EXPECT_FLOAT_EQ(back.y, 100.f);
    config->designSize = saved;
}

namespace {

// The callback keeps a pointer to its Shot, so the Shot must stay in place until the callback has
// run, which for saved shots is during a later step.
struct Shot {
    int calls = 0;
    engine::RenderTexture* texture = nullptr;
    // Starts with a value no screenshot reports, so an empty path from a callback differs from no
    // call at all.
    std::string path = "unset";
    kx::Tools::ScreenShotCallback callback() {
        return [this](engine::RenderTexture* t, const std::string& p) {
            ++calls;
            texture = t;
            path = p;
        };
    }
};

bool isRed(const engine::Color4B& c) { return c.r == 255 && c.g == 0 && c.b == 0 && c.a == 255; }

}  // namespace

TEST(Tools, ScreenShotsDrawTheNodeOrTheSceneAndNumberTheSavedFiles) {
    testsupport::DirectorHarness harness(64.f, 32.f, 64.f, 32.f);
    testsupport::TempDir dir;
    auto* fu = engine::FileUtils::getInstance();
    const std::string savedWritable = fu->getWritablePath();
    fu->setWritablePath(dir.path());

    auto* layer = engine::DrawNode::create();
    layer->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(10, 10), engine::Color4F::RED);
    // No scene holds this layer, so the test keeps its own reference over the frame steps until
    // the release at the end.
    layer->retain();

    // Unsaved: the callback comes at once with an empty path.
    Shot unsaved;
    engine::RenderTexture* rt = kx::Tools::screenShot(false, unsaved.callback(), layer);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(unsaved.calls, 1);
    EXPECT_EQ(unsaved.texture, rt);
    EXPECT_EQ(unsaved.path, "");
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(rt->getTexture()->getPixelsHigh(), 32);
    rt->retain();
    // The callback has already come by now, but the pixels are read only after a frame step. Point
    // (5, 5) lies inside the 10 by 10 square, and (30, 20) lies outside and must stay transparent.
    harness.step();
    EXPECT_TRUE(isRed(rt->getPixel(5, 5)));
    EXPECT_EQ(rt->getPixel(30, 20).a, 0);
    rt->release();

    // Saved: numbered files, the callback once the file is written.
    Shot first, second;
    // Both shots are requested before the next frame, so they wait for the same step and must
    // still get different numbers.
    kx::Tools::screenShot(true, first.callback(), layer)->retain();
    kx::Tools::screenShot(true, second.callback(), layer)->retain();
    EXPECT_EQ(first.calls, 0);
    harness.step();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.path, dir.path() + "/ScreenShot_0001.png");
    EXPECT_EQ(second.path, dir.path() + "/ScreenShot_0002.png");
    EXPECT_FALSE(dir.read("ScreenShot_0002.png").empty());
    // The returned textures were retained but not stored, so they are released through the
    // pointers the callbacks delivered.
    first.texture->release();
    second.texture->release();

    // No node: the running scene, into a given render texture.
    auto* scene = engine::Scene::create();
    auto* background = engine::DrawNode::create();
    background->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(64, 32), engine::Color4F::RED);
    scene->addChild(background);
    harness.runScene(scene);
    // Smaller than the 64 by 32 scene, so its corner pixel (15, 15) is still covered by the red
    // background.
    auto* given = engine::RenderTexture::create(16, 16);
    given->retain();
    Shot ofScene;
    EXPECT_EQ(kx::Tools::screenShot(given, false, ofScene.callback(), nullptr), given);
    EXPECT_EQ(ofScene.calls, 1);
    harness.step();
    EXPECT_TRUE(isRed(given->getPixel(15, 15)));
    given->release();
    // With a null target there is nothing to draw into, even though a scene is running, and a null
    // callback is accepted.
    EXPECT_EQ(kx::Tools::screenShot(nullptr, false, nullptr, nullptr), nullptr);

    layer->release();
    fu->setWritablePath(savedWritable);
}
