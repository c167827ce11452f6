// The four sprite sheets of the start-up load into the engine's frame cache
// with the frames, sizes and colours their sources give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SamplePack.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "support/DirectorHarness.h"

using testsupport::AssetRootScope;
using testsupport::SamplePack;
using rapidjson::Value;

namespace {

// One sheet to check: the JSON source it is made from, and the frame list and page image that are
// looked up under the compiled pack's root.
struct Sheet {
    const char* source;
    const char* plist;
    const char* page;
};

const std::vector<Sheet> kSheets = {
    {"plist/imgs.src.json", "plist/imgs.plist", "plist/imgs.png"},
    {"flag/flag.src.json", "flag/flag.plist", "flag/flag.png"},
    {"plist/targets.src.json", "plist/targets.plist", "plist/targets.png"},
    {"plist/bubbles.src.json", "plist/bubbles.plist", "plist/bubbles.png"},
};

// Reads a colour as 0xRRGGBBAA, skipping the first character. Seven characters mean no alpha was
// given, so the value moves up a byte and gets full alpha: "#3366CC" becomes 0x3366CCFF. Longer
// text is taken as it stands. Text without hex digits after the first character makes stoul throw.
uint32_t parseColour(const std::string& text) {
    uint32_t v = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    return text.size() == 7 ? (v << 8) | 0xffu : v;
}

}  // namespace

// For each sheet the source is the reference: every frame it lists is fetched from the cache by
// name, and its rectangle and centre pixel are compared with the size and colour given there.
TEST(SpriteSheets, EveryFrameOfTheSourcesWithItsSizeAndColour) {
    const SamplePack& pack = SamplePack::get();
    ASSERT_TRUE(pack.compiled);
    testsupport::DirectorHarness harness;
    AssetRootScope root(pack.dir);
    auto* cache = engine::SpriteFrameCache::getInstance();
    const bool premultiplied = engine::Image::isPNGPremultipliedAlphaEnabled();
    // Premultiplied loading would scale the colours by alpha, so a red of 255 at alpha 128 would
    // read as about 128 and not match the source. The old setting is restored after the loop.
    engine::Image::setPNGPremultipliedAlphaEnabled(false);

    for (const Sheet& sheet : kSheets) {
        SCOPED_TRACE(sheet.plist);
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet.plist));
        auto doc = SamplePack::source(sheet.source);
        ASSERT_FALSE(doc->HasParseError());
        // The image is reference counted and owned by this loop, which gives it up with release()
        // once the frames are compared.
        auto* page = new engine::Image();
        ASSERT_TRUE(page->initWithImageFile(engine::FileUtils::getInstance()->fullPathForFilename(sheet.page)));
        const Value& size = (*doc)["frameSize"];
        std::vector<engine::Rect> placed;
        for (const Value& f : (*doc)["frames"].GetArray()) {
            const std::string name = f["name"].GetString();
            engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            // A frame's own size goes before the size given for the whole sheet.
            const Value& s = f.HasMember("size") ? f["size"] : size;
            const engine::Rect rect = frame->getRect();
            EXPECT_EQ(rect.size.width, s[0].GetFloat()) << name;
            EXPECT_EQ(rect.size.height, s[1].GetFloat()) << name;
            // The width before trimming equals the width on the page, so no empty columns were cut
            // off.
            EXPECT_EQ(frame->getOriginalSize().width, s[0].GetFloat()) << name;
            // Inside the page, on a texture of the page's size, overlapping no other frame.
            ASSERT_NE(frame->getTexture(), nullptr) << name;
            EXPECT_EQ(frame->getTexture()->getPixelsWide(), page->getWidth());
            EXPECT_LE(rect.origin.x + rect.size.width, float(page->getWidth())) << name;
            EXPECT_LE(rect.origin.y + rect.size.height, float(page->getHeight())) << name;
            // Each frame is compared with those placed before it, which covers every pair of the
            // sheet once. The list starts empty for the next sheet.
            for (const engine::Rect& other : placed) EXPECT_FALSE(rect.intersectsRect(other)) << name;
            placed.push_back(rect);
            // The tile's inside shows the source's colour.
            const uint32_t rgba = parseColour(f["colour"].GetString());
            // The pixel is taken from the middle, away from the edges: a 64 x 64 frame at (10, 20)
            // is read at (42, 52).
            const auto p = page->getPixel(int(rect.origin.x + rect.size.width / 2), int(rect.origin.y + rect.size.height / 2));
            // The channels are taken from the top byte down: 0x3366CCFF gives red 0x33, green
            // 0x66, blue 0xCC and alpha 0xFF.
            EXPECT_EQ(p.r, rgba >> 24) << name;
            EXPECT_EQ(p.g, (rgba >> 16) & 0xff) << name;
            EXPECT_EQ(p.b, (rgba >> 8) & 0xff) << name;
            EXPECT_EQ(p.a, rgba & 0xff) << name;
        }
        page->release();
    }
    engine::Image::setPNGPremultipliedAlphaEnabled(premultiplied);
    // The sheets stay loaded together until here, and then only their own frames leave the shared
    // cache.
    for (const Sheet& sheet : kSheets) cache->removeSpriteFramesFromFile(sheet.plist);
}
