/*
 * Feeds atlas text to the reader and compares the pages and regions it builds with numbers worked
 * out by hand from that text. The text comes from memory, except in the case that asks for a path
 * which can't be read. A recording loader takes the place of real textures and notes which page
 * images are requested and which are released. It has to outlive the atlas, because the atlas
 * calls it again on destruction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "SampleSkeleton.h"
#include "spine/Atlas.h"

using spine::Atlas;

namespace {

// The length goes along with the pointer, so text with zero bytes inside reaches the reader whole.
Atlas fromText(const std::string& text, sample::RecordingTextureLoader* loader = nullptr) {
    return Atlas(text.data(), text.size(), "dir", loader);
}

}  // namespace

TEST(Atlas, ReadsPageAndRegions) {
    sample::RecordingTextureLoader loader;
    // Declared outside the inner block so that the pointer can still be compared after the atlas
    // is destroyed; it is never followed.
    void* texture = nullptr;
    {
        Atlas atlas(sample::kAtlas, std::strlen(sample::kAtlas), "EFFECT", &loader);
        ASSERT_TRUE(atlas.getError().empty()) << atlas.getError();
        // ASSERT ends the test here if the count is wrong, so element 0 is not taken from an empty
        // list.
        ASSERT_EQ(atlas.getPages().size(), 1u);
        const spine::AtlasPage& page = *atlas.getPages()[0];
        EXPECT_EQ(page.name, "skeleton.png");
        EXPECT_EQ(page.texturePath, "EFFECT/skeleton.png");
        EXPECT_EQ(page.width, 128);
        EXPECT_EQ(page.height, 64);
        EXPECT_EQ(page.format, spine::Format_RGBA8888);
        EXPECT_EQ(page.minFilter, spine::TextureFilter_Linear);
        EXPECT_EQ(page.magFilter, spine::TextureFilter_Linear);
        EXPECT_EQ(page.uWrap, spine::TextureWrap_ClampToEdge);
        ASSERT_EQ(loader.loaded, std::vector<std::string>{"EFFECT/skeleton.png"});
        texture = page.getRendererObject();
        EXPECT_NE(texture, nullptr);

        ASSERT_EQ(atlas.getRegions().size(), 4u);
        const spine::AtlasRegion* body = atlas.findRegion("body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->page, &page);
        EXPECT_EQ(body->width, 40);
        EXPECT_EQ(body->height, 60);
        EXPECT_FALSE(body->rotate);
        // Coordinates are page pixels divided by the page size: body starts at 0, 0 and is 40 by
        // 60 on a page of 128 by 64.
        EXPECT_FLOAT_EQ(body->u2, 40.0f / 128);
        EXPECT_FLOAT_EQ(body->v2, 60.0f / 64);

        // A rotated region lies turned on the page: its packed width is its height.
        const spine::AtlasRegion* red = atlas.findRegion("body_red");
        ASSERT_NE(red, nullptr);
        EXPECT_TRUE(red->rotate);
        EXPECT_EQ(red->degrees, 90);
        // Packed at 40, 0 and turned, the 40 by 60 region covers 60 pixels across and 40 down: u
        // runs from 40 to 100, v ends at 40.
        EXPECT_FLOAT_EQ(red->u, 40.0f / 128);
        EXPECT_FLOAT_EQ(red->u2, 100.0f / 128);
        EXPECT_FLOAT_EQ(red->v2, 40.0f / 64);
        EXPECT_EQ(red->originalWidth, 40);  // no "orig": the size

        const spine::AtlasRegion* arm = atlas.findRegion("arm");
        ASSERT_NE(arm, nullptr);
        // This region uses "bounds", which gives x, y, width and height on one line.
        EXPECT_EQ(arm->x, 100);
        EXPECT_EQ(arm->width, 20);
        EXPECT_EQ(arm->height, 8);

        const spine::AtlasRegion* hand = atlas.findRegion("hand");
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->originalWidth, 10);
        EXPECT_EQ(hand->originalHeight, 12);
        EXPECT_FLOAT_EQ(hand->offsetX, 1);
        EXPECT_FLOAT_EQ(hand->offsetY, 2);

        EXPECT_EQ(atlas.findRegion("nope"), nullptr);
        EXPECT_EQ(atlas.findRegion(""), nullptr);
    }
    // Leaving the block destroyed the atlas, which must hand back the one texture exactly once.
    EXPECT_EQ(loader.unloaded, std::vector<void*>{texture});
}

TEST(Atlas, ReadsSeveralPagesAndNewerFieldForms) {
    Atlas atlas = fromText(
        "a.png\nsize: 64, 64\nfilter: Nearest, Linear\nrepeat: xy\npma: true\nr1\n  bounds: 0, 0, 8, 16\n"
        "  offsets: 1, 2, 10, 20\n  rotate: 90\n\n"
        "b.png\nsize: 32,32\nformat: RGB565\nrepeat: x\nr2\nxy: 4, 4\nsize: 4, 4\n");
    ASSERT_EQ(atlas.getPages().size(), 2u);
    const auto& a = *atlas.getPages()[0];
    const auto& b = *atlas.getPages()[1];
    EXPECT_EQ(a.minFilter, spine::TextureFilter_Nearest);
    EXPECT_EQ(a.magFilter, spine::TextureFilter_Linear);
    EXPECT_EQ(a.uWrap, spine::TextureWrap_Repeat);
    EXPECT_EQ(a.vWrap, spine::TextureWrap_Repeat);
    EXPECT_TRUE(a.pma);
    EXPECT_EQ(b.format, spine::Format_RGB565);
    EXPECT_EQ(b.uWrap, spine::TextureWrap_Repeat);
    EXPECT_EQ(b.vWrap, spine::TextureWrap_ClampToEdge);

    const auto* r1 = atlas.findRegion("r1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->page, &a);
    EXPECT_TRUE(r1->rotate);
    EXPECT_EQ(r1->originalWidth, 10);
    EXPECT_EQ(r1->originalHeight, 20);
    EXPECT_FLOAT_EQ(r1->offsetY, 2);
    // Turned by 90 degrees, the 8 by 16 region covers 16 pixels across and 8 down.
    EXPECT_FLOAT_EQ(r1->u2, 16.0f / 64);
    EXPECT_FLOAT_EQ(r1->v2, 8.0f / 64);
    const auto* r2 = atlas.findRegion("r2");
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->page, &b);
    // The fields of r2 are not indented, yet its "size" must go to the region: had it changed the
    // page, the divisor would not be 32.
    EXPECT_FLOAT_EQ(r2->u, 4.0f / 32);
}

TEST(Atlas, MissingFileGivesAnErrorAndNoPages) {
    sample::RecordingTextureLoader loader;
    Atlas atlas("/nonexistent/dir/missing.atlas", &loader);
    EXPECT_TRUE(atlas.getPages().empty());
    EXPECT_NE(atlas.getError().find("missing.atlas"), std::string::npos);
    EXPECT_TRUE(loader.loaded.empty());
}

TEST(Atlas, MalformedTextNeverCrashes) {
    // The case with zero bytes needs its explicit length, since a plain literal would end at the
    // first one. The 20 counts 19 characters and the closing zero.
    const std::string cases[] = {
        "",
        "\n\n\n",
        "size: 1,2\nfilter: Linear\n",                        // fields before any page
        "p.png\nsize: a,b\nr\n  xy: 1\n  size: -5, 99999999999\n",  // bad numbers are skipped
        "p.png\nr\n  bounds: 1,2,3\n  rotate: maybe\n  split: 1,2\n",
        "p.png\nsize: 0,0\nr\n  size: 4,4\n",                 // zero page size: no texture coordinates
        std::string("p.png\0size: 4,4\n\0r\n", 20),
        "p.png\r\nsize: 8,8\r\nr\r\n  xy: 0,0\r\n  size: 4,4\r\n",
    };
    for (const std::string& text : cases) {
        sample::RecordingTextureLoader loader;
        Atlas atlas = fromText(text, &loader);
        for (auto& r : atlas.getRegions()) {
            EXPECT_NE(r->page, nullptr);
            // Dividing by a page size of zero would give infinity or NaN here.
            EXPECT_TRUE(std::isfinite(r->u) && std::isfinite(r->v2)) << text;
        }
        // Having no pages and reporting an error must go together: one without the other fails.
        EXPECT_EQ(atlas.getPages().empty(), !atlas.getError().empty()) << text;
    }
    // Index 7 is the text with CRLF line ends. A carriage return left on the name would make the
    // lookup of "r" fail; u2 is 4 / 8.
    Atlas crlf = fromText(cases[7]);
    ASSERT_NE(crlf.findRegion("r"), nullptr);
    EXPECT_FLOAT_EQ(crlf.findRegion("r")->u2, 0.5f);
}
