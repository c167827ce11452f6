// The clip box and the relative box.
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "lists/ListFixture.h"
#include "orvelCore/ui/UIClipBox.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIRelativeBox.h"
#include "support/PngWriter.h"

namespace lists_test {
namespace {

using engine::Vec2;
using V = Value;

// Gives the tests below their own suite name; all helpers and state come from ListTest.
class BoxesTest : public ListTest {};

TEST_F(BoxesTest, ClipBoxFillsItsRectangleAndClipsItsChildren) {
    // An opaque white image of exactly the box's size, encoded in memory so that the stencil needs
    // no file on disk.
    const auto png = testsupport::encodePng(testsupport::solidPixels(200, 100, {255, 255, 255, 255}), 200, 100);
    assets.add("img/mask.png", std::string(png.begin(), png.end()));
    // The first value is the alpha threshold. The colour has its alpha in the top byte: 0x80FF0000
    // is opacity 0x80 = 128 over red 255, which the layer checks below read back. The last value
    // is the inversion flag, 0 here and 1 in the next test.
    control("clip", kx::UIControlType_ClipBox, engine::Rect(100, 100, 200, 100),
            {V::hundredths(0.5), V::uint32(0x80FF0000), V::int32(-1), V::int32(-1), V::string("img/mask.png"),
             V::int32(0)});
    control("inside", kx::UIControlType_AniBox, engine::Rect(120, 120, 50, 50), boxValues(), "clip");
    load();
    kx::UIBase* form = build();
    auto* clip = find<kx::UIClipBox>(form, "clip");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->getClippingNode(), nullptr);
    EXPECT_EQ(clip->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    // A half-transparent red layer of the box's size under the children.
    engine::LayerColor* layer = clip->getColorLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), clip->getClippingNode());
    EXPECT_EQ(layer->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(layer->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(layer->getOpacity(), 128);
    ASSERT_NE(clip->getStencil(), nullptr);
    EXPECT_EQ(clip->getClippingNode()->getStencil(), clip->getStencil());
    // The stencil sits at the centre of the 200 x 100 box, measured from its lower left corner.
    EXPECT_EQ(clip->getStencil()->getPosition(), Vec2(100, 50));

    auto* inside = find<kx::UIBase>(form, "inside");
    ASSERT_NE(inside, nullptr);
    // Right after the build the child still hangs on the box itself; it changes parent during the
    // next frame. Code that looks at the parent has to allow for both states.
    EXPECT_EQ(inside->getParent(), clip);
    harness.step();
    // Moved into the clipping node, still found through the form.
    EXPECT_EQ(inside->getParent(), clip->getClippingNode());
    EXPECT_EQ(find<kx::UIBase>(form, "inside"), inside);
    // Taken out of the clipping node, it is no longer found.
    inside->removeFromParent();
    harness.step();
    EXPECT_EQ(find<kx::UIBase>(form, "inside"), nullptr);
}

TEST_F(BoxesTest, ClipBoxWithoutColourOrStencil) {
    // A colour of 0 makes no layer, and an image that was not added to the assets makes no
    // stencil, yet the box itself is still built.
    control("clip", kx::UIControlType_ClipBox, engine::Rect(100, 100, 200, 100),
            {V::hundredths(0), V::uint32(0), V::int32(-1), V::int32(-1), V::string("img/none.png"), V::int32(1)});
    load();
    auto* clip = find<kx::UIClipBox>(build(), "clip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getColorLayer(), nullptr);
    EXPECT_EQ(clip->getStencil(), nullptr);
    EXPECT_TRUE(clip->isInverted());
}

TEST_F(BoxesTest, RelativeBoxOnAFormCentresAndKeepsItsHeightWithoutFollow) {
    control("rel", kx::UIControlType_RelativeBox, engine::Rect(100, 500, 200, 100),
            {V::int32(-1), V::int32(-1), V::int32(5), V::hundredths(0)});
    load();
    auto* rel = find<kx::UIRelativeBox>(build(), "rel");
    ASSERT_NE(rel, nullptr);
    // The editor measures y downwards, the engine upwards: the rectangle's centre is 500 + 50 =
    // 550 below the top of a 1280 high screen. The x comes from centring in 720, not from the
    // editor's 100.
    EXPECT_EQ(rel->getPosition(), Vec2(360, 1280 - 550));
    EXPECT_EQ(rel->getBasePosition(), rel->getPosition());
    // The editor rectangle follows the new place: its left edge is 360 - 100 = 260.
    EXPECT_EQ(rel->getEditorRect(), engine::Rect(260, 500, 200, 100));
    // Followed all the way (the default) it goes to the top edge.
    rel->setFollowFactor(1);
    rel->reLocate();
    EXPECT_EQ(rel->getPosition(), Vec2(360, 1280 - 50));
}

TEST_F(BoxesTest, RelativeBoxInAParentKeepsItsRightHalfOnScreen) {
    control("panel", kx::UIControlType_AniBox, engine::Rect(600, 100, 200, 200), boxValues());
    control("rel", kx::UIControlType_RelativeBox, engine::Rect(0, 0, 100, 50),
            {V::int32(-1), V::int32(-1), V::int32(4)}, "panel");
    load();
    kx::UIBase* form = build();
    auto* rel = find<kx::UIRelativeBox>(form, "rel");
    ASSERT_NE(rel, nullptr);
    // The bottom-right point (750, 1005) has its x lowered to 720 - 50.
    EXPECT_EQ(rel->getPosition(), Vec2(670 - 700, 1005 - 1080));
    // Types outside the table use the parent's corner.
    rel->setType(9);
    rel->reLocate();
    // The corner is the upper left one of the 200 x 200 panel, seen from its centre.
    EXPECT_EQ(rel->getPosition(), Vec2(-100, 100));
}

}  // namespace
}  // namespace lists_test
