/*
 * Checks the geometry that render nodes produce, mostly by reading their vertex lists and in
 * places by running a frame. Scale9Sprite, ProgressTimer and DrawNode are set up through their
 * setters, and the resulting positions, texture coordinates and colours are compared with numbers
 * worked out by hand. Where a frame is needed, the harness is stepped first and then the
 * renderer's recorded draws or a RenderTexture's pixels are read. Vertex positions count y from
 * the bottom, texture coordinates from the top of the picture.
 */
#include "RenderFixture.h"

#include <functional>

#include "engine/io/FileUtils.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Image.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "support/TempDir.h"

using namespace engine;

// Adds nothing of its own: the scene, the harness, renderer() and addPng() used below are
// inherited.
class GeometryTest : public RenderFixture {};

namespace {
// Keeps the order and drops depth, colour and texture coordinates, so an index into the result is
// also the index of the vertex.
std::vector<Vec2> positions(const std::vector<V3F_C4B_T2F>& v) {
    std::vector<Vec2> out;
    for (const auto& p : v) out.emplace_back(p.vertices.x, p.vertices.y);
    return out;
}
}  // namespace

TEST_F(GeometryTest, Scale9KeepsCornersAndStretchesTheMiddle) {
    addPng("ui/box.png", 30, 30);
    // The last rectangle is the stretching middle in picture pixels. On a 30 x 30 picture it
    // leaves 30 - 10 - 10 = 10 for the right cap.
    Scale9Sprite* s = Scale9Sprite::create("ui/box.png", Rect::ZERO, Rect(10, 10, 10, 10));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getOriginalSize(), Size(30, 30));
    EXPECT_EQ(s->getPreferredSize(), Size(30, 30));
    EXPECT_FLOAT_EQ(s->getInsetRight(), 10);
    s->setPreferredSize(Size(100, 50));
    EXPECT_EQ(s->getContentSize(), Size(100, 50));
    // Sixteen vertices form a 4 x 4 grid, bottom row first and left to right, so index 5 is row 1,
    // column 1: the inner corner at the bottom left.
    const auto& v = s->getSliceVertices();
    ASSERT_EQ(v.size(), 16u);
    // The caps stay 10 wide while the middle takes the rest: 100 - 10 = 90 across and 50 - 10 = 40
    // up.
    const float xs[4] = {0, 10, 90, 100}, ys[4] = {0, 10, 40, 50};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(v[static_cast<size_t>(row * 4 + col)].vertices, Vec3(xs[col], ys[row], 0));
    // Inner corner: 10 from the left, 10 up from the bottom = row 20 of 30 from the top.
    EXPECT_FLOAT_EQ(v[5].texCoords.u, 10.f / 30);
    EXPECT_FLOAT_EQ(v[5].texCoords.v, 20.f / 30);

    s->setPreferredSize(Size(10, 60));  // narrower than both side caps: they shrink together
    // The caps want 10 + 10 = 20 but have 10, so each is halved to 5. Columns 1 and 2 then meet at
    // x = 5 and the middle has no width.
    EXPECT_EQ(positions(s->getSliceVertices())[1], Vec2(5, 0));
    EXPECT_EQ(positions(s->getSliceVertices())[2], Vec2(5, 0));
    s->setScale9Enabled(false);
    // Without slicing a single quad of four vertices is left.
    EXPECT_EQ(s->getSliceVertices().size(), 4u);

    Scale9Sprite* defaults = Scale9Sprite::create("ui/box.png");
    defaults->setContentSize(Size(60, 60));
    EXPECT_EQ(positions(defaults->getSliceVertices())[5], Vec2(10, 10));  // the middle third
    EXPECT_EQ(Scale9Sprite::create("ui/missing.png"), nullptr);
}

TEST_F(GeometryTest, Scale9InsetsOneEdgeAtATime) {
    addPng("ui/box.png", 30, 30);
    // The setter calls to make on a fresh 30 x 30 sprite and the cap rectangle they should lead
    // to. Its y counts from the top: a bottom inset of 7 leaves y at 0 and shortens the height to
    // 23.
    struct Case {
        const char* name;
        std::function<void(Scale9Sprite*)> set;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"left alone keeps the other edges at 0", [](Scale9Sprite* s) { s->setInsetLeft(5); }, Rect(5, 0, 25, 30)},
        {"bottom alone", [](Scale9Sprite* s) { s->setInsetBottom(7); }, Rect(0, 0, 30, 23)},
        {"all four in the order left, right, top, bottom",
         [](Scale9Sprite* s) {
             s->setInsetLeft(3);
             s->setInsetRight(4);
             s->setInsetTop(5);
             s->setInsetBottom(6);
         },
         Rect(3, 5, 23, 19)},
        {"one edge changed after cap insets", [](Scale9Sprite* s) {
             s->setCapInsets(Rect(10, 10, 10, 10));
             // Moving the left edge must leave the right inset at 10, so the width grows from 10
             // to 30 - 2 - 10 = 18 instead of the rectangle just shifting.
             s->setInsetLeft(2);
         }, Rect(2, 10, 18, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scale9Sprite* s = Scale9Sprite::create("ui/box.png");
        ASSERT_NE(s, nullptr);
        c.set(s);
        EXPECT_TRUE(s->getCapInsets().equals(c.expected));
    }
    Scale9Sprite* s = Scale9Sprite::create("ui/box.png");
    // Four insets of 10 describe the same middle as Rect(10, 10, 10, 10), so the columns fall at
    // 10 and 90 as they do with cap insets.
    s->setInsetLeft(10);
    s->setInsetRight(10);
    s->setInsetTop(10);
    s->setInsetBottom(10);
    EXPECT_FLOAT_EQ(s->getInsetRight(), 10);
    s->setPreferredSize(Size(100, 50));
    EXPECT_EQ(positions(s->getSliceVertices())[1], Vec2(10, 0));
    EXPECT_EQ(positions(s->getSliceVertices())[2], Vec2(90, 0));
}

TEST_F(GeometryTest, FlippedScale9ShowsThePictureMirrored) {
    addPng("ui/box.png", 30, 30);
    // Where the picture's left edge (u = 0) and bottom edge (v = 1) end up.
    struct Case {
        const char* name;
        bool sliced, flipX, flipY;
        float leftEdgeX, bottomEdgeY;
    };
    const Case cases[] = {
        {"simple", false, false, false, 0, 0},
        {"simple, flipped in x", false, true, false, 100, 0},
        {"simple, flipped in y", false, false, true, 0, 50},
        {"sliced, flipped in x", true, true, false, 100, 0},
        {"sliced, flipped in both", true, true, true, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scale9Sprite* s = Scale9Sprite::create("ui/box.png", Rect::ZERO, Rect(10, 10, 10, 10));
        ASSERT_NE(s, nullptr);
        s->setScale9Enabled(c.sliced);
        s->setPreferredSize(Size(100, 50));
        (void)s->getSliceVertices();
        // The vertices were already fetched once at this size, so the flips have to show up in
        // geometry that had been built before them.
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        const auto& v = s->getSliceVertices();
        ASSERT_FALSE(v.empty());
        for (const auto& p : v) {
            // Vertices are picked by the part of the picture they show, not by index, so the check
            // holds for 4 and for 16 vertices and whatever order a flip leaves them in.
            if (p.texCoords.u == 0.f) {
                EXPECT_FLOAT_EQ(p.vertices.x, c.leftEdgeX);
            }
            if (p.texCoords.v == 1.f) {
                EXPECT_FLOAT_EQ(p.vertices.y, c.bottomEdgeY);
            }
        }
        if (c.sliced) {
            // The left cap (10 wide in the picture) keeps its size on the mirrored side.
            for (const auto& p : v) {
                if (p.texCoords.u == 10.f / 30) {
                    // Mirrored, the cap's inner edge lies 10 in from the right: 100 - 10 = 90.
                    EXPECT_FLOAT_EQ(p.vertices.x, c.flipX ? 90.f : 10.f);
                }
            }
        }
    }
}

TEST_F(GeometryTest, ProgressTimerShapes) {
    addPng("ui/bar.png", 100, 20);
    ProgressTimer* radial = ProgressTimer::create(Sprite::create("ui/bar.png"));
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(radial->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_EQ(radial->getContentSize(), Size(100, 20));
    // fan lists the expected outline: the centre of the 100 x 20 bar first, then points along its
    // border starting from the middle of the top edge.
    struct Case {
        float percent;
        bool reverse;
        std::vector<Vec2> fan;
    };
    // A quarter turn goes from the top middle around one corner to the middle of a side, to the
    // right or, reversed, to the left. A full turn passes all four corners and ends where it
    // began, which makes 7 points with the centre; 0 percent yields no vertices.
    for (const Case& c : std::vector<Case>{
             {0, false, {}},
             {25, false, {Vec2(50, 10), Vec2(50, 20), Vec2(100, 20), Vec2(100, 10)}},
             {25, true, {Vec2(50, 10), Vec2(50, 20), Vec2(0, 20), Vec2(0, 10)}},
             {100, false, {Vec2(50, 10), Vec2(50, 20), Vec2(100, 20), Vec2(100, 0), Vec2(0, 0), Vec2(0, 20), Vec2(50, 20)}},
         }) {
        SCOPED_TRACE(c.percent);
        radial->setReverseDirection(c.reverse);
        radial->setPercentage(c.percent);
        const auto got = positions(radial->getVertexData());
        // The sizes have to agree before the loop indexes both lists.
        ASSERT_EQ(got.size(), c.fan.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i].fuzzyEquals(c.fan[i], 1e-3f)) << i;
    }
    // Values outside 0..100 are clamped: 150 is kept as 100 and -5 as 0.
    radial->setPercentage(150);
    EXPECT_EQ(radial->getPercentage(), 100);
    radial->setPercentage(-5);
    EXPECT_EQ(radial->getPercentage(), 0);

    ProgressTimer* bar = ProgressTimer::create(Sprite::create("ui/bar.png"));
    bar->setType(ProgressTimer::Type::BAR);
    // A midpoint at the left and a change rate in x alone make the bar grow rightwards at full
    // height. At 50 percent it covers 0..50, in the order bottom left, top left, bottom right, top
    // right, and the picture is cut at u = 0.5 rather than squeezed.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    EXPECT_EQ(positions(bar->getVertexData()), (std::vector<Vec2>{Vec2(0, 0), Vec2(0, 20), Vec2(50, 0), Vec2(50, 20)}));
    EXPECT_FLOAT_EQ(bar->getVertexData()[2].texCoords.u, 0.5f);
    bar->setMidpoint(Vec2(1, 0));  // grows from the right
    EXPECT_EQ(positions(bar->getVertexData())[0], Vec2(50, 0));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);

    scene->addChild(radial);
    radial->setPercentage(25);
    radial->setOpacity(128);
    harness.step();
    auto draws = renderer()->getDraws();
    // The bar was never added to the scene, so the radial timer's fan of four points is the one
    // draw of this frame.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].vertexCount, 4);
    EXPECT_EQ(draws[0].opacity, 128);
}

TEST_F(GeometryTest, ProgressTimerTakesItsParentsCascadedColourAndOpacity) {
    addPng("ui/bar.png", 100, 20);
    Node* parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("ui/bar.png"));
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setPercentage(100);
    timer->setColor(Color3B(255, 0, 200));
    parent->addChild(timer);
    // The parent changes after the child was attached, so the new colour and opacity have to reach
    // a timer that is already in place.
    parent->setColor(Color3B(128, 255, 255));
    parent->setOpacity(51);
    // Premultiplied picture: the colour is scaled by the opacity too.
    const Color4B c = timer->getVertexData()[0].colors;
    EXPECT_EQ(c.a, 51);
    // Red is 255 x 128 / 255 = 128 after the parent's colour, then 128 x 51 / 255 = 25 after the
    // opacity, with the fraction dropped. Blue goes from 200 to 40 in the same way.
    EXPECT_EQ(c.r, 128 * 51 / 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 200 * 51 / 255);
    EXPECT_EQ(timer->getColor(), Color3B(255, 0, 200));  // its own colour is unchanged
}

TEST_F(GeometryTest, DrawNodeKeepsShapesUntilCleared) {
    DrawNode* d = DrawNode::create(3);
    EXPECT_EQ(d->getLineWidth(), 3);
    d->drawRect(Vec2(0, 0), Vec2(10, 5), Color4F::RED);
    const Vec2 poly[4] = {Vec2(0, 0), Vec2(4, 0), Vec2(4, 4), Vec2(0, 4)};
    d->drawPoly(poly, 4, true, Color4F::GREEN);
    d->drawSolidPoly(poly, 4, Color4F::BLUE);
    // Neither this call nor the one with a null array may add anything, so the triangle count
    // stays at the two that make up the four-sided polygon above.
    d->drawSolidPoly(poly, 2, Color4F::BLUE);  // too few points
    d->drawSolidPoly(nullptr, 4, Color4F::BLUE);
    // Four edges from the rectangle and four from the polygon, whose third argument closes it with
    // an edge back to the first point.
    EXPECT_EQ(d->getLines().size(), 8u);
    EXPECT_EQ(d->getLines()[1].from, Vec2(10, 0));
    EXPECT_EQ(d->getLines()[0].width, 3);
    EXPECT_EQ(d->getTriangles().size(), 2u);
    scene->addChild(d);
    harness.step();
    auto draws = renderer()->getDraws();
    ASSERT_EQ(draws.size(), 1u);
    // All shapes go out in one draw: three vertices for a triangle and four for a line, 6 + 32 =
    // 38.
    EXPECT_EQ(draws[0].vertexCount, 2 * 3 + 8 * 4);
    d->clear();
    EXPECT_TRUE(d->getLines().empty());
    // The node is still in the scene but has nothing left to show, so it must not issue an empty
    // draw.
    harness.step();
    EXPECT_TRUE(renderer()->getDraws().empty());
}

TEST_F(GeometryTest, RenderTexturePaintsWhatItVisited) {
    testsupport::TempDir dir;
    // Saved files go below the writable path, so it is pointed at the temporary directory before
    // anything is saved.
    FileUtils::getInstance()->setWritablePath(dir.path());
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->retain();
    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
    EXPECT_EQ(RenderTexture::create(8, 100000), nullptr);
    DrawNode* d = DrawNode::create();
    d->drawSolidRect(Vec2(2, 2), Vec2(6, 4), Color4F::RED);  // lower half
    d->retain();
    rt->beginWithClear(0, 0, 1, 1);
    d->visit(renderer(), Mat4::IDENTITY, 0);
    rt->end();
    std::string saved;
    int calls = 0;
    // The callback writes to locals by reference, so the frame that follows has to run within this
    // test. The path and the number of calls are checked after that step.
    ASSERT_TRUE(rt->saveToFile("shot.png", true, [&](RenderTexture* t, const std::string& path) {
        EXPECT_EQ(t, rt);
        saved = path;
        ++calls;
    }));
    EXPECT_FALSE(rt->saveToFile("shot.gif"));
    harness.step();
    // This getPixel counts y from the bottom: row 3 lies in the red 2..4, row 5 above it.
    EXPECT_EQ(rt->getPixel(3, 3), Color4B(255, 0, 0, 255));
    EXPECT_EQ(rt->getPixel(3, 5), Color4B(0, 0, 255, 255));
    EXPECT_EQ(rt->getPixel(0, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(saved, FileUtils::getInstance()->getWritablePath() + "shot.png");
    // The saved picture is the right way up: the red part is at the bottom.
    const std::string bytes = dir.read("shot.png");
    Image* img = new Image();
    ASSERT_TRUE(img->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::ptrdiff_t>(bytes.size())));
    // The decoded image counts rows from the top, so height 3 becomes row 8 - 1 - 3 = 4. Row 1 is
    // height 6, in the blue.
    EXPECT_EQ(img->getPixel(3, 8 - 1 - 3).r, 255);
    EXPECT_EQ(img->getPixel(3, 1).b, 255);
    img->release();
    d->release();

    // Its sprite draws the texture in the scene.
    scene->addChild(rt);
    harness.step();
    auto draws = renderer()->getDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, rt->getTexture());
    // The scene holds the node by now, so the test can give up its own reference.
    rt->release();
}

TEST_F(GeometryTest, WrapModesDecideWhatLiesOutsideTheTexture) {
    addPng("img/red.png", 2, 2, {255, 0, 0, 255});
    struct Case {
        GLuint wrap;
        Color4F border;
        Color4B corner;  // a pixel outside the picture
    };
    for (const Case& c : {Case{GL_CLAMP_TO_BORDER, Color4F(0, 0, 0, 0), Color4B(0, 0, 0, 0)},
                          Case{GL_CLAMP_TO_BORDER, Color4F(0, 0, 1, 1), Color4B(0, 0, 255, 255)},
                          Case{GL_REPEAT, Color4F(0, 0, 0, 0), Color4B(255, 0, 0, 255)},
                          Case{GL_CLAMP_TO_EDGE, Color4F(0, 0, 0, 0), Color4B(255, 0, 0, 255)}}) {
        Sprite* s = Sprite::create("img/red.png");
        // Wrap mode and border colour are both set on every pass, so a case does not depend on
        // what an earlier one left on the texture.
        s->getTexture()->setTexParameters({GL_NEAREST, GL_NEAREST, c.wrap, c.wrap});
        s->getTexture()->setBorderColor(c.border);
        // The window reaches 2 texels beyond the 2 x 2 picture on each side, so the picture fills
        // 2..4 of the 6 x 6 target: pixel (3, 3) is inside it and (0, 0) outside.
        s->setTextureRect(Rect(-2, -2, 6, 6));  // a window larger than the picture, centred on it
        s->setAnchorPoint(Vec2::ZERO);
        s->retain();
        RenderTexture* rt = RenderTexture::create(6, 6);
        rt->retain();
        rt->beginWithClear(0, 0, 0, 0);
        s->visit(renderer(), Mat4::IDENTITY, 0);
        rt->end();
        // The target's pixels are read after this step, and both objects stay retained until then
        // because neither is in the scene.
        harness.step();
        EXPECT_EQ(rt->getPixel(3, 3), Color4B(255, 0, 0, 255));
        EXPECT_EQ(rt->getPixel(0, 0), c.corner);
        rt->release();
        s->release();
    }
}
