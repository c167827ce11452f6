// The daily-challenge display "newbattle" over the sample pack: the title and
// target slots, the tutorial's first entry, collecting, the praise and combo,
// restarting, and the banner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "daily/DailyGameFixture.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/DisplayNames.h"
#include "modes/GameLayer.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/BaseAniPlayer.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UILabelFNT.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormChallenge.h"

using dailytest::DailyGame;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The look a button of the pack shows: 0 (its first animation) or 1.
int lookOf(kx::UIBase* button) {
    // The look is read from the inner player's running action: action 7 gives 0 and action 8 gives
    // 1. A null on the way there gives -1, so a button without a player can't pass for either
    // look.
    auto* box = dynamic_cast<kx::UIAniBox*>(button);
    if (!box || !box->getPlayer() || !box->getPlayer()->getPlayer()) return -1;
    return box->getPlayer()->getPlayer()->getActionID() - 7;
}

// The level's targets, replaced for the test ([gem id, count] as in the file).
void setTargets(const std::vector<std::vector<int>>& targets) {
    // This writes into the shared data of the selected level, so a level must be selected first.
    // The slots on screen keep their old counts until playAgain rebuilds them.
    ChallengeGameMode::LevelData.getSelectedData()->targets = targets;
}

// The slot items built under a container (the target templates).
int itemsUnder(kx::UIBase* container) {
    // Children that are not UIBase are skipped; the cast's result adds 1 or 0 for each child.
    int n = 0;
    for (engine::Node* child : container->getChildren()) n += dynamic_cast<kx::UIBase*>(child) != nullptr;
    return n;
}

class ChallengeDisplay : public DailyGame {};

}  // namespace

TEST_F(ChallengeDisplay, TheFirstEntryBeforeTheTutorialIsTheTutorialOnLevel32WithInertButtonsAndNoBanner) {
    boot();
    // A level chosen beforehand must lose to the tutorial: 3 goes in, and 32 is expected after
    // play.
    ChallengeGameMode::SelectLevel = 3;
    play(1);
    UIFormChallenge* d = challenge();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(uiData::CurrentGameMode, 4);
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 32);
    EXPECT_EQ(dynamic_cast<kx::UILabelTTF*>(element(d, "tb3"))->getString(), "Teach");
    // Level 32 asks for two gems of kind 1: one slot, in the single group.
    ASSERT_EQ(d->getTargetSlots().size(), 1u);
    // A slot is a pair, first the icon and second the count label, stored under the gem's kind.
    EXPECT_EQ(d->getTargetSlots().at(1).second->getString(), "2");
    EXPECT_EQ(itemsUnder(element(d, "or12")), 1);
    EXPECT_EQ(lookOf(element(d, "bt3")), 1);
    EXPECT_EQ(lookOf(element(d, "bt2")), 1);
    EXPECT_EQ(lookOf(element(d, "bt1")), 0);  // sound on

    tap(element(d, "bt3"));
    tap(element(d, "bt2"), 70);
    // The tap does reach each button's handler, which logs one line; being inert means that no
    // pop-up follows, not that the touch is lost.
    EXPECT_EQ(countLines("UIFormChallenge::initButton bt3"), 1);
    EXPECT_EQ(countLines("UIFormChallenge::initButton bt2"), 1);
    EXPECT_EQ(ui->getTopPopUpForm(), nullptr);
    // 90 steps are enough to prove the absence, since the daily mode shows its banner between step
    // 30 and step 70.
    settle(90);
    EXPECT_THAT(javaCalls("showBanner"), IsEmpty());
    EXPECT_EQ(challenge(), d);
}

TEST_F(ChallengeDisplay, TheTitleIsTodaysMonthAndYearWithTheSelectedDay) {
    // The clock has to be set before the level opens, because the title takes its month and year
    // from it. The day comes from the selected level, so the 9th set here must not appear: level 2
    // gives "MAR 2, 2027".
    clock.clock().setMicroseconds(dailytest::noonOf(2027, 3, 9));
    UIFormChallenge* d = playLevel(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(uiData::CurrentGameMode, 1);
    EXPECT_EQ(dynamic_cast<kx::UILabelTTF*>(element(d, "tb3"))->getString(), "MAR 2, 2027");
    // Mode 4 ignores the level number passed with it.
    EXPECT_EQ(UIFormChallenge::titleText(4, 2), "Teach");
    EXPECT_EQ(lookOf(element(d, "bt3")), 0);
    EXPECT_EQ(lookOf(element(d, "bt2")), 0);
    // The banner a second after entering, and again at once on a restart.
    settle(30);
    EXPECT_THAT(javaCalls("showBanner"), IsEmpty());
    settle(40);
    EXPECT_THAT(javaCalls("showBanner"), ElementsAre("4"));
    // No step runs between the restart and the check, so the second call has to come from
    // playAgain itself. The recorded calls accumulate, hence two entries.
    d->playAgain();
    EXPECT_THAT(javaCalls("showBanner"), ElementsAre("4", "4"));
}

TEST_F(ChallengeDisplay, EachTargetCountFillsItsOwnGroupAndARestartRebuildsTheSlots) {
    UIFormChallenge* d = playLevel(3);
    ASSERT_NE(d, nullptr);
    // The ten containers form groups of 1, 2, 3 and 4. The group for n targets starts at 12 +
    // n(n-1)/2, so three targets start at or15 and end at or17.
    const std::vector<std::string> all = {"or12", "or13", "or14", "or15", "or16", "or17",
                                          "or18", "or19", "or20", "or21"};
    struct Case {
        std::vector<std::vector<int>> targets;
        std::vector<std::string> filled;
    };
    // With no targets or with five, no group fits and no slot is built. The counts grow from case
    // to case, so items left behind by the previous group would show up in the next check.
    const Case cases[] = {
        {{}, {}},
        {{{3, 4}}, {"or12"}},
        {{{3, 4}, {5, 2}}, {"or13", "or14"}},
        {{{3, 4}, {5, 2}, {7, 9}}, {"or15", "or16", "or17"}},
        {{{3, 4}, {5, 2}, {7, 9}, {9, 1}}, {"or18", "or19", "or20", "or21"}},
        {{{3, 4}, {5, 2}, {7, 9}, {9, 1}, {11, 3}}, {}},
    };
    for (const Case& c : cases) {
        setTargets(c.targets);
        d->playAgain();
        d->playAgain();  // rebuilt, never doubled
        for (const std::string& name : all) {
            const bool filled = std::find(c.filled.begin(), c.filled.end(), name) != c.filled.end();
            EXPECT_EQ(itemsUnder(element(d, name)), filled ? 1 : 0) << c.targets.size() << " targets, " << name;
        }
        // The sizes agree because no gem id repeats within a case; slots of the same kind would
        // share one entry.
        EXPECT_EQ(d->getTargetSlots().size(), c.filled.size());
    }
    // Three targets: the counts in file order, the icons the gems' frames.
    setTargets({{3, 4}, {5, 2}, {7, 9}});
    d->playAgain();
    // The keys are kinds, not gem ids: ids 3, 5 and 7 are found under 1, 2 and 3.
    EXPECT_EQ(d->getTargetSlots().at(1).second->getString(), "4");
    EXPECT_EQ(d->getTargetSlots().at(2).second->getString(), "2");
    EXPECT_EQ(d->getTargetSlots().at(3).second->getString(), "9");
    EXPECT_EQ(d->getTargetSlots().at(3).first->getChildrenCount(), 1u);
    // The slot's icon is where gems fly; a kind without a slot flies to "or8".
    EXPECT_EQ(d->getCollectFlyTargetPostion(2), d->getTargetSlots().at(2).first->getWorldPosition());
    EXPECT_EQ(d->getCollectFlyTargetPostion(9), element(d, "or8")->getWorldPosition());
}

TEST_F(ChallengeDisplay, ADuplicateKindBuildsTwoSlotsAndCountsDownTheLater) {
    UIFormChallenge* d = playLevel(3);
    ASSERT_NE(d, nullptr);
    setTargets({{3, 4}, {5, 2}, {3, 6}});
    d->playAgain();
    // Both items of gem 3 are built, in the first and third containers, but they share key 1, so
    // the map ends with two entries for three targets.
    EXPECT_EQ(itemsUnder(element(d, "or15")), 1);
    EXPECT_EQ(itemsUnder(element(d, "or17")), 1);
    ASSERT_EQ(d->getTargetSlots().size(), 2u);
    // Both labels could be mistaken for each other here: the later slot goes from 6 to 4, while
    // the earlier one started at 4 and would read 2 if it were the one counted down.
    d->changeCollectText(1, 2);
    EXPECT_EQ(d->getTargetSlots().at(1).second->getString(), "4");
}

TEST_F(ChallengeDisplay, CollectingPastTheCountShowsZeroHidesItAndMarksTheSlotOnce) {
    UIFormChallenge* d = playLevel(3);
    ASSERT_NE(d, nullptr);
    setTargets({{3, 3}, {5, 2}});
    d->playAgain();
    // Fetch the label after playAgain, which rebuilds the slots; one taken earlier would belong to
    // the old set.
    kx::UILabelTTF* count = d->getTargetSlots().at(1).second;
    // The mark is looked up from the count's parent, the slot's own item, so that it belongs to
    // this target and not to the other one.
    kx::UIBase* mark = element(count->getParent() ? dynamic_cast<kx::UIBase*>(count->getParent()) : nullptr, "or26");
    ASSERT_NE(mark, nullptr);

    d->changeCollectText(1, 1);
    EXPECT_EQ(count->getString(), "2");
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(mark->getChildrenCount(), 0u);

    // Two are left and five arrive: the count stops at 0 instead of showing -3, and the label is
    // hidden as the mark gets its animation.
    d->changeCollectText(1, 5);
    EXPECT_EQ(count->getString(), "0");
    EXPECT_FALSE(count->isVisible());
    ASSERT_EQ(mark->getChildrenCount(), 1u);
    auto* complete = dynamic_cast<kx::Spine*>(mark->getChildren().front());
    ASSERT_NE(complete, nullptr);
    settle(60);  // "show" ends, "stand" follows

    // Collecting again on a finished slot must not add a second mark, and a kind without a slot
    // must leave the other counts alone.
    d->changeCollectText(1, 1);
    d->changeCollectText(7, 1);  // no slot
    EXPECT_EQ(count->getString(), "0");
    EXPECT_EQ(mark->getChildrenCount(), 1u);
    EXPECT_EQ(d->getTargetSlots().at(2).second->getString(), "2");
}

TEST_F(ChallengeDisplay, TheComboLabelSitsOnTheLayerWithItsXClampedAndEndsAtOnce) {
    UIFormChallenge* d = playLevel(1);
    ASSERT_NE(d, nullptr);
    struct Case {
        float x, expected;
    };
    // The two ends differ. Above 600 the x is cut to 600, but below 100 it jumps to 120, so 99
    // becomes 120 while 100 stays 100.
    for (const Case& c : {Case{50, 120}, Case{99, 120}, Case{100, 100}, Case{600, 600}, Case{700, 600}})
        EXPECT_EQ(UIFormChallenge::comboLabelX(c.x), c.expected) << c.x;

    AnyParam param;
    param.add(DisplayNames::Pos, engine::Vec2(50, 500));
    param.add(DisplayNames::ComboCount, 3);
    d->playAnimation(DisplayNames::ComboText, param);
    // The queue needs a step before the label exists.
    settle(1);
    kx::UILabelFNT* label = d->getComboLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), d->getGameLayer());
    EXPECT_EQ(label->getLocalZOrder(), UIFormChallenge::kComboLabelZOrder);
    EXPECT_EQ(label->getString(), "COMBO!x3");
    EXPECT_EQ(label->getBasePosition(), engine::Vec2(120, 500));
    // The entry has left the queue although its label is still on the layer, so a combo doesn't
    // hold up what is queued behind it.
    EXPECT_THAT(d->getAnimationPlayBuffer().getPlaying(), IsEmpty());

    // A restart forgets the label; the next combo builds another.
    d->playAgain();
    EXPECT_EQ(d->getComboLabel(), nullptr);
    // Adding the same key again replaces the 3, as the new label's "x4" shows.
    param.add(DisplayNames::ComboCount, 4);
    d->playAnimation(DisplayNames::ComboText, param);
    settle(1);
    ASSERT_NE(d->getComboLabel(), nullptr);
    EXPECT_EQ(d->getComboLabel()->getString(), "COMBO!x4");
}

TEST_F(ChallengeDisplay, ThePraiseIsChosenByTheLinesAndARestartDuringItLeavesNoStalledQueue) {
    struct Case {
        int lines;
        const char* name;
    };
    // Two to eight lines have a name each; nine falls back to the name for two.
    for (const Case& c : {Case{2, "excellent"}, Case{3, "great"}, Case{4, "good"}, Case{5, "amazing"},
                          Case{6, "perfect"}, Case{7, "awesome"}, Case{8, "brilliant"}, Case{9, "excellent"}})
        EXPECT_STREQ(UIFormChallenge::praiseAnimationName(c.lines), c.name) << c.lines;

    UIFormChallenge* d = playLevel(1);
    ASSERT_NE(d, nullptr);
    AnimationPlayBuffer& queue = d->getAnimationPlayBuffer();
    // Something that plays until its layer goes, and a praise behind it.
    queue.registerAnimation("Probe", [](AnyParam) {}, 0);
    // The probe's callback does nothing and so never reports an end. It keeps the queue busy, and
    // the praise has to wait behind it.
    d->playAnimation("Probe", AnyParam());
    settle(1);
    AnyParam praise;
    praise.add(DisplayNames::MultipleDisCount, 6);
    d->playAnimation(DisplayNames::MultipleDisTips, praise);
    settle(1);
    EXPECT_THAT(queue.getPlaying(), ElementsAre("Probe"));
    EXPECT_EQ(queue.getQueue().size(), 1u);

    // The restart must empty both lists. If the probe stayed in the playing list, the praise of
    // the new game would wait forever.
    d->playAgain();
    EXPECT_THAT(queue.getPlaying(), IsEmpty());
    EXPECT_THAT(queue.getQueue(), IsEmpty());
    // The new game's praise plays, and ends.
    d->playAnimation(DisplayNames::MultipleDisTips, praise);
    settle(1);
    settle(120);
    EXPECT_THAT(queue.getPlaying(), IsEmpty());
}

TEST_F(ChallengeDisplay, TheSoundButtonSwitchesAndStoresTheSoundAndTouchSwitchesOnlyTheButtons) {
    UIFormChallenge* d = playLevel(1);
    ASSERT_NE(d, nullptr);
    kx::UIBase* sound = element(d, "bt1");
    // Sound starts on, so the first tap turns it off: look 1 stands for off and look 0 for on.
    tap(sound);
    EXPECT_EQ(countLines("UIFormChallenge::initButton bt1"), 1);
    EXPECT_FALSE(kx::SingletonT<uiData>::getInstance()->isSoundCanPlay);
    EXPECT_EQ(lookOf(sound), 1);
    later(1.5);  // past the click interval
    tap(sound);
    EXPECT_TRUE(kx::SingletonT<uiData>::getInstance()->isSoundCanPlay);
    EXPECT_EQ(lookOf(sound), 0);
    d->updateVoiceButton(false);
    EXPECT_EQ(lookOf(sound), 1);

    d->setAllTouchEnable(false);
    for (const char* name : {"bt1", "bt2", "bt3"}) EXPECT_FALSE(element(d, name)->getEnableUserTouch()) << name;
    // Switching off the form's touch leaves the game layer's own touch flag as it was, so the
    // board has to be blocked separately.
    EXPECT_TRUE(d->getGameLayer()->isTouchEnabled());
    d->setAllTouchEnable(true);
    for (const char* name : {"bt1", "bt2", "bt3"}) EXPECT_TRUE(element(d, name)->getEnableUserTouch()) << name;
}

TEST_F(ChallengeDisplay, TheContainersAreTheTrayAndBoardElements) {
    UIFormChallenge* d = playLevel(1);
    ASSERT_NE(d, nullptr);
    // The order counts as well: the tray containers are compared position by position.
    EXPECT_THAT(d->getModeParentNodes(), ElementsAre(element(d, "or3"), element(d, "or4"), element(d, "or5")));
    EXPECT_EQ(d->getBlockMapParentNode(), element(d, "tb1"));
    ASSERT_NE(d->getGameLayer(), nullptr);
    // The layer hangs on the form itself, not on the board element tb1, so its z order is relative
    // to the form's other children.
    EXPECT_EQ(d->getGameLayer()->getParent(), d);
    EXPECT_EQ(d->getGameLayer()->getLocalZOrder(), UIFormBaseGame::kGameLayerZOrder);
    // The leaf idles under "or25" and stays across restarts.
    kx::Spine* leaf = d->getLeaf();
    // Unlike the slots and the combo label, the leaf must be the same object after a restart.
    d->playAgain();
    EXPECT_EQ(d->getLeaf(), leaf);
}
