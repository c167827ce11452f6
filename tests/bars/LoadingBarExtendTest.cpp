/*
 * Checks how a LoadingBarExtend turns a percentage and a direction into the visible part of its
 * picture. The tests make bars with create(), call the setters and read the result back from the
 * inner sprite, getBarRenderer(). A plain bar cuts the sprite's texture rectangle along its axis,
 * while a nine-sliced bar keeps the picture and shortens the sprite's preferred size instead. One
 * table of the four directions drives both modes. The remaining tests cover own sizes, a change of
 * direction, loading, opacity and cloning.
 */
#include <gtest/gtest.h>

#include "bars/BarsFixture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "orvelCore/ui/LoadingBarExtend.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;
using kx::LoadingBarExtend;
using bars_test::BarsTest;

namespace {

// One direction with what the bar sprite must look like in it. Anchor and position name the same
// edge, the one that stays put while the bar grows. The nine-slice test reuses only the direction
// and the anchor.
struct DirectionCase {
    int direction;
    Vec2 anchor;
    Vec2 position;  // of the bar sprite in the 200 x 20 bar
    Size shown;     // the texture rectangle's size at 30 %
    // Expected for a plain picture only; a nine-sliced bar is not flipped in any direction.
    bool flippedX, flippedY;
};

// The picture is 200 x 20: at 30 % a horizontal bar shows 60 x 20 of it, a
// vertical one 200 x 6.
const DirectionCase kDirections[] = {
    {LoadingBarExtend::Direction_Left, Vec2(0, 0.5f), Vec2(0, 10), Size(60, 20), false, false},
    {LoadingBarExtend::Direction_Right, Vec2(1, 0.5f), Vec2(200, 10), Size(60, 20), true, false},
    {LoadingBarExtend::Direction_Top, Vec2(0.5f, 1), Vec2(100, 20), Size(200, 6), false, false},
    {LoadingBarExtend::Direction_Bottom, Vec2(0.5f, 0), Vec2(100, 0), Size(200, 6), false, true},
};

}  // namespace

// The bar is created full and cut afterwards, so the 30 % must be cut along the axis chosen by
// setDirection(). The bar's own content size stays 200 x 20, because only the sprite inside it
// shrinks.
TEST_F(BarsTest, EachDirectionGrowsFromItsEdgeWithItsAnchorAndFlip) {
    for (const DirectionCase& c : kDirections) {
        LoadingBarExtend* bar = LoadingBarExtend::create("bar.png", 100);
        ASSERT_NE(bar, nullptr);
        bar->setDirection(c.direction);
        bar->setPercent(30);
        engine::Scale9Sprite* sprite = bar->getBarRenderer();
        EXPECT_EQ(bar->getDirection(), c.direction);
        EXPECT_EQ(bar->getContentSize(), Size(200, 20));
        EXPECT_EQ(sprite->getAnchorPoint(), c.anchor) << c.direction;
        EXPECT_EQ(sprite->getPosition(), c.position) << c.direction;
        EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, c.shown.width) << c.direction;
        EXPECT_FLOAT_EQ(sprite->getTextureRect().size.height, c.shown.height) << c.direction;
        // The cut keeps the picture's origin.
        EXPECT_EQ(sprite->getTextureRect().origin, Vec2::ZERO);
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, c.shown.width);
        EXPECT_FLOAT_EQ(sprite->getContentSize().height, c.shown.height);
        // The cut is taken from the picture's origin, so the flip is what puts that end of the
        // picture at the fixed edge for Right and Bottom.
        EXPECT_EQ(sprite->isFlippedX(), c.flippedX) << c.direction;
        EXPECT_EQ(sprite->isFlippedY(), c.flippedY) << c.direction;
        // The total length is the size along the bar's axis: the height 20 for Top and Bottom,
        // which the test takes as the values from 2 up, and the width 200 for the others.
        EXPECT_FLOAT_EQ(bar->getTotalLength(), c.direction >= 2 ? 20.f : 200.f);
    }
}

// The percentage is taken of the size given to the bar, not of the picture: at 80 x 300, 30 % is
// 300 * 0.3 = 90 high for a vertical bar and 80 * 0.3 = 24 wide for a horizontal one. The other
// side keeps its full size.
TEST_F(BarsTest, NineSlicedBarsStretchAlongTheirAxisWithoutFlips) {
    for (const DirectionCase& c : kDirections) {
        LoadingBarExtend* bar = LoadingBarExtend::create("bar.png", 30);
        ASSERT_NE(bar, nullptr);
        bar->setDirection(c.direction);
        bar->setScale9Enabled(true);
        bar->setContentSize(Size(80, 300));
        engine::Scale9Sprite* sprite = bar->getBarRenderer();
        const bool vertical = c.direction >= 2;
        EXPECT_FLOAT_EQ(bar->getTotalLength(), vertical ? 300.f : 80.f) << c.direction;
        EXPECT_EQ(sprite->getPreferredSize(), vertical ? Size(80, 90) : Size(24, 300)) << c.direction;
        EXPECT_FALSE(sprite->isFlippedX());
        EXPECT_FALSE(sprite->isFlippedY());
        EXPECT_EQ(sprite->getAnchorPoint(), c.anchor);
    }
}

TEST_F(BarsTest, ASizedBarScalesItsPictureAndMeasuresItsOwnAxis) {
    LoadingBarExtend* bar = LoadingBarExtend::create("bar.png", 50);
    ASSERT_NE(bar, nullptr);
    bar->setDirection(LoadingBarExtend::Direction_Bottom);
    // From here the bar works with the size set next, 40 x 400, instead of the picture's 200 x 20.
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize(Size(40, 400));
    show(bar);
    harness.step();
    engine::Scale9Sprite* sprite = bar->getBarRenderer();
    EXPECT_FLOAT_EQ(bar->getTotalLength(), 400.f);
    // The scale comes from the whole picture and not from the part shown: at 50 % the cut is 200 x
    // 10, yet the height is scaled by 400 / 20 = 20.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 40.f / 200.f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 400.f / 20.f);
    // A bar growing from the bottom stands in the middle of that edge, at x = 40 / 2.
    EXPECT_EQ(sprite->getPosition(), Vec2(20, 0));
}

TEST_F(BarsTest, AnotherDirectionStartsAgainFromTheWholePicture) {
    LoadingBarExtend* bar = LoadingBarExtend::create("bar.png", 30);
    ASSERT_NE(bar, nullptr);
    bar->setDirection(LoadingBarExtend::Direction_Top);
    // Cut along the new axis only: the width is whole again.
    EXPECT_EQ(bar->getBarRenderer()->getTextureRect().size, Size(200, 6));
    // Going back must give 60 x 20. Cutting the rectangle left over from Top, 200 x 6, would give
    // 60 x 6.
    bar->setDirection(LoadingBarExtend::Direction_Left);
    EXPECT_FLOAT_EQ(bar->getBarRenderer()->getTextureRect().size.width, 60);
    EXPECT_FLOAT_EQ(bar->getBarRenderer()->getTextureRect().size.height, 20);
    EXPECT_FALSE(bar->getBarRenderer()->isFlippedY());

    // The same with a frame given by pointer (no name to load again).
    LoadingBarExtend* framed = LoadingBarExtend::create();
    ASSERT_NE(framed, nullptr);
    framed->loadTexture(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("img/bar_frame.png"));
    framed->setPercent(50);
    EXPECT_EQ(framed->getBarRenderer()->getTextureRect(), Rect(0, 0, 50, 10));
    // 50 % of the 100 x 10 frame is 50 x 10 along the width and 100 x 5 along the height, so the
    // width must return to 100 here too.
    framed->setDirection(LoadingBarExtend::Direction_Bottom);
    EXPECT_EQ(framed->getBarRenderer()->getTextureRect(), Rect(0, 0, 100, 5));
    EXPECT_TRUE(framed->getBarRenderer()->isFlippedY());
    // An unknown direction changes nothing.
    framed->setDirection(7);
    EXPECT_EQ(framed->getDirection(), LoadingBarExtend::Direction_Bottom);
}

TEST_F(BarsTest, CreateLoadsFilesOrFramesAndStartsAtZeroForANegativePercent) {
    LoadingBarExtend* file = LoadingBarExtend::create("bar.png", -20);
    ASSERT_NE(file, nullptr);
    // A percentage below zero is held at 0 and does not stop the picture from loading.
    EXPECT_FLOAT_EQ(file->getPercent(), 0);
    EXPECT_EQ(file->getContentSize(), Size(200, 20));

    // Kind 1 looks the name up among the sprite frames, where kind 0 and the short form of
    // create() take it as a file. At 40 % the frame shows 40 of its 100 width.
    LoadingBarExtend* frame =
        LoadingBarExtend::create("img/bar_frame.png", LoadingBarExtend::textureKind(1), 40);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), Size(100, 10));
    EXPECT_EQ(frame->getBarRenderer()->getTextureRect().size, Size(40, 10));

    // An empty name loads nothing; a missing picture leaves an empty bar.
    LoadingBarExtend* empty = LoadingBarExtend::create("", LoadingBarExtend::textureKind(0), 50);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getTextureFile().empty());
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    LoadingBarExtend* missing = LoadingBarExtend::create("nowhere.png", 50);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    // A change of direction cuts the picture again, and must cope with having none: the rectangle
    // stays zero.
    missing->setDirection(LoadingBarExtend::Direction_Top);
    EXPECT_EQ(missing->getBarRenderer()->getTextureRect().size, Size::ZERO);
}

TEST_F(BarsTest, OpacityIsTheBarSprites) {
    LoadingBarExtend* bar = LoadingBarExtend::create("bar.png", 100);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getOpacity(), 255);
    // The bar passes the value on to its sprite and reports the same one itself.
    bar->setOpacity(90);
    EXPECT_EQ(bar->getOpacity(), 90);
    EXPECT_EQ(bar->getBarRenderer()->getOpacity(), 90);
}

TEST_F(BarsTest, AClonedBarKeepsItsDirectionAndPicture) {
    LoadingBarExtend* bar = LoadingBarExtend::create("bar.png", 30);
    ASSERT_NE(bar, nullptr);
    bar->setDirection(LoadingBarExtend::Direction_Bottom);
    // The copy must have its cut and flip applied as well as its values: 30 % of the height 20 is
    // 6, flipped for Bottom.
    auto* copy = dynamic_cast<LoadingBarExtend*>(bar->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDirection(), LoadingBarExtend::Direction_Bottom);
    EXPECT_EQ(copy->getTextureFile(), "bar.png");
    EXPECT_FLOAT_EQ(copy->getPercent(), 30);
    EXPECT_EQ(copy->getBarRenderer()->getTextureRect().size, Size(200, 6));
    EXPECT_TRUE(copy->getBarRenderer()->isFlippedY());
}
