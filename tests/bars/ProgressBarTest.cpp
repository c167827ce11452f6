/*
 * Checks UIProgressBar, a control with a base bar and an optional track behind it. setPercent()
 * moves the base at once, and the track follows over a number of frame updates, so tests of the
 * easing put the bar into the scene and step the harness. The two parts are LoadingBarExtend bars
 * or, in timer mode, radial ProgressTimers; getBaseBar() and getTrackBar() return whichever kind
 * is in use. Most bars here come from a definition through build(), and the last test makes them
 * in code with create() and initWith().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bars/BarsFixture.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/BaseAniPlayer.h"
#include "orvelCore/ui/LoadingBarExtend.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIProgressBar.h"

using engine::Color3B;
using engine::Size;
using engine::Vec2;
using kx::LoadingBarExtend;
using kx::UIProgressBar;
using bars_test::BarParameters;
using bars_test::BarsTest;
using bars_test::Layout;

namespace {

// A definition with a track of the same picture as the base. With easeFrames at 0 the track exists
// but does not follow by itself.
BarParameters withTrack(int easeFrames) {
    BarParameters p;
    p.track = 1;
    p.easeFrames = easeFrames;
    return p;
}

}  // namespace

TEST_F(BarsTest, TheTrackFollowsInAStraightLineOverTheEaseFrames) {
    auto* bar = build<UIProgressBar>(withTrack(10));
    ASSERT_NE(bar, nullptr);
    show(bar);
    // The immediate change lifts the track to 100 as well, so that the drop to 50 leaves a gap of
    // 50 to close: 5 per frame over 10 frames.
    bar->setPercent(100, true);
    bar->setPercent(50, false);
    EXPECT_FLOAT_EQ(bar->getBaseLoadingBar()->getPercent(), 50);
    EXPECT_FLOAT_EQ(bar->getTrackLoadingBar()->getPercent(), 100);
    for (int frame = 1; frame <= 10; ++frame) {
        harness.step(1, frame % 2 ? 0.05f : 0.001f);  // the frame time plays no part
        EXPECT_FLOAT_EQ(bar->getTrackLoadingBar()->getPercent(), 100 - 5.f * frame) << frame;
    }
    // Once the frames are used up the track rests on the target; further updates must not carry it
    // past 50.
    harness.step(5);
    EXPECT_FLOAT_EQ(bar->getTrackLoadingBar()->getPercent(), 50);
    EXPECT_FLOAT_EQ(bar->getBaseLoadingBar()->getPercent(), 50);

    // A second change eases from where the track stands.
    bar->setPercent(80, false);
    // From 50 to 80 the step is 30 / 10 = 3 per frame, so five frames give 65.
    harness.step(5);
    EXPECT_FLOAT_EQ(bar->getTrackLoadingBar()->getPercent(), 65);
    // This change comes in the middle of the easing. The count starts again at 10 frames, from 65
    // rather than from 80, with a step of 6.5.
    bar->setPercent(0, false);
    harness.step(10);
    EXPECT_FLOAT_EQ(bar->getTrackLoadingBar()->getPercent(), 0);
}

TEST_F(BarsTest, TheSameValueTwiceIsNoChangeAndAnImmediateOneMovesBoth) {
    auto* bar = build<UIProgressBar>(withTrack(10));
    ASSERT_NE(bar, nullptr);
    show(bar);
    bar->setPercent(50, true);
    EXPECT_FLOAT_EQ(bar->getBaseLoadingBar()->getPercent(), 50);
    EXPECT_FLOAT_EQ(bar->getTrackLoadingBar()->getPercent(), 50);
    harness.step(3);
    // An immediate change starts the frame count too, although the track is already at its target:
    // 10 - 3 = 7 are left.
    EXPECT_EQ(bar->getFramesLeft(), 7);
    // A repeated value returns early in both modes. If it were taken as a change, the count would
    // be back at 10.
    bar->setPercent(50, false);
    EXPECT_EQ(bar->getFramesLeft(), 7);
    bar->setPercent(50, true);
    EXPECT_EQ(bar->getFramesLeft(), 7);
}

// Without ease frames only an immediate change moves the track. A caller that passes false leaves
// it at the old value, here 100, however many frames go by.
TEST_F(BarsTest, WithoutEaseFramesTheTrackStaysWhereItIs) {
    auto* bar = build<UIProgressBar>(withTrack(0));
    ASSERT_NE(bar, nullptr);
    show(bar);
    bar->setPercent(100, true);
    bar->setPercent(50, false);
    harness.step(20);
    EXPECT_FLOAT_EQ(bar->getBaseLoadingBar()->getPercent(), 50);
    EXPECT_FLOAT_EQ(bar->getTrackLoadingBar()->getPercent(), 100);
}

// The three-argument form sets value / maximum * 100, so 3 of 4 gives 75. A maximum that is zero,
// negative or not a number gives 0, and so does a value that is not a number.
TEST_F(BarsTest, PercentOfAMaximumAndOutOfRangeValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value, maximum;
        // The target is what getPercent() returns and is not limited: 150 stays 150 and -20 stays
        // -20. Shown is what the base bar holds, kept within 0 to 100.
        float target, shown;
    } cases[] = {
        {3, 4, 75, 75},   {150, 100, 150, 100}, {-20, 100, -20, 0}, {5, 0, 0, 0},
        {5, -10, 0, 0},   {nan, 100, 0, 0},     {1, nan, 0, 0},
    };
    for (const Case& c : cases) {
        auto* bar = build<UIProgressBar>(BarParameters{});
        ASSERT_NE(bar, nullptr);
        // Starting from 33 makes a result of 0 a real change; a fresh bar already stands at 0 and
        // would hide a call that did nothing.
        bar->setPercent(33, true);
        bar->setPercent(c.value, c.maximum, true);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.target) << c.value << " of " << c.maximum;
        EXPECT_FLOAT_EQ(bar->getBaseLoadingBar()->getPercent(), c.shown) << c.value << " of " << c.maximum;
    }
}

TEST_F(BarsTest, TheDefinitionPlacesNamesAndPaintsTheBars) {
    BarParameters p = withTrack(4);
    p.anchorType = kx::UIBase::Anchor_TopLeft;
    p.enterAction = 4;
    p.outAction = 5;
    p.percent = 40;
    // Colours are written as alpha, red, green, blue: this one is red with opacity 0x80, and the
    // track's is green with opacity 0xC0.
    p.colour = 0x80FF0000;
    p.trackColour = 0xC000FF00;
    p.x = 12;
    p.y = -3;
    p.direction = LoadingBarExtend::Direction_Right;
    Layout layout;
    layout.z = 6;
    auto* bar = build<UIProgressBar>(p, layout);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getFormName(), "f");
    EXPECT_EQ(bar->getElementName(), "e");
    EXPECT_EQ(bar->getLocalZOrder(), 6);
    EXPECT_EQ(bar->getUILocalZOrder(), 6);
    // The layout's rectangle is measured from the top left and the node's position from the
    // bottom: x is 160 + 400 / 2 = 360 and y is 1280 - (1120 + 24 / 2) = 148. The top left anchor
    // type does not move it.
    EXPECT_EQ(bar->getPosition(), Vec2(360, 148));
    EXPECT_EQ(bar->getContentSize(), Size(400, 24));
    EXPECT_EQ(bar->getAnchorType(), kx::UIBase::Anchor_TopLeft);
    EXPECT_EQ(bar->getEnterActionId(), 4);
    EXPECT_EQ(bar->getOutActionId(), 5);
    EXPECT_FALSE(bar->isTimerMode());
    EXPECT_TRUE(bar->isVisible());

    LoadingBarExtend* base = bar->getBaseLoadingBar();
    LoadingBarExtend* track = bar->getTrackLoadingBar();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(bar->getBaseBar(), base);
    EXPECT_EQ(bar->getTrackBar(), track);
    EXPECT_EQ(base->getParent(), bar);
    EXPECT_EQ(base->getLocalZOrder(), 0);
    // The track lies one step below the base, so the base covers it and only the part not yet
    // followed shows.
    EXPECT_EQ(track->getLocalZOrder(), -1);
    // Parameters x and y move the base alone; the track stays at the control's origin.
    EXPECT_EQ(base->getPosition(), Vec2(12, -3));
    EXPECT_EQ(track->getPosition(), Vec2::ZERO);
    EXPECT_EQ(base->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(track->getColor(), Color3B(0, 255, 0));
    EXPECT_EQ(base->getDirection(), LoadingBarExtend::Direction_Right);
    EXPECT_EQ(track->getDirection(), LoadingBarExtend::Direction_Right);
    EXPECT_FLOAT_EQ(base->getPercent(), 40);
    // The definition's percentage reaches the track without easing, since no frame has run yet
    // although there are 4 ease frames.
    EXPECT_FLOAT_EQ(track->getPercent(), 40);
    EXPECT_EQ(bar->getEaseFrames(), 4);
    EXPECT_EQ(bar->getAniPlayer(), nullptr);

    // The definition's opacities stay, in a scene too; a parent's opacity
    // passed down is laid over them.
    EXPECT_EQ(base->getOpacity(), 0x80);
    EXPECT_EQ(track->getOpacity(), 0xC0);
    show(bar);
    EXPECT_EQ(base->getOpacity(), 0x80);
    // The product is taken in whole numbers: 128 * 100 / 255 gives 50 for the base and 192 * 100 /
    // 255 gives 75 for the track.
    bar->updateDisplayedOpacity(100);
    EXPECT_EQ(base->getOpacity(), 0x80 * 100 / 255);
    EXPECT_EQ(track->getOpacity(), 0xC0 * 100 / 255);
}

TEST_F(BarsTest, HiddenByTheLayoutAndUpdatedOnlyWithATrack) {
    Layout hidden;
    hidden.hidden = 1;
    auto* plain = build<UIProgressBar>(BarParameters{}, hidden);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(plain->getTrackBar(), nullptr);
    int calls = 0;
    // The callbacks hold references to locals of this test, so the bars may be stepped only while
    // it runs.
    plain->setUpdateCallback([&](kx::UIBase*, float) { ++calls; });
    show(plain);
    harness.step(3);
    EXPECT_EQ(calls, 0);

    auto* tracked = build<UIProgressBar>(withTrack(2));
    ASSERT_NE(tracked, nullptr);
    kx::UIBase* seen = nullptr;
    tracked->setUpdateCallback([&](kx::UIBase* element, float) {
        seen = element;
        ++calls;
    });
    show(tracked);
    // Three frames give three calls although the easing lasts only 2, so the callback goes on when
    // there is nothing left to ease.
    harness.step(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(seen, tracked);
}

// Timer mode takes the same definition, but the parts are timers and getBaseLoadingBar() returns
// null. Code that has to work in both modes must go through getBaseBar() or ask isTimerMode()
// first.
TEST_F(BarsTest, TimerModeShowsTwoRadialTimersOfTheImage) {
    BarParameters p = withTrack(10);
    p.timerMode = 1;
    p.image = "ring.png";
    p.colour = 0xFF0000FF;
    p.trackColour = 0x80FFFF00;
    p.x = 5;
    p.y = 6;
    p.percent = 150;
    p.direction = 2;
    auto* bar = build<UIProgressBar>(p);
    ASSERT_NE(bar, nullptr);
    show(bar);
    ASSERT_TRUE(bar->isTimerMode());
    engine::ProgressTimer* base = bar->getBaseTimer();
    engine::ProgressTimer* track = bar->getTrackTimer();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(bar->getBaseBar(), base);
    EXPECT_EQ(bar->getTrackBar(), track);
    EXPECT_EQ(bar->getBaseLoadingBar(), nullptr);
    EXPECT_EQ(base->getType(), engine::ProgressTimer::Type::RADIAL);
    EXPECT_EQ(base->getPosition(), Vec2(5, 6));
    EXPECT_EQ(track->getLocalZOrder(), -1);
    // Each timer keeps its own colour.
    EXPECT_EQ(base->getColor(), Color3B(0, 0, 255));
    EXPECT_EQ(track->getColor(), Color3B(255, 255, 0));
    EXPECT_EQ(track->getSprite()->getContentSize(), Size(100, 80));
    // Direction 2 makes both timers run in reverse, and setDirection(0) below turns both back.
    EXPECT_TRUE(base->isReverseDirection());
    EXPECT_TRUE(track->isReverseDirection());
    // The value goes to the timer as it is (the timer keeps to 0..100).
    EXPECT_FLOAT_EQ(bar->getPercent(), 150);
    EXPECT_FLOAT_EQ(base->getPercentage(), 100);

    // The track eases from what its timer holds, the limited 100, and not from the 150 the control
    // reports: (100 - 40) / 10 = 6 per frame, so five frames give 70.
    bar->setPercent(40, false);
    harness.step(5);
    EXPECT_FLOAT_EQ(base->getPercentage(), 40);
    EXPECT_FLOAT_EQ(track->getPercentage(), 70);
    bar->setDirection(0);
    EXPECT_FALSE(base->isReverseDirection());
    EXPECT_FALSE(track->isReverseDirection());

    // No bars: the bar operations pass the timers by.
    bar->setScale9Enabled(true);
    bar->setCapInsets(engine::Rect(2, 2, 4, 4));
    bar->setBaseLoadingBarTexture("bar.png");
    // Timers are scaled to the size instead of being resized: 50 / 100 = 0.5 and 160 / 80 = 2 for
    // the ring. Had the texture call above taken effect, the 200 x 20 picture would give 0.25 and
    // 8.
    bar->resetBarSize(Size(50, 160));
    EXPECT_FLOAT_EQ(base->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(base->getScaleY(), 2.f);
    EXPECT_FLOAT_EQ(track->getScaleX(), 0.5f);
}

// isTimerMode() tells what was built, not what the definition asked for. With the image name
// "empty" there is nothing to make a timer of, so the control falls back to an ordinary bar of no
// size, and base bar calls still find an object.
TEST_F(BarsTest, TimerModeNeedsABaseImage) {
    BarParameters p;
    p.timerMode = 1;
    p.image = "empty";
    auto* bar = build<UIProgressBar>(p);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isTimerMode());
    EXPECT_EQ(bar->getBaseTimer(), nullptr);
    ASSERT_NE(bar->getBaseLoadingBar(), nullptr);
    EXPECT_EQ(bar->getBaseBar(), bar->getBaseLoadingBar());
    EXPECT_EQ(bar->getBaseLoadingBar()->getContentSize(), Size::ZERO);
}

TEST_F(BarsTest, ATimerIsSizedByItsOwnPictureNotItsPage) {
    BarParameters p;
    p.timerMode = 1;
    p.image = "img/bar_frame.png";  // 100 x 10 of a 256 x 64 page
    p.imageKind = 1;
    auto* bar = build<UIProgressBar>(p);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getBaseTimer(), nullptr);
    // The scale divides by the frame's own size, 50 / 100 and 50 / 10. Dividing by the page would
    // give 50 / 256 and 50 / 64.
    bar->resetBarSize(Size(50, 50));
    EXPECT_FLOAT_EQ(bar->getBaseTimer()->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(bar->getBaseTimer()->getScaleY(), 5.f);

    // A picture without size leaves the timer unscaled.
    p.image = "img/nothing.png";
    bar = build<UIProgressBar>(p);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getBaseTimer(), nullptr);
    // A width and height of zero cannot be divided by, so the scale keeps its 1.
    bar->resetBarSize(Size(50, 50));
    EXPECT_FLOAT_EQ(bar->getBaseTimer()->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(bar->getBaseTimer()->getScaleY(), 1.f);
}

TEST_F(BarsTest, SpriteFrameBarsNineSlicesAndBarSizes) {
    BarParameters p = withTrack(3);
    p.image = "img/bar_frame.png";
    p.trackImage = "img/bar_frame.png";
    p.imageKind = 1;
    p.percent = 50;
    auto* bar = build<UIProgressBar>(p);
    ASSERT_NE(bar, nullptr);
    LoadingBarExtend* base = bar->getBaseLoadingBar();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getContentSize(), Size(100, 10));
    EXPECT_EQ(base->getBarRenderer()->getTextureRect().size, Size(50, 10));

    // Giving the bars a size switches nine-slicing on, after which the percentage shortens the
    // preferred size: 50 % of 300 is 150.
    bar->resetBarSize(Size(300, 30));
    for (LoadingBarExtend* b : {bar->getBaseLoadingBar(), bar->getTrackLoadingBar()}) {
        EXPECT_TRUE(b->isScale9Enabled());
        EXPECT_EQ(b->getContentSize(), Size(300, 30));
        EXPECT_EQ(b->getBarRenderer()->getPreferredSize(), Size(150, 30));
    }
    // Setting the insets also sizes both bars to the control's own 400 x 24, so the 300 x 30 from
    // resetBarSize() is gone. The order of these two calls matters.
    bar->setCapInsets(engine::Rect(3, 3, 4, 4));
    for (LoadingBarExtend* b : {bar->getBaseLoadingBar(), bar->getTrackLoadingBar()}) {
        EXPECT_EQ(b->getCapInsets(), engine::Rect(3, 3, 4, 4));
        EXPECT_EQ(b->getContentSize(), Size(400, 24));
    }
    bar->setScale9Enabled(false);
    EXPECT_FALSE(bar->isScale9Enabled());
    EXPECT_FALSE(base->isScale9Enabled());
    EXPECT_FALSE(bar->getTrackLoadingBar()->isScale9Enabled());

    // These setters load the name as a file even though the definition chose sprite frames, as the
    // LOCAL type below shows.
    bar->setBaseLoadingBarTexture("ring.png");
    bar->setTrackLoadingBarTexture("bar.png");
    EXPECT_EQ(base->getTextureFile(), "ring.png");
    EXPECT_EQ(base->getRenderBarTexType(), engine::ui::Widget::TextureResType::LOCAL);
    EXPECT_EQ(bar->getTrackLoadingBar()->getTextureFile(), "bar.png");
}

// The start frame decides the play state: -1 leaves the animation paused, while 0 and 5 set it
// looping. The parameter decides the depth: 1 puts the player at -2, below the track at -1 and the
// base at 0, while 0 and 2 put it at 1, above both.
TEST_F(BarsTest, TheLayoutsAnimationPlaysBehindOrInFrontOfTheBars) {
    struct Case {
        int frame, zParameter;
        kx::AniPlayState state;
        int z;
    } cases[] = {{-1, 1, kx::PlayPaused, -2}, {5, 0, kx::PlayLoop, 1}, {0, 2, kx::PlayLoop, 1}};
    for (const Case& c : cases) {
        Layout layout;
        layout.aniFile = 1;
        layout.aniAction = 0;
        layout.aniFrame = c.frame;
        BarParameters p;
        p.aniPlayerZ = c.zParameter;
        p.percent = 30;
        auto* bar = build<UIProgressBar>(p, layout);
        ASSERT_NE(bar, nullptr);
        kx::AniPlayer* player = bar->getAniPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->getParent(), bar);
        EXPECT_EQ(player->getLocalZOrder(), c.z) << c.frame;
        ASSERT_NE(player->getPlayer(), nullptr);
        EXPECT_EQ(player->getPlayer()->getAniClass(), 0);
        EXPECT_EQ(player->getPlayer()->getActionID(), 0);
        EXPECT_TRUE(player->getPlayer()->isSelfUpdate());
        EXPECT_EQ(player->getPlayer()->getPlayState(), c.state) << c.frame;
        // The player is an addition to the bar and does not replace it, so the percentage is still
        // applied.
        EXPECT_FLOAT_EQ(bar->getBaseLoadingBar()->getPercent(), 30);
    }
    // An animation without files, or none in the layout: no player, the bar as ever.
    for (int aniFile : {0, -1}) {
        Layout layout;
        layout.aniFile = aniFile;
        BarParameters p;
        p.percent = 30;
        auto* bar = build<UIProgressBar>(p, layout);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getAniPlayer(), nullptr) << aniFile;
        EXPECT_FLOAT_EQ(bar->getBaseLoadingBar()->getPercent(), 30);
    }
}

TEST_F(BarsTest, CodeBuiltBarsEaseTheirTrackAndInitWithBuildsABase) {
    // The arguments after the image are the ease frames, the percentage, the base and track
    // colours and the direction. This form builds a track as well, starting at the same 80.
    auto* bar = UIProgressBar::create("bar.png", 4, 80.f, Color3B(1, 2, 3), Color3B(4, 5, 6), 3);
    ASSERT_NE(bar, nullptr);
    show(bar);
    ASSERT_NE(bar->getBaseLoadingBar(), nullptr);
    ASSERT_NE(bar->getTrackLoadingBar(), nullptr);
    EXPECT_EQ(bar->getBaseLoadingBar()->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(bar->getTrackLoadingBar()->getColor(), Color3B(4, 5, 6));
    EXPECT_EQ(bar->getTrackLoadingBar()->getLocalZOrder(), -1);
    EXPECT_EQ(bar->getBaseLoadingBar()->getDirection(), 3);
    EXPECT_FLOAT_EQ(bar->getTrackLoadingBar()->getPercent(), 80);
    bar->setPercent(0, false);
    // The way from 80 to 0 in 4 frames is 20 per frame, so two frames leave the track at 40.
    harness.step(2);
    EXPECT_FLOAT_EQ(bar->getTrackLoadingBar()->getPercent(), 40);

    auto* simple = UIProgressBar::create();
    ASSERT_NE(simple, nullptr);
    // A bar from the plain create() gets its base here, and this form adds no track.
    simple->initWith("bar.png", 25.f, Color3B(9, 9, 9), LoadingBarExtend::Direction_Top);
    LoadingBarExtend* base = simple->getBaseLoadingBar();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(simple->getTrackBar(), nullptr);
    EXPECT_FLOAT_EQ(base->getPercent(), 25);
    EXPECT_EQ(base->getDirection(), LoadingBarExtend::Direction_Top);
    EXPECT_EQ(base->getColor(), Color3B(9, 9, 9));
    EXPECT_TRUE(simple->isCascadeOpacityEnabled());

    // Again with a layout record: the same base, placed by that record.
    build(kx::UIControlType_ProgressBar, BarParameters{}.values());
    // The build above was needed only to load a record; its control is not used. The indices found
    // by name tell initWith() which record to take position and size from.
    const auto& index = ui->getUIDataIndexByName("f", "e");
    simple->initWith(index.formIndex, index.elementIndex, "ring.png", 60.f, Color3B(7, 7, 7), 0);
    // A second initWith() keeps the existing base and its picture, so "ring.png" is not loaded.
    // The percentage is taken over, and the record supplies position and size.
    EXPECT_EQ(simple->getBaseLoadingBar(), base);
    EXPECT_EQ(base->getTextureFile(), "bar.png");
    EXPECT_FLOAT_EQ(base->getPercent(), 60);
    EXPECT_EQ(simple->getPosition(), Vec2(360, 148));
    EXPECT_EQ(simple->getContentSize(), Size(400, 24));
}
