// The month's trophy progress on the pack's popup "trophy_progress": the
// static display by count, the animated step after a newly finished day with
// the unlock at a milestone, and controls that are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/ProgressUpdateHelper.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIProgressBar.h"
#include "screens/CollectProgressManager.h"
#include "screens/GameScene.h"
#include "screens/PackGame.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/UIFormCollect.h"
#include "spine/Skeleton.h"
#include "spine/Skin.h"

using screenstest::PackGame;

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// December 2026: years since 1900 126, month 11.
constexpr int kYear = 126;
constexpr int kMonth = 11;

// gtest builds a new fixture object for each test, so the game is set up afresh. The finished days
// live in the static ChallengeGameMode::UserData instead, which is why tests set them with
// finishDays before a CollectProgressManager reads them.
class TrophyProgress : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ready());
        ASSERT_NE(game.startPlayScene(), nullptr);
    }
    // Days 1 to n of the game month are finished.
    static void finishDays(int n) {
        // Clearing the month first makes the number of finished days exactly n, whatever an
        // earlier case stored. finishDays(0) leaves the month empty.
        auto& days = ChallengeGameMode::UserData.finishData[kYear][kMonth];
        days.clear();
        for (int d = 1; d <= n; ++d) days[d] = 1;
    }
    // The 20 frames pass before a manager is attached, so they don't count towards its fill. The
    // form is returned unchecked, and a caller has to test it for null.
    kx::UIBase* openPanel() {
        kx::UIBase* form = ui()->popUpFormByName("trophy_progress", false);
        game.harness.step(20);
        return form;
    }
    // A missing element or one that is no label gives "(none)", so a comparison fails with a
    // readable value instead of dereferencing null.
    std::string text(kx::UIBase* form, const char* name) {
        auto* label = dynamic_cast<kx::UILabelTTF*>(PackGame::element(form, name));
        return label ? label->getString() : "(none)";
    }
    // -1 lies outside the 0 to 100 that the tests expect, so a missing bar can't pass for an empty
    // one.
    float percent(kx::UIBase* form) {
        auto* bar = dynamic_cast<kx::UIProgressBar*>(PackGame::element(form, "tb1"));
        return bar ? bar->getPercent() : -1.f;
    }
    static int effects(kx::UIBase* form) {
        return PackGame::count(PackGame::element(form, "or6"),
                               [](engine::Node* n) { return dynamic_cast<kx::ParticleGroup*>(n) != nullptr; });
    }

    // This date has to agree with kYear and kMonth, or finishDays would fill a month other than
    // the game's. The day limits nothing here: the cases finish up to 30 days although today is
    // the 10th.
    PackGame game{2026, 12, 10};
};

// The percentage is the shown count over the milestone: 14 of 15 gives 1400 / 15, about 93.33. The
// shown count stops at 25, so 30 finished days still read 25 of 25 and 100 percent.
struct StaticCase {
    int count;
    bool animated;
    const char* shown;
    const char* milestone;
    float percent;
    const char* idle;
};

TEST_F(TrophyProgress, StaticDisplayByCount) {
    const StaticCase cases[] = {
        {0, false, "0", "5", 0.f, "stand1_2"},        {4, false, "4", "5", 80.f, "stand1_2"},
        {5, false, "5", "15", 100.f / 3, "stand2_3"}, {14, false, "14", "15", 1400.f / 15, "stand2_3"},
        {15, false, "15", "25", 60.f, "stand3_4"},    {24, false, "24", "25", 96.f, "stand3_4"},
        {25, false, "25", "25", 100.f, "stand4"},     {30, false, "25", "25", 100.f, "stand4"},
        // Nothing to animate at 0, and above 25 the trophy is complete.
        {0, true, "0", "5", 0.f, "stand1_2"},         {30, true, "25", "25", 100.f, "stand4"},
    };
    for (const StaticCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.animated ? " animated" : ""));
        finishDays(c.count);
        kx::UIBase* form = openPanel();
        ASSERT_NE(form, nullptr);
        CollectProgressManager progress;
        // The manager finds its controls by these names: tb1 is the bar, tb7 the count, tb9 the
        // milestone and or4 the parent of the trophy.
        progress.init(form, "tb1", "tb7", "tb9", "or4", c.animated);
        EXPECT_EQ(text(form, "tb7"), c.shown);
        EXPECT_EQ(text(form, "tb9"), c.milestone);
        EXPECT_NEAR(percent(form), c.percent, 0.01f);
        kx::Spine* trophy = progress.getTrophy();
        ASSERT_NE(trophy, nullptr);
        EXPECT_EQ(trophy->getParent(), PackGame::element(form, "or4"));
        EXPECT_EQ(trophy->getAnimationName(nullptr), c.idle);
        ASSERT_NE(trophy->getSkeleton()->getSkin(), nullptr);
        // The skin is named by the zero-based month, so December is "11" and not "12".
        EXPECT_EQ(trophy->getSkeleton()->getSkin()->getName(), "11") << "December's trophy";
        // This holds for the two animated rows as well: with 0 or 30 finished days no fill may
        // start.
        EXPECT_FALSE(progress.getBarAnimator()->isFilling());
        // One day of five takes 60 frames to fill, so a fill started by mistake would have changed
        // the count by now.
        game.harness.step(60);
        EXPECT_EQ(text(form, "tb7"), c.shown) << "nothing moves on";
        EXPECT_FALSE(ui()->isPopUpFormExit("collect"));
        // The popup is closed and given 30 frames to leave before the next case opens the same
        // form again.
        form->runOutAction();
        game.harness.step(30);
    }
    // A count that reaches a milestone already belongs to the next one: 14 still aims at 15, while
    // 15 aims at 25.
    EXPECT_EQ(CollectProgressManager::getLimit(4), 5);
    EXPECT_EQ(CollectProgressManager::getLimit(14), 15);
    EXPECT_EQ(CollectProgressManager::getLimit(15), 25);
    EXPECT_EQ(CollectProgressManager::getUnlockStandAnimName(5), "stand2_3");
}

TEST_F(TrophyProgress, FifthDayFillsUnlocksAndOpensTheCollection) {
    finishDays(5);
    kx::UIBase* form = openPanel();
    ASSERT_NE(form, nullptr);
    CollectProgressManager progress;
    // With animation on, the display starts one day back and then plays the step to today. Five
    // finished days therefore begin as 4 of 5, which is 80 percent.
    progress.init(form, "tb1", "tb7", "tb9", "or4", true);
    kx::Spine* trophy = progress.getTrophy();
    ASSERT_NE(trophy, nullptr);
    // The day before: 4 of 5.
    EXPECT_EQ(text(form, "tb7"), "4");
    EXPECT_EQ(text(form, "tb9"), "5");
    EXPECT_NEAR(percent(form), 80.f, 0.01f);
    EXPECT_EQ(trophy->getAnimationName(nullptr), "stand1_2");

    // The bar fills to 5 of 5, then the milestone moves on to 15.
    float highest = 0.f;
    int frames = 0;
    // The percentage is sampled before each step because the frame that changes the count also
    // resets the bar to 0; sampling afterwards would miss the peak. The 600-frame cap ends the
    // loop if the count never changes.
    while (text(form, "tb7") == "4" && frames < 600) {
        highest = std::max(highest, percent(form));
        game.harness.step();
        ++frames;
    }
    EXPECT_GT(highest, 99.f);
    EXPECT_EQ(frames, 60) << "one day of five at factor 2: 120 / 2 updates";
    EXPECT_EQ(text(form, "tb7"), "5");
    EXPECT_EQ(text(form, "tb9"), "15");
    EXPECT_EQ(percent(form), 0.f) << "refilling from 0 to 5 of 15";
    // The unlock starts in the same frame as the new count, while the effect and the touch lock
    // wait until its animation has ended.
    EXPECT_EQ(trophy->getAnimationName(nullptr), "show1_2");
    EXPECT_TRUE(form->isTouchEnable());
    EXPECT_EQ(effects(form), 0);

    // The unlock ends: the new idle, the effect under or6, no touches.
    game.harness.stepSeconds(trophy->getAnimationDuration("show1_2") + 0.05f);
    // Right after an unlock the idle is "stand2", whereas a static display of 5 days shows
    // "stand2_3".
    EXPECT_EQ(trophy->getAnimationName(nullptr), "stand2");
    EXPECT_EQ(effects(form), 1);
    // Touches stay off from the end of the unlock until the collection opens, so the form can't be
    // operated during that half second.
    EXPECT_FALSE(form->isTouchEnable());
    EXPECT_FALSE(ui()->isPopUpFormExit("collect"));

    // Half a second later the collection opens and the form takes touches again.
    game.harness.stepSeconds(0.5f);
    auto* collect = ui()->getPopUpForm<UIFormCollect*>("collect");
    ASSERT_NE(collect, nullptr);
    EXPECT_TRUE(form->isTouchEnable());
    // Animated: the month's row, row 0, pulses its last piece.
    game.harness.step(3);
    // The callback returns false for every node, so count serves purely as a walk over the tree.
    // Rows under a hidden parent are passed over, and the last visible row found is kept.
    const UIFormCollect::UIFormCollectItem* month = nullptr;
    PackGame::count(collect, [&](engine::Node* n) {
        if (auto* row = dynamic_cast<UIFormCollect::UIFormCollectItem*>(n); row && row->getParent()->isVisible())
            month = row;
        return false;
    });
    ASSERT_NE(month, nullptr);
    kx::UIBase* last = PackGame::element(month->getRowControl(), "or13");
    ASSERT_NE(last, nullptr);
    kx::Spine* piece = nullptr;
    for (engine::Node* child : last->getChildren())
        if (auto* s = dynamic_cast<kx::Spine*>(child)) piece = s;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getAnimationName(nullptr), "stand2");
    EXPECT_GT(piece->getNumberOfRunningActions(), 0u) << "game action 160";
    // The refill that began at 0 has reached 5 of 15 behind the collection.
    EXPECT_NEAR(percent(form), 100.f / 3, 0.01f);
    game.harness.stepSeconds(2.f);
    EXPECT_EQ(trophy->getAnimationName(nullptr), "stand2") << "the idle stays";
    EXPECT_EQ(effects(form), 0) << "the effect removed itself";
}

// One row describes the step from count - 1 to count. From 14 to 15 the milestone moves to 25 and
// the bar ends at 15 / 25, or 60 percent; from 15 to 16 nothing unlocks and it ends at 64.
struct AnimatedCase {
    int count;
    const char* before;
    const char* milestoneBefore;
    const char* milestoneAfter;
    const char* idleBefore;
    const char* unlock;  // empty: none
    const char* idleAfter;
    float finalPercent;
};

TEST_F(TrophyProgress, AnimatedStepsUnlockOnlyAtAMilestone) {
    const AnimatedCase cases[] = {
        {15, "14", "15", "25", "stand2_3", "show2_3", "stand3", 60.f},
        {16, "15", "25", "25", "stand3_4", "", "stand3_4", 64.f},
        {6, "5", "15", "15", "stand2_3", "", "stand2_3", 40.f},
        {25, "24", "25", "25", "stand3_4", "show3_4", "stand4", 100.f},
    };
    for (const AnimatedCase& c : cases) {
        SCOPED_TRACE(c.count);
        finishDays(c.count);
        kx::UIBase* form = openPanel();
        ASSERT_NE(form, nullptr);
        CollectProgressManager progress;
        progress.init(form, "tb1", "tb7", "tb9", "or4", true);
        kx::Spine* trophy = progress.getTrophy();
        ASSERT_NE(trophy, nullptr);
        EXPECT_EQ(text(form, "tb7"), c.before);
        EXPECT_EQ(text(form, "tb9"), c.milestoneBefore);
        EXPECT_EQ(trophy->getAnimationName(nullptr), c.idleBefore);
        bool unlocked = false;
        // The unlock animation has been replaced by the idle when the loop ends, so it must be
        // looked for in each frame. The 240 frames have to cover the fill, the unlock and the wait
        // for the collection.
        for (int frame = 0; frame < 240; ++frame) {
            game.harness.step();
            unlocked = unlocked || trophy->getAnimationName(nullptr) == std::string(c.unlock);
        }
        EXPECT_EQ(text(form, "tb7"), std::to_string(c.count));
        EXPECT_EQ(text(form, "tb9"), c.milestoneAfter);
        EXPECT_NEAR(percent(form), c.finalPercent, 0.01f);
        EXPECT_EQ(unlocked, *c.unlock != '\0');
        EXPECT_EQ(trophy->getAnimationName(nullptr), c.idleAfter);
        EXPECT_EQ(ui()->isPopUpFormExit("collect"), *c.unlock != '\0');
        EXPECT_TRUE(form->isTouchEnable());
        // At a milestone both the panel and the collection are open, so all popups are removed
        // before the next case. The manager is still alive then and outlives its form.
        ui()->removeAllPopUpForm();
        game.harness.step(2);
    }
}

TEST_F(TrophyProgress, MissingControlsAreSkipped) {
    finishDays(5);
    // A form without any of the controls, and no form at all.
    kx::UIBase* bare = kx::UIBase::create();
    // The bare form is put into the running scene, so the 200 frames below would also run anything
    // the manager had started on it.
    game.playScene()->addChild(bare);
    CollectProgressManager onBare;
    onBare.init(bare, "tb1", "tb7", "tb9", "or4", true);
    CollectProgressManager onNothing;
    onNothing.init(nullptr, "tb1", "tb7", "tb9", "or4", true);
    // The unlock is also called directly, because without a form no fill would ever lead to it.
    onNothing.playUnlock(5);
    game.harness.step(200);
    EXPECT_EQ(onBare.getTrophy(), nullptr);
    EXPECT_EQ(onNothing.getTrophy(), nullptr);
    EXPECT_FALSE(ui()->isPopUpFormExit("collect"));
}

TEST_F(TrophyProgress, TouchComesBackWhenTheCollectionCannotBeBuilt) {
    // The "collect" form now fails to build, so the unlock reaches its last step with nothing to
    // open. Touches must still return, or the panel would stay locked.
    ui()->registUICustomControlCreateFunc("collect", "collect",
                                          [](kx::CustomControlCreateFuncParameters&&) -> kx::UIBase* { return nullptr; });
    finishDays(5);
    kx::UIBase* form = openPanel();
    CollectProgressManager progress;
    progress.init(form, "tb1", "tb7", "tb9", "or4", true);
    // One second covers the 60-frame fill, then comes the unlock; the extra 0.1 s lands inside the
    // half-second wait, where touches are off. The next 0.5 s goes past its end.
    game.harness.stepSeconds(1.f + progress.getTrophy()->getAnimationDuration("show1_2") + 0.1f);
    EXPECT_FALSE(form->isTouchEnable());
    game.harness.stepSeconds(0.5f);
    EXPECT_FALSE(ui()->isPopUpFormExit("collect"));
    EXPECT_TRUE(form->isTouchEnable());
    // The real form is registered again because the replacement isn't tied to this fixture. The
    // checks above are non-fatal EXPECTs, so a failed one still gets here.
    kx::SingletonT<orvel::RuntimeConfigManager>::getInstance()->registUIFormCreate<UIFormCollect>("collect");
}

TEST_F(TrophyProgress, AFormThatGoesFirstDropsTheUnlock) {
    finishDays(5);
    kx::UIBase* form = openPanel();
    {
        // The inner block destroys the manager after 30 of the 60 fill frames, so the rest of the
        // sequence has to run without it.
        CollectProgressManager progress;
        progress.init(form, "tb1", "tb7", "tb9", "or4", true);
        game.harness.step(30);
    }
    // The manager is gone half way through the fill; the form goes after the unlock began.
    game.harness.step(60);
    // 90 frames have passed, 30 more than the fill needs. The form is removed with the unlock
    // under way, and in the 120 frames that follow the pending steps must neither use it nor open
    // the collection.
    ui()->removeAllPopUpForm();
    game.harness.step(120);
    EXPECT_FALSE(ui()->isPopUpFormExit("collect"));
}

}  // namespace
