/*
 * Checks that a loading bar shows the right share of its picture in both of its modes. In the
 * plain mode the percent cuts the texture rectangle and a custom size scales the renderer; with
 * nine slices the whole picture is kept and the percent sets the width it is stretched to. The
 * tests use a 200 x 20 picture held in memory, so two pixels of width stand for one percent.
 * Changes of percent reach the renderer at once, while tests that depend on the bar's size being
 * adapted step a frame first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

using namespace engine;
using engine::ui::LoadingBar;
using engine::ui::Widget;

namespace {

struct BarFixture : ::testing::Test {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    Scene* scene = harness.runScene();

    void SetUp() override {
        // The width of 200 is what the expected numbers in the tests are based on; changing it
        // means working them out again.
        auto png = testsupport::encodePng(testsupport::solidPixels(200, 20, {255, 255, 255, 255}), 200, 20);
        assets.add("bar.png", std::string(png.begin(), png.end()));
    }
};

// Counts the steps a subclass can take over.
class CountingBar : public LoadingBar {
public:
    // Both counters are set to zero by the constructor before init() runs, so steps taken during
    // init() and loading are counted too. Tests therefore compare against a value read beforehand.
    static CountingBar* create() {
        auto* b = new CountingBar();
        b->init();
        b->autorelease();
        return b;
    }
    int updates = 0;
    int adapts = 0;

protected:
    void updateProgressBar() override {
        ++updates;
        LoadingBar::updateProgressBar();
    }
    void barRendererScaleChangedWithSize() override {
        ++adapts;
        LoadingBar::barRendererScaleChangedWithSize();
    }
    // clone() gets its new object from here; without this override the copy would not be a
    // CountingBar.
    Widget* createCloneInstance() override { return CountingBar::create(); }
};

}  // namespace

// The bar keeps its full 200 x 20 and just the renderer gets narrower: 25 % of 200 shows 50. The
// anchor and position pin the renderer to the end from which the bar grows, x 0 for LEFT and x 200
// for RIGHT, and RIGHT also flips the picture.
TEST_F(BarFixture, PercentCutsThePictureFromTheChosenEnd) {
    struct Case {
        LoadingBar::Direction direction;
        float percent;
        float shownWidth;
        Vec2 anchor, position;
        bool flipped;
    } cases[] = {
        {LoadingBar::Direction::LEFT, 50, 100, Vec2(0, 0.5f), Vec2(0, 10), false},
        {LoadingBar::Direction::LEFT, 0, 0, Vec2(0, 0.5f), Vec2(0, 10), false},
        {LoadingBar::Direction::RIGHT, 25, 50, Vec2(1, 0.5f), Vec2(200, 10), true},
        {LoadingBar::Direction::RIGHT, 100, 200, Vec2(1, 0.5f), Vec2(200, 10), true},
    };
    for (const auto& c : cases) {
        LoadingBar* bar = LoadingBar::create("bar.png", 100);
        ASSERT_NE(bar, nullptr);
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        Scale9Sprite* r = bar->getBarRenderer();
        EXPECT_EQ(bar->getContentSize(), Size(200, 20));
        EXPECT_FLOAT_EQ(r->getTextureRect().size.width, c.shownWidth) << c.percent;
        EXPECT_FLOAT_EQ(r->getContentSize().width, c.shownWidth);
        EXPECT_EQ(r->getAnchorPoint(), c.anchor);
        EXPECT_EQ(r->getPosition(), c.position);
        EXPECT_EQ(r->isFlippedX(), c.flipped);
    }
}

TEST_F(BarFixture, PercentIsClamped) {
    // The starting percent is clamped as well, not just later changes.
    LoadingBar* bar = LoadingBar::create("bar.png", -5);
    EXPECT_EQ(bar->getPercent(), 0);
    // NaN needs its own row because every ordered comparison with it is false, so limits alone may
    // let it through. It counts as 0, while infinity is held at 100.
    struct Case {
        float in, out;
    } cases[] = {{150, 100}, {42.5f, 42.5f}, {-1, 0}, {NAN, 0}, {INFINITY, 100}};
    for (const auto& c : cases) {
        bar->setPercent(c.in);
        EXPECT_EQ(bar->getPercent(), c.out);
    }
}

TEST_F(BarFixture, ACustomSizeScalesThePicture) {
    LoadingBar* bar = LoadingBar::create("bar.png", 50);
    // Has to be off before the size is set, or the bar would keep to the size of its picture.
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize(Size(400, 40));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    Scale9Sprite* r = bar->getBarRenderer();
    EXPECT_FLOAT_EQ(bar->getTotalLength(), 400);
    // The scale is taken from the whole picture, 400 / 200, and not from the half that is shown;
    // the percent acts through the cut alone.
    EXPECT_FLOAT_EQ(r->getScaleX(), 2);
    EXPECT_FLOAT_EQ(r->getScaleY(), 2);
    EXPECT_EQ(r->getPosition(), Vec2(400, 20));
}

TEST_F(BarFixture, NineSlicesStretchToThePercentOfTheLength) {
    LoadingBar* bar = LoadingBar::create("bar.png", 40);
    bar->setScale9Enabled(true);
    // Turning nine slices on also stops the bar from following its picture's size, so the size set
    // below holds.
    EXPECT_FALSE(bar->isIgnoreContentAdaptWithSize());
    bar->setCapInsets(Rect(5, 5, 190, 10));
    bar->setContentSize(Size(300, 30));
    scene->addChild(bar);
    // The new size reaches the renderer when a frame is drawn.
    harness.step();
    Scale9Sprite* r = bar->getBarRenderer();
    EXPECT_TRUE(r->isScale9Enabled());
    // 40 % of 300 is 120; the height is not affected by the percent.
    EXPECT_EQ(r->getPreferredSize(), Size(120, 30));
    EXPECT_EQ(r->getCapInsets(), Rect(5, 5, 190, 10));
    EXPECT_FALSE(r->isFlippedX());
    bar->setPercent(100);
    // No frame is stepped here: a change of percent resizes the slices immediately.
    EXPECT_EQ(r->getPreferredSize(), Size(300, 30));
    // Back to a cut picture at its own size.
    bar->setScale9Enabled(false);
    EXPECT_TRUE(bar->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    // The percent is still 100, so the cut picture shows its full width.
    EXPECT_FLOAT_EQ(r->getTextureRect().size.width, 200);
}

// A bar that adapts to its picture keeps the picture's size when nine slices are turned on, and
// slices the whole picture whatever percent it was cut to before.
TEST_F(BarFixture, TurningNineSlicesOnKeepsThePictureSizeAndSlicesTheWholePicture) {
    struct Case {
        const char* name;
        float percentBefore;  // set before nine slices are turned on
        bool loadAfter;       // the picture is loaded once nine slices are on
    } cases[] = {
        {"uncut picture", 100, false},
        {"cut to 75 % before", 75, false},
        {"picture loaded afterwards", 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row that loads afterwards starts from a bar without a picture, so its percentBefore
        // is not used.
        LoadingBar* bar = c.loadAfter ? LoadingBar::create() : LoadingBar::create("bar.png", c.percentBefore);
        bar->setScale9Enabled(true);
        if (c.loadAfter) bar->loadTexture("bar.png");
        scene->addChild(bar);
        // Set after nine slices are on, so half of the bar's length of 200 gives the preferred
        // width of 100 in each row.
        bar->setPercent(50);
        harness.step();
        Scale9Sprite* r = bar->getBarRenderer();
        EXPECT_EQ(bar->getContentSize(), Size(200, 20));
        EXPECT_FLOAT_EQ(bar->getTotalLength(), 200);
        // In the 75 % row the rectangle was cut to 150 before; it has to be whole again, or the
        // slices would be made from part of the picture.
        EXPECT_EQ(r->getTextureRect().size, Size(200, 20));
        EXPECT_EQ(r->getPreferredSize(), Size(100, 20));
        // What is drawn spans half the bar.
        const auto& v = r->getSliceVertices();
        // Stops the test before v[0] is read from an empty list.
        ASSERT_FALSE(v.empty());
        // Measures the drawn width from the vertices themselves, since a correct preferred size
        // alone does not prove what is drawn.
        float minX = v[0].vertices.x, maxX = minX;
        for (const auto& p : v) {
            minX = std::min(minX, p.vertices.x);
            maxX = std::max(maxX, p.vertices.x);
        }
        EXPECT_FLOAT_EQ(maxX - minX, 100);
        // Takes the bar out so that the next row starts with an empty scene.
        bar->removeFromParent();
    }
}

TEST_F(BarFixture, AMissingPictureLeavesAnEmptyBar) {
    LoadingBar* bar = LoadingBar::create("nothing.png", 60);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size::ZERO);
    // With no picture there is no width to work from; these calls still have to run, and the file
    // name is kept as it was given.
    bar->setPercent(30);
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getTextureFile(), "nothing.png");
    LoadingBar* none = LoadingBar::create("", 10);
    EXPECT_TRUE(none->getTextureFile().empty());
}

TEST_F(BarFixture, SubclassStepsRunAndClonesKeepTheClass) {
    CountingBar* bar = CountingBar::create();
    bar->loadTexture("bar.png");
    // Loading the picture may already have run updates, so the count is compared with this value.
    const int before = bar->updates;
    bar->setPercent(10);
    bar->setPercent(10);  // unchanged: nothing to draw
    EXPECT_EQ(bar->updates, before + 1);
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize(Size(100, 10));
    scene->addChild(bar);
    harness.step();
    // Read after the first frame, which handles the new size; the second frame has nothing left to
    // adapt.
    const int adapts = bar->adapts;
    harness.step();
    EXPECT_EQ(bar->adapts, adapts);  // adapted once per change, not per frame
    // The cast succeeds because createCloneInstance() is overridden. The checks after it show that
    // percent, picture and custom size are copied too.
    auto* copy = dynamic_cast<CountingBar*>(bar->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPercent(), 10);
    EXPECT_EQ(copy->getTextureFile(), "bar.png");
    EXPECT_EQ(copy->getContentSize(), Size(100, 10));
}

TEST_F(BarFixture, ATintedBarKeepsItsColourWhenItLoadsItsPictureAgain) {
    LoadingBar* bar = LoadingBar::create("bar.png", 50);
    scene->addChild(bar);
    bar->setColor(Color3B(255, 0, 0));
    bar->setOpacity(100);
    // A copy of the colour at one corner of the drawn quad, so later loads cannot change the value
    // compared against.
    const Color4B tinted = bar->getBarRenderer()->getQuad().bl.colors;
    // If the tint had not reached the quad, the comparisons below would pass without proving
    // anything.
    ASSERT_NE(tinted, Color4B::WHITE);
    // A subclass growing in other directions loads the picture again when its direction changes.
    bar->loadTexture("bar.png");
    EXPECT_EQ(bar->getBarRenderer()->getQuad().bl.colors, tinted);
    // Goes through a picture that does not exist, so the tint has to survive a spell without a
    // texture as well.
    bar->loadTexture("nothing.png");
    bar->loadTexture("bar.png");
    EXPECT_EQ(bar->getBarRenderer()->getQuad().bl.colors, tinted);
}
