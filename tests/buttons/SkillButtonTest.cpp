// The skill button: its state provider, the countdown label and the touches
// of its inner button.
#include "buttons/WidgetFixture.h"
#include "engine/text/Label.h"
#include "orvelCore/ui/UIButton.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UISkillButton.h"

namespace buttons_test {
namespace {

using engine::Vec2;
using kx::UISkillButton;

class SkillButton : public WidgetTest {
protected:
    // Gives the button ani file 0, action 0, and the cover file 2, action 4. Position 11 is the
    // label's colour and 12 the skill id. The rectangle's centre is x 100 + 50 = 150 and y 1280 -
    // 200 - 25 = 1055, the point that the touch test taps.
    UISkillButton* makeSkill() {
        Layout l{{100, 200, 100, 50}};
        l.ani[0] = 0, l.ani[1] = 0;
        l.ani2[0] = 2, l.ani2[1] = 4;  // the cover
        control("sk", kx::UIControlType_SkillButton, l,
                {{11, Value::uint32(0x80FF8000)}, {12, Value::int32(12)}});
        load();
        return find<UISkillButton>(build(), "sk");
    }
};

TEST_F(SkillButton, TheStateProviderDrivesTheCountdownEveryFrame) {
    UISkillButton* skill = makeSkill();
    ASSERT_NE(skill, nullptr);
    engine::Label* label = skill->getCountdownLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), skill->getButton());
    // The colour is packed as alpha, red, green, blue: 0x80FF8000 gives opacity 0x80 and the parts
    // FF, 80 and 00, that is 255, 128 and 0.
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 128, 0));
    EXPECT_EQ(label->getOpacity(), 0x80);
    EXPECT_FALSE(label->isVisible());

    int countdown = 3;
    int askedFor = -1;
    // The provider is asked again on every frame and holds the test's locals by reference.
    // Changing countdown is therefore enough for the next step to show it, and no frame may run
    // once these locals are gone.
    skill->setStateProvider([&](UISkillButton* self, UISkillButton::SkillState& state, int skillId) {
        EXPECT_EQ(self, skill);
        askedFor = skillId;
        state.countdown = countdown;
    });
    harness.step();
    EXPECT_EQ(askedFor, 12);
    EXPECT_EQ(label->getString(), "3");
    EXPECT_TRUE(label->isVisible());
    // At 0 the text is still written, but the label is hidden.
    countdown = 0;
    harness.step();
    EXPECT_EQ(label->getString(), "0");
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(skill->getShownCountdown(), 0);
}

TEST_F(SkillButton, TheCoverShowsWhileTheSkillIsNotReady) {
    UISkillButton* skill = makeSkill();
    ASSERT_NE(skill, nullptr);
    kx::AniPlayer* cover = skill->getCoverPlayer();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getParent(), skill->getButton());
    EXPECT_EQ(cover->getLocalZOrder(), 1);
    EXPECT_EQ(inner(cover)->getAniClass(), 2);
    EXPECT_EQ(inner(cover)->getActionID(), 4);
    EXPECT_FALSE(cover->isVisible());
    skill->getDesiredState().ready = false;
    harness.step();
    EXPECT_TRUE(cover->isVisible());
    skill->getDesiredState().ready = true;
    harness.step();
    EXPECT_FALSE(cover->isVisible());
}

TEST_F(SkillButton, TheFirstValidEffectIdMakesTheEffectPlayerAttachedOnTheNextRun) {
    UISkillButton* skill = makeSkill();
    ASSERT_NE(skill, nullptr);
    skill->getDesiredState().effectId = kx::AnimationID(1, 2);
    // This step makes the player from id (1, 2) but only queues its attachment, hence no parent
    // yet; the next step runs the queue.
    harness.step();
    kx::AniPlayer* effect = skill->getEffectPlayer();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParent(), nullptr);
    harness.step();
    EXPECT_EQ(effect->getParent(), skill->getButton());
    // Later ids become current but do not switch the player.
    skill->getDesiredState().effectId = kx::AnimationID(2, 3);
    harness.step(2);
    EXPECT_EQ(skill->getCurrentEffectId(), kx::AnimationID(2, 3));
    EXPECT_EQ(skill->getEffectPlayer(), effect);
    EXPECT_EQ(inner(effect)->getAniClass(), 1);
}

TEST_F(SkillButton, AnEffectPlayerWaitingForTheQueueGoesWithAGoneSkillButton) {
    UISkillButton* skill = makeSkill();
    ASSERT_NE(skill, nullptr);
    skill->getDesiredState().effectId = kx::AnimationID(1, 2);
    harness.step();
    // The effect player exists but is still unattached here, so its queued attachment comes due
    // after the button has gone. The two steps below must get past it without touching the button.
    skill->getParent()->removeFromParent();  // the form, and the skill button with it
    harness.step(2);
}

TEST_F(SkillButton, CallbacksGoToTheInnerButtonWhichTakesTheTouches) {
    UISkillButton* skill = makeSkill();
    ASSERT_NE(skill, nullptr);
    kx::UIButton* inner = skill->getButton();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getPosition(), Vec2::ZERO);
    EXPECT_EQ(skill->getWorldPosition(), Vec2(150, 1055));
    EXPECT_EQ(inner->getContentSize(), engine::Size(100, 50));
    kx::UIBase* clicked = nullptr;
    skill->setTouchEndCallback([&](kx::UIBase* element) { clicked = element; });
    tap(Vec2(150, 1055));
    EXPECT_EQ(clicked, inner);

    // Cleared so that a null after the second tap can only mean that no callback came.
    clicked = nullptr;
    skill->setEnableUserTouch(false);
    tap(Vec2(150, 1055));
    EXPECT_EQ(clicked, nullptr);
    skill->setEnableUserTouch(true);
    skill->setVisible(false);
    EXPECT_FALSE(inner->isVisible());
}

}  // namespace
}  // namespace buttons_test
