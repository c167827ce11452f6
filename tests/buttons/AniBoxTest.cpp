// The animation box: data-defined animations, the backdrop, the anchor
// table, its two tap modes and the ready layout.
#include "buttons/WidgetFixture.h"
#include "engine/render/Sprite.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/effects/SpineAniPlayer.h"
#include "spine/AnimationState.h"
#include "spine/TrackEntry.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UIControlType.h"

namespace buttons_test {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using kx::UIAniBox;

// Checks animation boxes by writing control records with the fixture, loading them, building the
// form and looking the box up by name. Each test keeps that order, since the box under test comes
// out of the loaded records. Taps are injected in engine coordinates and land in a shared log,
// which tests clear between phases; time moves on when the harness steps frames. The earlier tests
// cover values, placement and taps, while the later ones look through the box's player at the
// inner player that holds class, action, sequence and play state.
constexpr int kBox = kx::UIControlType_AniBox;
// Layout rectangles count y down from the top of a screen 1280 high, so the centre's y is 1280 -
// 200 - 25 = 1055.
const Layout kRect{{100, 200, 100, 50}};  // centre (150, 1055) in engine space

class AniBox : public WidgetTest {};

TEST_F(AniBox, DataDefinedAnimationsComeFromTheLayoutValues) {
    // The first value of an animation entry picks a class and the second an action. Using a
    // different pair for each entry shows up a mix-up between the three.
    Layout three = kRect;
    three.kind = 3;
    three.ani[0] = 0, three.ani[1] = 3;
    three.ani2[0] = 1, three.ani2[1] = 4;
    three.ani3[0] = 2, three.ani3[1] = 5;
    // Copied from the first layout, third animation included, so the missing third id below comes
    // from the kind and not from missing values.
    Layout plain = three;
    plain.kind = 0;  // its record has no third animation
    plain.ani2[0] = 3;  // "nowhere": no class of that name
    control("three", kBox, three);
    control("plain", kBox, plain);
    load();
    kx::UIBase* form = build();
    auto* a = find<UIAniBox>(form, "three");
    auto* b = find<UIAniBox>(form, "plain");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getAnimationIdByEditorAniId(UIAniBox::EditorAni_First), kx::AnimationID(0, 3));
    EXPECT_EQ(a->getAnimationIdByEditorAniId(UIAniBox::EditorAni_Second), kx::AnimationID(1, 4));
    EXPECT_EQ(a->getAnimationIdByEditorAniId(UIAniBox::EditorAni_Third), kx::AnimationID(2, 5));
    // An unknown class turns into -1 while the action number 4 is kept, so such an id still
    // differs from a default one.
    EXPECT_EQ(b->getAnimationIdByEditorAniId(UIAniBox::EditorAni_Second), kx::AnimationID(-1, 4));
    EXPECT_EQ(b->getAnimationIdByEditorAniId(UIAniBox::EditorAni_Third), kx::AnimationID());
    // 7 names none of the three editor animations, and the lookup answers with a default id.
    EXPECT_EQ(a->getAnimationIdByEditorAniId(static_cast<UIAniBox::EditorAniID>(7)), kx::AnimationID());

    // An undefined animation plays nothing and its end function never runs.
    bool ended = false;
    b->setAnimationIDByEditorAniID(UIAniBox::EditorAni_Third, kx::PlayOnce, [&](void*) { ended = true; });
    harness.step(3);
    EXPECT_FALSE(ended);
}

TEST_F(AniBox, TheBackdropTakesTheColourAndCoversTheScreenOrTheRectangle) {
    struct Case {
        const char* name;
        unsigned int argb;
        int count;        // parameters given
        int fullScreen;   // parameter 7 when given
        Rect rect;
        Vec2 scale;
        Vec2 anchor;
    };
    // With 7 parameters given, indices 0 to 6 exist, so the full-screen switch at index 7 is
    // absent and the backdrop covers the screen. With the switch off, the scale is the rectangle's
    // size over 4: 100 / 4 = 25 and 50 / 4 = 12.5. The last case is as wide as the 720 screen, so
    // x gets the covering scale while y stays 40 / 4 = 10.
    const Case cases[] = {
        {"seven", 0x80FF0000, 7, 0, {100, 200, 100, 50}, {10000, 10000}, {0.5f, 0.5f}},
        {"eightOff", 0x80FF0000, 8, 0, {100, 200, 100, 50}, {25, 12.5f}, {0, 0}},
        {"eightOn", 0x80FF0000, 8, 1, {100, 200, 100, 50}, {10000, 10000}, {0.5f, 0.5f}},
        {"wide", 0xFF00FF00, 9, 0, {0, 200, 720, 40}, {10000, 10}, {0, 0}},
    };
    // The value for parameter 7 is passed in every case; the count at the end decides whether the
    // record really has it.
    for (const Case& c : cases)
        control(c.name, kBox, Layout{c.rect}, {{3, Value::uint32(c.argb)}, {7, Value::int32(c.fullScreen)}}, "",
                c.count);
    control("none", kBox, kRect);
    load();
    kx::UIBase* form = build();
    engine::Texture2D* shared =
        engine::Director::getInstance()->getTextureCache()->getTextureForKey(UIAniBox::kBackdropTextureKey);
    // Must hold before the loop, or a missing texture could compare equal to a backdrop that has
    // none.
    ASSERT_NE(shared, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = find<UIAniBox>(form, c.name);
        ASSERT_NE(box, nullptr);
        engine::Sprite* backdrop = box->getBackdrop();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->getTexture(), shared);
        // The colour is packed as alpha, red, green, blue: 0x80FF0000 gives pure red here and an
        // opacity of 0x80 = 128 below.
        EXPECT_EQ(backdrop->getColor(), engine::Color3B::fromRGB(c.argb));
        EXPECT_EQ(backdrop->getOpacity(), c.argb >> 24);
        EXPECT_FLOAT_EQ(backdrop->getScaleX(), c.scale.x);
        EXPECT_FLOAT_EQ(backdrop->getScaleY(), c.scale.y);
        EXPECT_EQ(backdrop->getAnchorPoint(), c.anchor);
        // A negative order sorts the backdrop before children at order 0, so it stays behind the
        // animation.
        EXPECT_EQ(backdrop->getLocalZOrder(), -1);
    }
    // The box without a colour parameter gets no backdrop node at all, so callers have to expect
    // null here.
    EXPECT_EQ(find<UIAniBox>(form, "none")->getBackdrop(), nullptr);
}

TEST_F(AniBox, TheAnchorTablePlacesTheBoxAndItsBackdrop) {
    struct Case {
        int type;
        Vec2 position;
        Vec2 backdrop;
    };
    // Type 1 puts the box at the rectangle's top left, type 4 at its bottom right and type 0 at
    // its centre. Position plus backdrop offset is the bottom left corner (100, 1030) each time,
    // for example (200, 1030) + (-100, 0).
    const Case cases[] = {
        {1, {100, 1080}, {0, -50}},
        {4, {200, 1030}, {-100, 0}},
        {0, {150, 1055}, {-50, -25}},
    };
    // Parameter 0 is the anchor type. The black colour creates a backdrop, and the zero at index 7
    // ties it to the rectangle, which makes its offset measurable.
    for (const Case& c : cases)
        control("b" + std::to_string(c.type), kBox, kRect,
                {{0, Value::int32(c.type)}, {3, Value::uint32(0xFF000000)}, {7, Value::int32(0)}});
    load();
    kx::UIBase* form = build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* box = find<UIAniBox>(form, "b" + std::to_string(c.type));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getWorldPosition(), c.position);
        EXPECT_EQ(box->getBasePosition(), box->getPosition());
        EXPECT_EQ(box->getBackdrop()->getPosition(), c.backdrop);
        EXPECT_EQ(box->getContentSize(), Size(100, 50));
        // Whatever the type, the box answers touches on its rectangle.
        EXPECT_EQ(box->getTouchRectInWorldTransform(), Rect(100, 1030, 100, 50));
    }
}

TEST_F(AniBox, ATapAnywhereRunsTheOutsideActionAfterTheCallbackWhenItEndsOutside) {
    // Parameter 4 set to 2 selects taps anywhere, and parameter 5 holds the action for a tap that
    // ends outside.
    control("box", kBox, kRect, {{4, Value::int32(2)}, {5, Value::int32(12)}});
    load();
    auto* box = find<UIAniBox>(build(), "box");
    ASSERT_NE(box, nullptr);
    box->setTouchEndCallback(record("end"));

    // The point lies far from the rectangle, yet the end callback runs too and comes before the
    // action.
    down({600, 100});
    up({600, 100});
    harness.step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"end", "action:12"}));

    // The same single step follows the inside tap, so an action that started just as late would
    // also be seen here.
    recorded().clear();
    tap({150, 1055});
    harness.step();
    EXPECT_EQ(recorded(), (std::vector<std::string>{"end"}));
}

TEST_F(AniBox, ATapInsideNeedsTheRectangleAndSomeOpacity) {
    // Parameter 4 set to 1 selects taps inside the rectangle; compare the value 2 in the test
    // above.
    control("box", kBox, kRect, {{4, Value::int32(1)}});
    load();
    auto* box = find<UIAniBox>(build(), "box");
    ASSERT_NE(box, nullptr);
    box->setTouchEnterCallback(record("enter"));
    box->setTouchEndCallback(record("end"));

    tap({600, 100});
    EXPECT_TRUE(recorded().empty());
    tap({150, 1055});
    EXPECT_EQ(recorded(), (std::vector<std::string>{"enter", "end"}));

    recorded().clear();
    // Full transparency refuses the press although the box is still visible and the tap is in the
    // rectangle.
    box->setOpacity(0);
    tap({150, 1055});
    EXPECT_TRUE(recorded().empty());
    // Opacity goes back up first, so that the next refusal can come from the touch switch alone.
    box->setOpacity(255);
    box->setEnableUserTouch(false);
    tap({150, 1055});
    EXPECT_TRUE(recorded().empty());
}

TEST_F(AniBox, TheReadyLayoutPlacesTheBoxByItsScaledRectangle) {
    // Mode 1 moves the box to the scaled rectangle's centre but keeps its size; mode 2 also scales
    // the content size and the player. The third box has no mode and ignores the scales.
    Layout one = kRect;
    one.ready = 1;
    Layout two = kRect;
    two.ready = 2;
    control("one", kBox, one);
    control("two", kBox, two);
    control("none", kBox, kRect);
    load();
    // Different factors for x and y reveal swapped axes: the rectangle (100, 200, 100, 50) becomes
    // (150, 400, 150, 100).
    ui->layoutScaleX = 1.5f;
    ui->layoutScaleY = 2.0f;
    kx::UIBase* form = build();
    // Put back before the checks, which shows that the placement was fixed while the form was
    // built and does not follow later changes.
    ui->layoutScaleX = ui->layoutScaleY = 1.0f;
    auto* a = find<UIAniBox>(form, "one");
    auto* b = find<UIAniBox>(form, "two");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // (150, 400, 150, 100): centre (225, 1280 - 450).
    EXPECT_EQ(a->getWorldPosition(), Vec2(225, 830));
    EXPECT_EQ(a->getContentSize(), Size(100, 50));
    EXPECT_EQ(b->getWorldPosition(), Vec2(225, 830));
    // 100 * 1.5 by 50 * 2, whereas the mode 1 box above keeps 100 by 50.
    EXPECT_EQ(b->getContentSize(), Size(150, 100));
    EXPECT_FLOAT_EQ(b->getPlayerScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(b->getPlayerScaleY(), 2.0f);
    EXPECT_EQ(find<UIAniBox>(form, "none")->getWorldPosition(), Vec2(150, 1055));
}

TEST_F(AniBox, WithoutAPlayerThePlayerOperationsDoNothing) {
    Layout hidden = kRect;
    hidden.hidden = 1;
    hidden.ani[0] = 3;  // "nowhere": no animation file
    hidden.ani[1] = 0;
    // State mode 2 would switch to a second animation later, so this also covers that mode on a
    // box that has nothing to play.
    control("box", kBox, hidden, {{6, Value::int32(2)}});
    load();
    auto* box = find<UIAniBox>(build(), "box");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getPlayer(), nullptr);
    // A factor of 1 on both axes is the neutral answer when there is nothing to fit, so a caller
    // can multiply by it.
    EXPECT_EQ(box->resizeAniplayerByCollisionBox(), Vec2(1, 1));
    EXPECT_EQ(box->getBaseGLProgramState(), nullptr);
    // These three calls start or restart an animation when there is a player. Here the one lasting
    // effect is that the box becomes visible.
    box->reset();
    box->setAnimationID(kx::AnimationID(-1, 0));
    box->setVisible(true);
    harness.step(2);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getPlayer(), nullptr);
}

// ---- The player ---------------------------------------------------------------------------

// A box on ui_a's action `action` (sequence `frame`) whose second animation
// is ui_b's action 2 (sequence -1).
Layout animated(int action, int frame = -1) {
    Layout l = kRect;
    l.ani[0] = 0, l.ani[1] = action, l.ani[2] = frame;
    // A different class from the first animation, so a test can tell from the class alone which of
    // the two is running.
    l.ani2[0] = 1, l.ani2[1] = 2;
    return l;
}

TEST_F(AniBox, TheFirstAnimationLoopsOrHoldsItsSequence) {
    // The clip animation's three sequences, from sequence -1 (loops from 0)
    // and from sequence 2 (holds it); a button's box reads no state mode.
    Layout clip = kRect;
    clip.ani[0] = 4, clip.ani[1] = 0, clip.ani[2] = -1;
    control("loops", kBox, clip);
    clip.ani[2] = 2;
    control("holds", kBox, clip);
    // The layout still carries sequence 2 from the line above, which is why the button's box is
    // expected to stay on sequence 2.
    control("button", kx::UIControlType_Button, clip);
    load();
    kx::UIBase* form = build();
    auto* loops = find<UIAniBox>(form, "loops");
    auto* holds = find<UIAniBox>(form, "holds");
    auto* button = find<UIAniBox>(form, "button");
    ASSERT_NE(inner(loops->getPlayer()), nullptr);
    ASSERT_NE(inner(holds->getPlayer()), nullptr);
    ASSERT_NE(inner(button->getPlayer()), nullptr);
    EXPECT_EQ(loops->getPlayer()->getParent(), loops);
    EXPECT_TRUE(inner(loops->getPlayer())->isStopWhenParentHidden());
    std::vector<int> looped, held;
    // The sequence is read before the step, so the first sample is the starting one. Six samples
    // of a three-sequence clip take the loop round twice.
    for (int frame = 0; frame < 6; ++frame) {
        looped.push_back(inner(loops->getPlayer())->getSequenceID());
        held.push_back(inner(holds->getPlayer())->getSequenceID());
        EXPECT_EQ(inner(button->getPlayer())->getSequenceID(), 2);
        harness.step();  // one drawn frame: one step
    }
    EXPECT_EQ(looped, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(held, (std::vector<int>{2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(inner(loops->getPlayer())->getPlayState(), kx::PlayLoop);
    // Holding a sequence counts as paused rather than as a loop of one.
    EXPECT_EQ(inner(holds->getPlayer())->getPlayState(), kx::PlayPaused);
}

TEST_F(AniBox, ThePlayerTakesTheLayoutScalesAndTheAnchorsOffset) {
    Layout l = animated(0);
    // Layout scales are percentages: 50 becomes 0.5 and 200 becomes 2.0 on the player.
    l.scaleX = 50;
    l.scaleY = 200;
    control("box", kBox, l, {{0, Value::int32(1)}});
    load();
    auto* box = find<UIAniBox>(build(), "box");
    kx::AniPlayer* player = box->getPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(player->getScaleY(), 2.0f);
    EXPECT_EQ(player->getPosition(), Vec2(50, -25));  // type 1: the rectangle's centre from its top left

    // Filling the box with the collision box of action 0 (50 x 25).
    EXPECT_EQ(box->resizeAniplayerByCollisionBox(), Vec2(2, 2));
    // The fit replaces the layout's 0.5 instead of multiplying it: 100 / 50 = 2 across and 50 / 25
    // = 2 down.
    EXPECT_FLOAT_EQ(player->getScaleX(), 2.0f);
    // Action 1 has an empty collision box: nothing to fit.
    box->setAnimationID(kx::AnimationID(0, 1));
    EXPECT_EQ(box->resizeAniplayerByCollisionBox(), Vec2(1, 1));
    // The neutral answer is not applied to the player, which keeps the scale of the last real fit.
    EXPECT_FLOAT_EQ(player->getScaleX(), 2.0f);
}

TEST_F(AniBox, StateModeTwoLoopsTheSecondAnimationAfterTheFirstPlayedOnce) {
    // Both modes play the first animation once and then move to the second; they differ in whether
    // the second loops (2) or also plays once (3).
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        form("m" + std::to_string(mode));
        control("box", kBox, animated(0), {{6, Value::int32(mode)}});
    }
    load();
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        auto* box = find<UIAniBox>(build("m" + std::to_string(mode)), "box");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(inner(box->getPlayer())->getPlayState(), kx::PlayOnce);
        harness.stepSeconds(0.7f);
        // Fetched again after the wait, as the switch goes to another class and an inner player
        // kept from before need not be the current one.
        kx::BaseAniPlayer* player = inner(box->getPlayer());
        EXPECT_EQ(player->getAniClass(), 1);
        EXPECT_EQ(player->getActionID(), 2);
        EXPECT_EQ(player->getPlayState(), mode == 2 ? kx::PlayLoop : kx::PlayOnce);
        // Nothing follows the second animation: it loops, or plays once and
        // is over.
        harness.stepSeconds(0.7f);
        player = inner(box->getPlayer());
        EXPECT_EQ(player->getActionID(), 2);
        EXPECT_EQ(player->isPlayOver(), mode == 3);
    }
}

TEST_F(AniBox, AQueuedSwitchToTheSecondAnimationDoesNothingOnceTheBoxIsGone) {
    control("box", kBox, animated(0), {{6, Value::int32(2)}});
    load();
    auto* box = find<UIAniBox>(build(), "box");
    ASSERT_NE(box, nullptr);
    kx::AniPlayer* player = box->getPlayer();
    bool over = false;
    // The box's own function is copied out before it is replaced below, so that the wrapper can
    // still call it and the normal switch gets queued.
    const kx::BaseAniPlayer::PlayOverFunction boxs = inner(player)->getPlayOverFunction();
    ASSERT_TRUE(boxs);
    player->setPlayOverFunction([&over, boxs](void* entry) {
        over = true;
        boxs(entry);  // queues the switch
    });
    while (!over) harness.step();
    box->removeFromParent();  // the box is freed before the queue runs
    // Runs the queued switch after the box has gone. There is nothing to compare: the test passes
    // when these frames complete without touching the freed box.
    harness.step(3);
}

TEST_F(AniBox, AnEditorAnimationPlayedOnceCallsItsEndFunction) {
    control("box", kBox, animated(0));
    load();
    auto* box = find<UIAniBox>(build(), "box");
    ASSERT_NE(box, nullptr);
    int ended = 0;
    box->setAnimationIDByEditorAniID(UIAniBox::EditorAni_Second, kx::PlayOnce, [&](void*) { ++ended; });
    EXPECT_EQ(inner(box->getPlayer())->getAniClass(), 1);
    EXPECT_EQ(inner(box->getPlayer())->getActionID(), 2);
    harness.stepSeconds(0.7f);
    EXPECT_EQ(ended, 1);

    // Reset also drops the end function: a further 0.7 s, long enough for the earlier call, leaves
    // the count at 1.
    box->reset();  // the first animation, looping again
    EXPECT_EQ(inner(box->getPlayer())->getAniClass(), 0);
    EXPECT_EQ(inner(box->getPlayer())->getActionID(), 0);
    EXPECT_EQ(inner(box->getPlayer())->getPlayState(), kx::PlayLoop);
    harness.stepSeconds(0.7f);
    EXPECT_EQ(ended, 1);
}

TEST_F(AniBox, ShowingTheBoxStartsItsAnimationAgain) {
    control("box", kBox, animated(0), {{6, Value::int32(1)}});
    load();
    auto* box = find<UIAniBox>(build(), "box");
    ASSERT_NE(box, nullptr);
    // The inner player is kept across hiding and showing, so the test relies on the box restarting
    // it in place. The cast gives access to the skeleton's track time.
    auto* skeletal = dynamic_cast<kx::SpineAniPlayer*>(inner(box->getPlayer()));
    ASSERT_NE(skeletal, nullptr);
    harness.stepSeconds(0.3f);
    EXPECT_GT(skeletal->getSkeleton()->getCurrent(0)->getTrackTime(), 0.2f);
    box->setVisible(false);
    EXPECT_FALSE(box->getPlayer()->isVisible());
    box->setVisible(true);
    EXPECT_TRUE(box->getPlayer()->isVisible());
    // Had the animation merely resumed, the time would still be above the 0.2 s checked before
    // hiding.
    EXPECT_LT(skeletal->getSkeleton()->getCurrent(0)->getTrackTime(), 0.05f);
}

TEST_F(AniBox, ABoxWithoutAPlayerGetsOneFromItsFirstAnimationId) {
    control("box", kBox, kRect, {{0, Value::int32(4)}});
    load();
    auto* box = find<UIAniBox>(build(), "box");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getPlayer(), nullptr);
    // An id without a class creates no player, even though the box is ready to receive one.
    box->setAnimationID(kx::AnimationID(-1, 1));
    EXPECT_EQ(box->getPlayer(), nullptr);
    box->setAnimationID("ui_c", 3, 0, true, kx::PlayLoop);
    ASSERT_NE(box->getPlayer(), nullptr);
    EXPECT_EQ(inner(box->getPlayer())->getAniClass(), 2);
    // Type 4 puts the box at (200, 1030), and the centre (150, 1055) lies (-50, 25) from there. A
    // player made late gets the same offset as one made with the form.
    EXPECT_EQ(box->getPlayer()->getPosition(), Vec2(-50, 25));  // placed by anchor type 4
}

}  // namespace
}  // namespace buttons_test
