// The sample pack's form "sample_boxes" (the remaining form controls) built
// from the pack and run for 60 frames.
#include <gtest/gtest.h>

#include "assets/SampleFormFixture.h"

#include "support/SamplePack.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/VideoPlayer.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/BaseAniPlayer.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/ui/UIBGSprite.h"
#include "orvelCore/ui/UIEditBox.h"
#include "orvelCore/ui/UIJoyStick.h"
#include "orvelCore/ui/UIJoyStickWithFourButton.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIParticleBox.h"
#include "orvelCore/ui/UIScale9SpriteBox.h"
#include "orvelCore/ui/UIVideoPlayBox.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"
#include "support/LogCapture.h"
#include "support/TempSettingsFile.h"

namespace {

// Adds the form's name and a typed lookup to the base fixture, which loads the pack and returns
// the running form or null.
class SampleBoxes : public assetstest::SampleFormTest {
protected:

    // The 60 frames must outlast the half second before the particle box shows, which the first
    // test relies on.
    kx::UIBase* run() { return runForm("sample_boxes", 60); }
    template <class T>
    static T* find(kx::UIBase* form, const char* name) {
        // The cast gives null for a control of another type as well as for a null lookup, so one
        // null check in a test covers both.
        return dynamic_cast<T*>(form->findChildByName("sample_boxes", name));
    }

};

TEST_F(SampleBoxes, TheFormShowsEveryBox) {
    ASSERT_TRUE(pack.compiled);
    kx::UIBase* form = run();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getFormName(), "sample_boxes");

    auto* name = find<kx::UIEditBox>(form, "tb1");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->editBox, nullptr);
    EXPECT_STREQ(name->editBox->getPlaceHolder(), "Your name");
    EXPECT_EQ(name->editBox->getMaxLength(), 12);
    EXPECT_EQ(name->editBox->getReturnType(), engine::ui::EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(name->editBox->getContentSize(), engine::Size(400, 70));
    // World y runs upwards, so a point 145 below the top of the 1280-high design lies at 1135.
    EXPECT_EQ(name->getWorldPosition(), engine::Vec2(360, 1280 - 145));

    auto* bg = find<kx::UIBGSprite>(form, "bg");
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(bg->getSprite(), nullptr);
    EXPECT_EQ(bg->getSprite()->getTexture()->getTexParameters().wrapT, GL_MIRRORED_REPEAT);
    // The rect is larger than the 96 x 96 picture and centred on it: x runs from -312 to 408 and y
    // from -592 to 688, equally far out on both sides. The mirrored wrap mode fills what lies
    // outside the picture.
    EXPECT_EQ(bg->getSprite()->getTextureRect(), engine::Rect((96 - 720) / 2.f, (96 - 1280) / 2.f, 720, 1280));

    auto* panel = find<kx::UIScale9SpriteBox>(form, "or1");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getSprite(), nullptr);
    // The next test depends on this mode: a touch far from the panel must still be caught by it.
    EXPECT_EQ(panel->getBoxTouchMode(), kx::UIScale9SpriteBox::BoxTouch_Anywhere);
    engine::GLProgramState* dissolve = panel->getBaseGLProgramState();
    ASSERT_NE(dissolve, nullptr);
    // State, uniform and texture are asserted one after another because each is dereferenced by
    // the check that follows.
    const engine::UniformValue* noise = dissolve->getUniformValue("_DissolveMap");
    ASSERT_NE(noise, nullptr);
    ASSERT_NE(noise->texture, nullptr);
    EXPECT_EQ(noise->texture->getPixelsWide(), 64);

    auto* particles = find<kx::UIParticleBox>(form, "or2");
    ASSERT_NE(particles, nullptr);
    ASSERT_NE(particles->getParticleGroup(), nullptr);
    EXPECT_TRUE(particles->getParticleGroup()->isVisible());  // its half second has passed

    auto* video = find<kx::UIVideoPlayBox>(form, "or3");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->isLoop());
    ASSERT_NE(video->getPlayer(), nullptr);
    EXPECT_EQ(video->getPlayer()->getFileName(), "video/sample.mp4");
    EXPECT_TRUE(video->getPlayer()->isPlaying());

    auto* stick = find<kx::UIJoyStick>(form, "js1");
    auto* pads = find<kx::UIJoyStickWithFourButton>(form, "js2");
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(pads, nullptr);
    EXPECT_NE(stick->getBackgroundPlayer(), nullptr);
    ASSERT_NE(stick->getThumbPlayer(), nullptr);
    EXPECT_EQ(stick->getTracker().getCentre(), engine::Vec2(80, 80));
    for (int k = 0; k < kx::UIJoyStickWithFourButton::kPartCount; ++k) {
        ASSERT_NE(pads->getPart(k), nullptr) << k;
        ASSERT_NE(pads->getPart(k)->getPlayer(), nullptr) << k;
        // At rest the parts show actions 2, 4, 6 and so on; the odd number after each is its lit
        // look, as part 0 shows with 3 in the next test.
        EXPECT_EQ(pads->getPart(k)->getPlayer()->getActionID(), 2 + 2 * k);
    }
}

// Touches the same point twice, so the only difference between a dead stick and a live one is
// whether the panel still shows.
TEST_F(SampleBoxes, ATapOutsideThePanelHidesItAndThenTheSticksFollowTheFinger) {
    ASSERT_TRUE(pack.compiled);
    kx::UIBase* form = run();
    ASSERT_NE(form, nullptr);
    auto* panel = find<kx::UIScale9SpriteBox>(form, "or1");
    auto* stick = find<kx::UIJoyStick>(form, "js1");
    auto* pads = find<kx::UIJoyStickWithFourButton>(form, "js2");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(pads, nullptr);
    using testsupport::InputInjector;

    // The panel catches every touch while it shows.
    InputInjector::touchDown({80, 80});
    EXPECT_FALSE(stick->isPressed());
    InputInjector::touchUp({80, 80});
    // The panel does not vanish at once. Touching the stick before these frames have run could
    // still meet the panel.
    harness.step(30);  // the outside touch's fade and hide
    EXPECT_FALSE(panel->isVisible());

    // The finger moves 80 straight up, which must read as full strength, 100, and as degree 0, so
    // the angle is counted from the upward direction.
    InputInjector::touchDown({80, 80});
    InputInjector::touchMove({80, 160});
    harness.step(3);
    EXPECT_TRUE(stick->isPressed());
    EXPECT_EQ(stick->getStrength(), 100);
    EXPECT_NEAR(stick->getDegree(), 0, 1e-3);
    // Only a lower bound: the thumb must have followed the finger well up from its centre, without
    // an exact end point being fixed.
    EXPECT_GT(stick->getThumbPlayer()->getPosition().y, 140.f);
    EXPECT_EQ(pads->getPart(0)->getPlayer()->getActionID(), 3);  // the pad above lights
    // Part 1 keeps its resting action 4, which shows that the upward push does not light it as
    // well.
    EXPECT_EQ(pads->getPart(1)->getPlayer()->getActionID(), 4);
    InputInjector::touchUp({80, 160});
    // One frame after the release is enough for the stick to let go and for part 0 to return from
    // 3 to 2.
    harness.step();
    EXPECT_FALSE(stick->isPressed());
    EXPECT_EQ(pads->getPart(0)->getPlayer()->getActionID(), 2);
}

}  // namespace
