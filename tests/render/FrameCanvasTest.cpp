/*
 * Renders whole frames into a 56 x 32 memory canvas and compares the pixels with pictures painted
 * by hand. A test registers its images as in-memory PNG files, builds nodes in the running scene
 * and calls shoot(), which steps the harness once with the canvas as the screen target. The
 * expected side is a Picture, filled by plain rectangle blends in the order the nodes are drawn.
 * Node positions and paint rectangles count y from the bottom, while pixel lookups on both sides
 * count it from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/FrameCanvas.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

using namespace engine;

namespace {

// The expected picture, painted rectangle by rectangle with the blend the frame uses for
// premultiplied colours: out = src + dst x (1 - src alpha), in bytes rounded to nearest.
struct Picture {
    // Rows are stored top row first, the same way round as FrameCanvas::getPixel is read, so the
    // comparison needs no flip.
    int w, h;
    std::vector<Color4B> px;
    Picture(int width, int height, Color4B fill) : w(width), h(height), px(size_t(width * height), fill) {}
    // A rectangle in GL space (origin bottom left) of a premultiplied colour.
    void paint(int x0, int y0, int x1, int y1, Color4B src) {
        // The ranges are half open: 4 to 12 paints the eight rows 4..11. Nothing is clipped here,
        // so a rectangle has to lie inside the picture or at() indexes past the vector.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Flips from bottom-up to top-down: in a picture 32 high, y = 4 is row 27 from the
                // top.
                Color4B& d = at(x, h - 1 - y);
                const float keep = 1.f - src.a / 255.f;
                // Example: (0,0,128,128) over opaque red keeps 127/255 of the red, which gives
                // (127,0,128,255). An opaque source keeps nothing and simply replaces. The cap at
                // 255 has to come before the cast, as a larger value would not fit a byte.
                auto mix = [&](uint8_t s, uint8_t dst) { return uint8_t(std::lround(std::min(255.f, s + dst * keep))); };
                d = Color4B(mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), mix(src.a, d.a));
            }
    }
    Color4B& at(int x, int yFromTop) { return px[size_t(yFromTop * w + x)]; }
};

// The channels go through std::to_string because a uint8_t streamed directly would print as a
// character instead of a number.
std::string show(const Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

// Every pixel of the canvas against the expected picture; the first few differences are listed.
void expectSamePicture(const FrameCanvas& canvas, Picture& expected) {
    // Unequal sizes end the comparison here, before a pixel is looked up outside the smaller
    // picture. A failed ASSERT returns from this function only, so the calling test carries on.
    ASSERT_EQ(canvas.getWidth(), expected.w);
    ASSERT_EQ(canvas.getHeight(), expected.h);
    int differences = 0;
    for (int y = 0; y < expected.h; ++y)
        for (int x = 0; x < expected.w; ++x) {
            const Color4B got = canvas.getPixel(x, y), want = expected.at(x, y);
            if (got == want) continue;
            // The counter rises for each mismatch but only the first eight are printed; the check
            // after the loops then reports the total.
            if (++differences <= 8) ADD_FAILURE() << "pixel " << x << "," << y << ": " << show(got) << " != " << show(want);
        }
    EXPECT_EQ(differences, 0);
}

// A 56 x 32 frame showing its design of the same size one to one.
class FrameCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { scene = harness.runScene(); }
    // The render target and the font cache are reached through the director and a static call, not
    // through this fixture, so they are reset here before the canvas and the in-memory font files
    // go away.
    void TearDown() override {
        renderer()->setScreenTarget(nullptr);
        BMFontConfiguration::purgeCachedData();
    }
    // Encodes a real PNG, so a sprite created from this path gets its pixels through image
    // decoding. The colour is given unpremultiplied.
    void addPng(const std::string& path, int w, int h, testsupport::Rgba colour) {
        const auto png = testsupport::encodePng(testsupport::solidPixels(w, h, colour), w, h);
        assets.add(path, std::string(png.begin(), png.end()));
    }
    Renderer* renderer() const { return Director::getInstance()->getRenderer(); }
    // Renders one frame into the canvas.
    void shoot() {
        // The canvas is the target just for this one step. Calling shoot() again renders the scene
        // as it stands then, which lets a test change a node or texture and compare a second
        // frame.
        renderer()->setScreenTarget(&canvas);
        harness.step();
        renderer()->setScreenTarget(nullptr);
    }

    // Declared first and so destroyed last: the canvas and the assets go before the harness does.
    testsupport::DirectorHarness harness{56, 32, 56, 32, ResolutionPolicy::EXACT_FIT};
    testsupport::MemoryAssets assets;
    Scene* scene = nullptr;
    FrameCanvas canvas{56, 32};
};

TEST_F(FrameCanvasTest, AShotOfOverlappingSpritesAClippedChildAndABitmapFontLabel) {
    addPng("red.png", 8, 8, {255, 0, 0, 255});
    addPng("blue.png", 8, 8, {0, 0, 255, 255});
    addPng("green.png", 16, 16, {0, 255, 0, 255});
    // The font's page: "0" is the yellow left half, "1" the cyan right half.
    std::vector<testsupport::Rgba> page = testsupport::solidPixels(16, 8, {255, 255, 0, 255});
    // Overwrites columns 8..15 of the 16 wide page, exactly the cell that char 49 takes in the
    // font description below.
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) page[size_t(y * 16 + x)] = {0, 255, 255, 255};
    const auto pagePng = testsupport::encodePng(page, 16, 8);
    assets.add("digits.png", std::string(pagePng.begin(), pagePng.end()));
    // Ids 48 and 49 are the characters 0 and 1. With an advance of 8 equal to the glyph width,
    // "01" is 16 wide and its two cells touch without a gap or an overlap.
    assets.add("digits.fnt",
               "info face=\"Digits\" size=8\n"
               "common lineHeight=8 base=8 scaleW=16 scaleH=8 pages=1\n"
               "page id=0 file=\"digits.png\"\n"
               "char id=48 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n"
               "char id=49 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n");

    Sprite* red = Sprite::create("red.png");
    Sprite* blue = Sprite::create("blue.png");
    ASSERT_TRUE(red && blue);
    red->setPosition(Vec2(8, 8));    // 4..12 both ways
    blue->setPosition(Vec2(12, 12));  // 8..16, half transparent over the red
    blue->setOpacity(128);
    scene->addChild(red);
    scene->addChild(blue);

    DrawNode* stencil = DrawNode::create();
    // The stencil is white, yet no white appears in the expected picture: it decides where the
    // green shows and is not drawn itself.
    stencil->drawSolidRect(Vec2(20, 4), Vec2(30, 14), Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(stencil);
    Sprite* green = Sprite::create("green.png");
    ASSERT_TRUE(clip && green);
    green->setPosition(Vec2(26, 10));  // 18..34 x 2..18, shown only inside the stencil
    clip->addChild(green);
    scene->addChild(clip);

    Label* digits = Label::createWithBMFont("digits.fnt", "01");
    ASSERT_NE(digits, nullptr);
    // With the anchor at the bottom left, the position is the label's corner: the glyphs fill
    // 34..42 and 42..50 across and 18..26 up.
    digits->setAnchorPoint(Vec2(0, 0));
    digits->setPosition(Vec2(34, 18));
    scene->addChild(digits);

    shoot();

    Picture expected(56, 32, Color4B(0, 0, 0, 255));
    expected.paint(4, 4, 12, 12, Color4B(255, 0, 0, 255));
    // Opacity 128 on pure blue becomes (0,0,128,128) once premultiplied. It has to be painted
    // after the red, as the scene draws it: in the shared square 8..12 the result is
    // (127,0,128,255), elsewhere over black (0,0,128,255).
    expected.paint(8, 8, 16, 16, Color4B(0, 0, 128, 128));
    expected.paint(20, 4, 30, 14, Color4B(0, 255, 0, 255));
    expected.paint(34, 18, 42, 26, Color4B(255, 255, 0, 255));
    expected.paint(42, 18, 50, 26, Color4B(0, 255, 255, 255));
    expectSamePicture(canvas, expected);
}

TEST_F(FrameCanvasTest, StencilsClipByShapeInvertedNestedAndByAlphaThreshold) {
    // A 16 x 16 texture whose left half is transparent: with a threshold only its right half
    // is a stencil.
    std::vector<testsupport::Rgba> half = testsupport::solidPixels(16, 16, {255, 255, 255, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) half[size_t(y * 16 + x)] = {0, 0, 0, 0};
    const auto halfPng = testsupport::encodePng(half, 16, 16);
    assets.add("half.png", std::string(halfPng.begin(), halfPng.end()));
    addPng("white.png", 56, 32, {255, 255, 255, 255});

    // One clipping setup: build fills an empty scene, and expect paints what should be visible
    // onto an opaque black picture.
    struct Case {
        const char* name;
        std::function<void(Scene*)> build;
        std::function<void(Picture&)> expect;
    };
    // Centred, it covers the entire frame, so whatever the clip lets through turns white and the
    // white area is the shape of the clip.
    auto fullWhite = [] {
        Sprite* s = Sprite::create("white.png");
        s->setPosition(Vec2(28, 16));
        return s;
    };
    auto rect = [](int x0, int y0, int x1, int y1) {
        DrawNode* d = DrawNode::create();
        d->drawSolidRect(Vec2(float(x0), float(y0)), Vec2(float(x1), float(y1)), Color4F(1, 1, 1, 1));
        return d;
    };
    const Case cases[] = {
        {"inverted",
         [&](Scene* s) {
             ClippingNode* c = ClippingNode::create(rect(10, 10, 20, 20));
             c->setInverted(true);
             c->addChild(fullWhite());
             s->addChild(c);
         },
         [](Picture& p) {
             // White first, then the hole: paint replaces with opaque colours, so the reverse
             // order would cover the hole again.
             p.paint(0, 0, 56, 32, Color4B(255, 255, 255, 255));
             p.paint(10, 10, 20, 20, Color4B(0, 0, 0, 255));
         }},
        {"nested: the inner clip stays inside the outer one",
         [&](Scene* s) {
             // The outer clip spans x 0..20 and the inner one 10..40, so 10..20 is left; in height
             // the inner 8..24 is the tighter one. An inner clip that ignored its parent would
             // show white up to x = 40.
             ClippingNode* outer = ClippingNode::create(rect(0, 0, 20, 32));
             ClippingNode* inner = ClippingNode::create(rect(10, 8, 40, 24));
             inner->addChild(fullWhite());
             outer->addChild(inner);
             s->addChild(outer);
         },
         [](Picture& p) { p.paint(10, 8, 20, 24, Color4B(255, 255, 255, 255)); }},
        {"alpha threshold: transparent stencil pixels do not count",
         [&](Scene* s) {
             Sprite* shape = Sprite::create("half.png");
             shape->setPosition(Vec2(28, 16));  // 20..36 x 8..24; its opaque half is 28..36
             ClippingNode* c = ClippingNode::create(shape);
             c->setAlphaThreshold(0.5f);
             c->addChild(fullWhite());
             s->addChild(c);
         },
         [](Picture& p) { p.paint(28, 8, 36, 24, Color4B(255, 255, 255, 255)); }},
        {"a clipping layout (a list's view) shows its content inside its own rectangle",
         [&](Scene* s) {
             ui::Layout* layout = ui::Layout::create();
             layout->setContentSize(Size(20, 12));
             layout->setPosition(Vec2(6, 4));
             layout->setClippingEnabled(true);
             // The child is placed relative to the layout, so the white picture starts at (6, 4)
             // and reaches past the layout's 20 x 12 on the right and at the top, where it has to
             // be cut.
             layout->addChild(fullWhite());
             s->addChild(layout);
         },
         [](Picture& p) { p.paint(6, 4, 26, 16, Color4B(255, 255, 255, 255)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so the nodes of the case before have to go or they would be
        // drawn into this shot too.
        scene->removeAllChildren();
        c.build(scene);
        shoot();
        Picture expected(56, 32, Color4B(0, 0, 0, 255));
        c.expect(expected);
        expectSamePicture(canvas, expected);
    }
}

TEST_F(FrameCanvasTest, HalfTransparentQuadsPaintSharedEdgesOnceAndScaledTexturesFollowTheirFilter) {
    // Two triangles of one quad share a diagonal through pixel centres: blended twice it
    // would show as a darker line.
    addPng("grey.png", 4, 4, {255, 255, 255, 255});
    Sprite* veil = Sprite::create("grey.png");
    veil->setScale(8.f);  // 32 x 32 at 0..32 x 0..32
    veil->setPosition(Vec2(16, 16));
    veil->setOpacity(100);
    veil->getTexture()->setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    scene->addChild(veil);
    // A 2 x 1 texture, black and white, scaled up 8 times: nearest gives two flat halves, linear
    // a ramp between the texel centres.
    const std::vector<testsupport::Rgba> pair = {{0, 0, 0, 255}, {255, 255, 255, 255}};
    const auto pairPng = testsupport::encodePng(pair, 2, 1);
    assets.add("pair.png", std::string(pairPng.begin(), pairPng.end()));
    Sprite* ramp = Sprite::create("pair.png");
    ramp->setScale(8.f);  // 16 x 8 at 36..52 x 20..28
    ramp->setPosition(Vec2(44, 24));
    scene->addChild(ramp);

    shoot();
    Picture expected(56, 32, Color4B(0, 0, 0, 255));
    // White at opacity 100 over black gives 100. A pixel blended a second time would read 161, so
    // an exact comparison finds a diagonal that both triangles paint.
    expected.paint(0, 0, 32, 32, Color4B(100, 100, 100, 100));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_EQ(canvas.getPixel(x, y), expected.at(x, y)) << x << "," << y;
    // Linear (the default): black up to the first texel's centre, white from the second's.
    const int row = 31 - 24;
    EXPECT_EQ(canvas.getPixel(36, row).r, 0);
    EXPECT_EQ(canvas.getPixel(51, row).r, 255);
    // The texel centres lie at x = 40 and x = 48. In between just a steady rise is asked for, with
    // a loose middle value at x = 44, so that the filter's rounding does not matter.
    for (int x = 37; x < 51; ++x) EXPECT_LE(canvas.getPixel(x - 1, row).r, canvas.getPixel(x, row).r);
    EXPECT_GT(canvas.getPixel(44, row).r, 100);
    EXPECT_LT(canvas.getPixel(44, row).r, 155);

    ramp->getTexture()->setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    shoot();
    // With nearest filtering the step falls on the border between the two texels, 36 + 8 = 44.
    for (int x = 36; x < 52; ++x) EXPECT_EQ(canvas.getPixel(x, row).r, x < 44 ? 0 : 255) << x;
}

TEST_F(FrameCanvasTest, ARenderTextureShowsWhatWasDrawnIntoItTheRightWayUp) {
    addPng("red.png", 8, 8, {255, 0, 0, 255});
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    Sprite* red = Sprite::create("red.png");
    red->setPosition(Vec2(4, 12));  // the top-left quarter of the texture
    // The sprite is never added to a parent, so this reference keeps it alive until the frame has
    // been rendered; the release after shoot() pairs with it.
    red->retain();
    rt->beginWithClear(0, 0, 1, 1);
    red->visit(renderer(), Mat4::IDENTITY, 0);
    rt->end();
    rt->setPosition(Vec2(8, 8));  // its sprite is centred: 0..16 x 0..16
    scene->addChild(rt);
    shoot();
    red->release();

    Picture expected(56, 32, Color4B(0, 0, 0, 255));
    expected.paint(0, 0, 16, 16, Color4B(0, 0, 255, 255));
    // Red belongs in the top-left quarter, 8..16 up. A texture shown upside down would have it at
    // 0..8, and the comparison would fail.
    expected.paint(0, 8, 8, 16, Color4B(255, 0, 0, 255));
    expectSamePicture(canvas, expected);
}

}  // namespace
