/*
 * Checks how a view turns a frame size and a 720 x 1280 design size into scale factors, a viewport
 * and the visible part of the design. Each table row gives a frame, a policy and the expected
 * geometry; the harness sets up director and view from it, and the test body reads the results
 * back from both. The plain tests cover refused sizes, a frame change under a policy already set,
 * and the context attributes.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "support/DirectorHarness.h"

using namespace engine;

namespace {

// The viewport is in frame pixels, while design, visible and origin are in design units. A
// negative viewport origin means that the design sticks out of the frame on that axis.
struct PolicyCase {
    float frameW, frameH;
    ResolutionPolicy policy;
    Size design;
    float scaleX, scaleY;
    Rect viewport;
    Size visible;
    Vec2 origin;
};

class PolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(PolicyTest, DesignSizeScaleAndViewport) {
    const PolicyCase& c = GetParam();
    testsupport::DirectorHarness h(c.frameW, c.frameH, 720.f, 1280.f, c.policy);
    GLView* v = h.view();
    EXPECT_EQ(v->getDesignResolutionSize(), c.design);
    EXPECT_EQ(Director::getInstance()->getWinSize(), c.design);
    EXPECT_NEAR(v->getScaleX(), c.scaleX, 1e-5f);
    EXPECT_NEAR(v->getScaleY(), c.scaleY, 1e-5f);
    const Rect& vp = v->getViewPortRect();
    EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-2f);
    EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-2f);
    EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-2f);
    EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-2f);
    EXPECT_NEAR(v->getVisibleSize().width, c.visible.width, 1e-2f);
    EXPECT_NEAR(v->getVisibleSize().height, c.visible.height, 1e-2f);
    EXPECT_NEAR(v->getVisibleOrigin().x, c.origin.x, 1e-2f);
    EXPECT_NEAR(v->getVisibleOrigin().y, c.origin.y, 1e-2f);
}

using RP = ResolutionPolicy;
// NO_BORDER on 1080 x 2160 takes the larger of 1080 / 720 = 1.5 and 2160 / 1280 = 1.6875. The
// design becomes 1215 pixels wide, 135 too many, so the viewport starts at -67.5 and the visible
// area at 67.5 / 1.6875 = 40.
INSTANTIATE_TEST_SUITE_P(
    GLView, PolicyTest,
    ::testing::Values(
        // The game's own choices on its reference screens.
        PolicyCase{1080, 2160, RP::FIXED_WIDTH, {720, 1440}, 1.5f, 1.5f, {0, 0, 1080, 2160}, {720, 1440}, {0, 0}},
        PolicyCase{1080, 1920, RP::FIXED_WIDTH, {720, 1280}, 1.5f, 1.5f, {0, 0, 1080, 1920}, {720, 1280}, {0, 0}},
        PolicyCase{1600, 2560, RP::FIXED_HEIGHT, {800, 1280}, 2.f, 2.f, {0, 0, 1600, 2560}, {800, 1280}, {0, 0}},
        PolicyCase{1536, 2048, RP::FIXED_HEIGHT, {960, 1280}, 1.6f, 1.6f, {0, 0, 1536, 2048}, {960, 1280}, {0, 0}},
        // The other policies on the same screens.
        PolicyCase{1080, 2160, RP::SHOW_ALL, {720, 1280}, 1.5f, 1.5f, {0, 120, 1080, 1920}, {720, 1280}, {0, 0}},
        PolicyCase{1536, 2048, RP::SHOW_ALL, {720, 1280}, 1.6f, 1.6f, {192, 0, 1152, 2048}, {720, 1280}, {0, 0}},
        PolicyCase{1080, 2160, RP::NO_BORDER, {720, 1280}, 1.6875f, 1.6875f, {-67.5f, 0, 1215, 2160},
                   {640, 1280}, {40, 0}},
        PolicyCase{1600, 2560, RP::NO_BORDER, {720, 1280}, 2.2222222f, 2.2222222f, {0, -142.2222f, 1600, 2844.4444f},
                   {720, 1152}, {0, 64}},
        PolicyCase{1080, 2160, RP::EXACT_FIT, {720, 1280}, 1.5f, 1.6875f, {0, 0, 1080, 2160}, {720, 1280}, {0, 0}},
        PolicyCase{1536, 2048, RP::EXACT_FIT, {720, 1280}, 2.1333333f, 1.6f, {0, 0, 1536, 2048}, {720, 1280}, {0, 0}}));

TEST(GLViewTest, RefusesBadSizesAndKeepsPolicyOnFrameChange) {
    testsupport::DirectorHarness h(1080, 1920);
    GLView* v = h.view();
    v->setDesignResolutionSize(0, 1280, ResolutionPolicy::FIXED_WIDTH);
    v->setFrameSize(-1, 100);
    v->setFrameSize(std::numeric_limits<float>::quiet_NaN(), 100);
    EXPECT_EQ(v->getDesignResolutionSize(), Size(720, 1280));
    v->setFrameSize(1080, 2160);
    // The width still fixes the scale at 1080 / 720 = 1.5, so the design height grows to 2160 /
    // 1.5 = 1440.
    EXPECT_EQ(v->getDesignResolutionSize(), Size(720, 1440));
}

TEST(GLViewTest, ContextAttributesAreKept) {
    GLContextAttrs attrs;
    attrs.depthBits = 16;
    attrs.multisamplingCount = 4;
    GLView::setGLContextAttrs(attrs);
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 16);
    EXPECT_EQ(GLView::getGLContextAttrs().multisamplingCount, 4);
    // The attributes are static and outlive this test, so the defaults are put back.
    GLView::setGLContextAttrs(GLContextAttrs{});
}

}  // namespace
