// The popups around a daily level over the sample pack: the lost level
// ("daily_lose"), the invitation after an endless game ("daily_tips"), the
// level's targets ("tips_other"), and the back key on each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/ObjMode.h"
#include "engine/scene/Director.h"
#include "daily/DailyGameFixture.h"
#include "foundation/GameDate.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/UIFormChallenge.h"
#include "screens/UIFormDailyLose.h"
#include "screens/UIFormDailyTips.h"
#include "screens/UIFormTipsOther.h"
#include "spine/Skeleton.h"
#include "spine/Skin.h"
#include "support/InputInjector.h"

using dailytest::DailyGame;
using ::testing::ElementsAre;

namespace {

// Each entry is a pair of type and count. The types 3, 5, 7, 9 and 11 used here stand for gem
// kinds 1 to 5, that is (type - 1) / 2, while the maps of remaining gems are keyed by kind. The
// list replaces that of the selected level, so SelectLevel must be set before the call.
void setTargets(const std::vector<std::vector<int>>& targets) {
    ChallengeGameMode::LevelData.getSelectedData()->targets = targets;
}

// The count labels of the target items under each container, "" for a
// container without an item; `count` names the template's label.
std::map<std::string, std::string> rows(kx::UIBase* form, const std::vector<std::string>& names,
                                        const std::string& count) {
    std::map<std::string, std::string> out;
    for (const std::string& name : names) {
        // A container the form lacks also gives "", so it reads the same as an empty one.
        kx::UIBase* container = form->findChildByName(form->getFormName(), name);
        std::string text;
        if (container) {
            for (engine::Node* child : container->getChildren()) {
                auto* item = dynamic_cast<kx::UIBase*>(child);
                auto* label = item ? dynamic_cast<kx::UILabelBase*>(item->findChildByName(form->getFormName(), count))
                                   : nullptr;
                // Two items in one container are joined, as in "4|2", so a doubled item shows up
                // as a mismatch instead of hiding behind the first.
                if (label) text += (text.empty() ? "" : "|") + label->getString();
            }
        }
        // Every name gets an entry, so comparing whole maps also proves that the other containers
        // stayed empty.
        out[name] = text;
    }
    return out;
}

class DailyPopUps : public DailyGame {
protected:
    // A lost level's popup as the daily-challenge mode opens it.
    UIFormDailyLose* openLose(const std::map<int, int>& remaining, std::vector<ObjMode*> pieces) {
        // Needs a running display, because the board's picture is taken from its play layer.
        // Returns null when the popup does not open as a UIFormDailyLose, which callers assert on.
        auto* lose = dynamic_cast<UIFormDailyLose*>(ui->popUpFormByName("daily_lose", false));
        if (!lose) return nullptr;
        // The snapshot is made to the size of the element that will hold it, with fractions cut
        // off.
        kx::UIBase* board = element(lose, "or4");
        GameLayer* layer = display()->getGameLayer();
        lose->initUI(remaining,
                     layer->blockMapSnapshot(static_cast<int>(board->getContentSize().width),
                                             static_cast<int>(board->getContentSize().height)),
                     pieces);
        settle(30);
        return lose;
    }
};

// The containers form one group per number of targets: or5 for one, or6 and or7 for two, or8 to
// or10 for three, or11 to or14 for four.
const std::vector<std::string> kLoseRows = {"or5", "or6", "or7", "or8", "or9", "or10", "or11", "or12", "or13", "or14"};

}  // namespace

TEST_F(DailyPopUps, TheLosePopupShowsTheBoardTheGreyedPiecesAndOneRowPerTargetStillInTheMap) {
    UIFormChallenge* d = playLevel(3);
    ASSERT_NE(d, nullptr);
    setTargets({{3, 4}, {5, 2}, {7, 9}});
    // Filled before playAgain, because the new layer's mode takes the queue when it is built. The
    // tray then holds these three types in slot order.
    nextTypes->assign({21, 0, 5});
    d->playAgain();
    std::vector<ObjMode*> tray = d->getGameLayer()->modeManager.getAllMode();
    ASSERT_EQ(tray.size(), 3u);
    tray[1] = nullptr;  // slot 1 already used

    // Kind 9 was collected although the level does not ask for it.
    UIFormDailyLose* lose = openLose({{1, 2}, {2, 0}, {3, 5}, {9, 1}}, tray);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(element(lose, "or4")->getChildrenCount(), 1u);
    // With cascading opacity the picture fades together with its container.
    EXPECT_TRUE(element(lose, "or4")->isCascadeOpacityEnabled());

    auto* first = dynamic_cast<ObjMode*>(element(lose, "or19")->getChildren().at(0));
    ASSERT_NE(first, nullptr);
    // The popup shows a piece of its own, so greying and scaling it cannot change the one in the
    // tray.
    EXPECT_NE(first, tray[0]);
    EXPECT_TRUE(first->isGrey());
    EXPECT_FLOAT_EQ(first->getScale(), 0.25f);  // type 21, a five-cell line
    // The null piece leaves its place empty, and the third piece still goes to the third place.
    EXPECT_EQ(element(lose, "or20")->getChildrenCount(), 0u);
    auto* third = dynamic_cast<ObjMode*>(element(lose, "or21")->getChildren().at(0));
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(third->getScale(), 0.3f);
    EXPECT_FALSE(tray[0]->isGrey());  // the tray's own pieces stay as they are

    // Three targets use the group or8 to or10. Kind 2 has nothing left but is in the map, so its
    // row shows "0"; kind 9 is in the map but not among the targets, so it gets no row.
    std::map<std::string, std::string> expected;
    for (const std::string& name : kLoseRows) expected[name] = "";
    expected["or8"] = "2";
    expected["or9"] = "0";
    expected["or10"] = "5";
    EXPECT_EQ(rows(lose, kLoseRows, "tb2"), expected);
}

TEST_F(DailyPopUps, LoseRowsFollowTheTargetListAndSkipAKindTheMapLacks) {
    UIFormChallenge* d = playLevel(3);
    ASSERT_NE(d, nullptr);
    struct Case {
        std::vector<std::vector<int>> targets;
        std::map<int, int> remaining;
        std::map<std::string, std::string> shown;
    };
    // The number of targets picks the group, and a target's place in the list picks the row. In
    // the third case the targets are kinds 1, 2 and 3 but the map lacks 2, so or9 stays empty and
    // kind 3 keeps or10 instead of moving up. In the first case kind 2 is in the map without being
    // a target and is not shown. An empty list and a list of five match no group, so no row is
    // filled.
    const Case cases[] = {
        {{{3, 4}}, {{1, 3}, {2, 1}}, {{"or5", "3"}}},
        {{{3, 4}, {5, 2}}, {{1, 1}, {2, 2}}, {{"or6", "1"}, {"or7", "2"}}},
        {{{3, 4}, {5, 2}, {7, 1}}, {{1, 1}, {3, 4}}, {{"or8", "1"}, {"or10", "4"}}},
        {{{3, 4}, {5, 2}, {7, 1}, {9, 8}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}},
         {{"or11", "1"}, {"or12", "2"}, {"or13", "3"}, {"or14", "4"}}},
        {{}, {{1, 1}}, {}},
        {{{3, 4}, {5, 2}, {7, 1}, {9, 8}, {11, 2}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, {}},
    };
    for (const Case& c : cases) {
        setTargets(c.targets);
        UIFormDailyLose* lose = openLose(c.remaining, {});
        ASSERT_NE(lose, nullptr);
        std::map<std::string, std::string> expected;
        for (const std::string& name : kLoseRows) expected[name] = "";
        for (const auto& [name, text] : c.shown) expected[name] = text;
        EXPECT_EQ(rows(lose, kLoseRows, "tb2"), expected) << c.targets.size() << " targets";
        // Closes this case's popup and runs two frames, so that the next case starts without it.
        ui->removeAllPopUpForm();
        settle(2);
    }
}

TEST_F(DailyPopUps, RetryStartsTheSameLevelOnTheSameDisplayAndBackLeavesForTheEndlessGame) {
    UIFormChallenge* d = playLevel(2);
    ASSERT_NE(d, nullptr);
    GameLayer* oldLayer = d->getGameLayer();
    UIFormDailyLose* lose = openLose({{1, 2}, {2, 3}}, {});
    ASSERT_NE(lose, nullptr);
    // The fixture starts this at 1, so it is set to 0 first; the 1 expected below then proves that
    // the retry wrote it.
    uiData::CurrentIntoGameState = 0;
    tap(element(lose, "bt2"), 30);
    EXPECT_EQ(countLines("UIFormDailyLose::initButton bt2"), 1);
    EXPECT_EQ(popUp("daily_lose"), nullptr);
    // A retry keeps the display and replaces only its play layer, so d stays valid for the second
    // half of the test.
    EXPECT_EQ(challenge(), d);
    EXPECT_NE(d->getGameLayer(), oldLayer);
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 2);
    EXPECT_EQ(uiData::CurrentIntoGameState, 1);

    lose = openLose({{1, 2}}, {});
    ASSERT_NE(lose, nullptr);
    // No frames run after this tap, so the checks see the moment between the click and the queued
    // work: the click is logged, but the daily display still stands.
    tap(element(lose, "bt1"), 0);
    EXPECT_EQ(countLines("UIFormDailyLose::initButton bt1"), 1);
    EXPECT_EQ(challenge(), d);  // queued: the click handler returns first
    settle(30);
    EXPECT_EQ(popUp("daily_lose"), nullptr);
    EXPECT_EQ(challenge(), nullptr);
    EXPECT_EQ(uiData::CurrentGameMode, 0);
    EXPECT_EQ(uiData::CurrentIntoGameFrom, 1);
    EXPECT_EQ(uiData::CurrentIntoGameState, 0);
    auto* scene = dynamic_cast<orvel::GameScene*>(harness.director()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->shownGameMode, 0);
}

TEST_F(DailyPopUps, TheBackKeyOnALostLevelLeavesInTheNextDrainAndLeavesTheTargetsPopupAlone) {
    UIFormChallenge* d = playLevel(1);
    ASSERT_NE(d, nullptr);
    // Only five frames pass from here to the check, far fewer than the popup needs to close by
    // itself, so finding it open shows that the back key did not close it.
    ASSERT_NE(ui->popUpFormByName("tips_other", false), nullptr);
    settle(2);
    back();
    EXPECT_NE(popUp("tips_other"), nullptr);
    // Removed so that the next key press meets the lose popup alone.
    ui->removeAllPopUpForm();
    settle(2);

    ASSERT_NE(openLose({{1, 2}}, {}), nullptr);
    // Pressed directly, because back() also runs frames, and those would drain the queue before
    // the mode can be checked.
    testsupport::InputInjector::pressBack();
    EXPECT_EQ(uiData::CurrentGameMode, 1);  // the event waits for the queue
    settle(30);
    EXPECT_EQ(uiData::CurrentGameMode, 0);
    EXPECT_EQ(popUp("daily_lose"), nullptr);
    EXPECT_EQ(challenge(), nullptr);
}

TEST_F(DailyPopUps, TheTargetsPopupPlacesOneSlotPerTargetAndClosesItself) {
    UIFormChallenge* d = playLevel(3);
    ASSERT_NE(d, nullptr);
    // Listed in the order the targets fill them. In the group for four targets the third goes to
    // or18 and the fourth to or17, so the numbers do not rise evenly.
    const std::vector<std::string> slots = {"or9",  "or10", "or11", "or12", "or13",
                                            "or14", "or15", "or16", "or18", "or17"};
    struct Case {
        std::vector<std::vector<int>> targets;
        std::map<std::string, std::string> shown;
    };
    // As in the lose popup, the number of targets picks the group: or9 for one, or10 and or11 for
    // two, or12 to or14 for three, the last four for four. The labels show the count the level
    // asks for. An empty list or five targets fill no slot.
    const Case cases[] = {
        {{{3, 4}}, {{"or9", "4"}}},
        {{{3, 4}, {5, 2}}, {{"or10", "4"}, {"or11", "2"}}},
        {{{3, 4}, {5, 2}, {7, 6}}, {{"or12", "4"}, {"or13", "2"}, {"or14", "6"}}},
        {{{3, 1}, {5, 2}, {7, 3}, {9, 4}}, {{"or15", "1"}, {"or16", "2"}, {"or18", "3"}, {"or17", "4"}}},
        {{}, {}},
        {{{3, 1}, {5, 2}, {7, 3}, {9, 4}, {11, 5}}, {}},
    };
    for (const Case& c : cases) {
        setTargets(c.targets);
        kx::UIBase* tips = ui->popUpFormByName("tips_other", false);
        ASSERT_NE(dynamic_cast<UIFormTipsOther*>(tips), nullptr);
        std::map<std::string, std::string> expected;
        for (const std::string& name : slots) expected[name] = "";
        for (const auto& [name, text] : c.shown) expected[name] = text;
        EXPECT_EQ(rows(tips, slots, "tb1"), expected) << c.targets.size() << " targets";
        ui->removeAllPopUpForm();
        settle(2);
    }
    // A fresh popup, so the frames count from its opening: it is still up after 60 and gone by
    // 180.
    ASSERT_NE(ui->popUpFormByName("tips_other", false), nullptr);
    settle(60);
    EXPECT_NE(popUp("tips_other"), nullptr);
    settle(120);
    EXPECT_EQ(popUp("tips_other"), nullptr);
}

// A plain TEST without the fixture, since both functions are static and are given all they need as
// arguments.
TEST(DailyTipsDates, DaysLeftCountFebruaryByTheLeapRuleAndTheTrophyStageByFinishedDays) {
    struct Case {
        GameDate date;
        int left;
    };
    // The year counts from 1900 and the month from 0, and the day itself is not counted as left.
    // 28 February leaves one day in 2024 and in 2000, which divides by 400, but none in 2023 or in
    // 1900, which divides by 100 and not by 400. 1 April leaves 29 of 30 days.
    for (const Case& c : {Case{{124, 1, 28}, 1}, Case{{123, 1, 28}, 0}, Case{{100, 1, 28}, 1},
                          Case{{0, 1, 28}, 0}, Case{{126, 11, 31}, 0}, Case{{126, 3, 1}, 29},
                          Case{{126, 0, 1}, 30}})
        EXPECT_EQ(UIFormDailyTips::daysLeftInMonth(c.date), c.left)
            << c.date.year + 1900 << "-" << c.date.month + 1 << "-" << c.date.day;
    struct Stage {
        int days;
        const char* name;
    };
    // Checks both ends of the middle stages, where an off-by-one would show: 1 to 4 days, 5 to 14,
    // 15 to 24, and the last stage from 25 on.
    for (const Stage& s : {Stage{0, "stand0"}, Stage{1, "stand1"}, Stage{4, "stand1"}, Stage{5, "stand2"},
                           Stage{14, "stand2"}, Stage{15, "stand3"}, Stage{24, "stand3"}, Stage{25, "stand4"},
                           Stage{30, "stand4"}})
        EXPECT_STREQ(UIFormDailyTips::trophyStandName(s.days), s.name) << s.days;
}

TEST_F(DailyPopUps, TheInvitationShowsTheDaysLeftAndPlaysTheLatestUnfinishedDay) {
    // Moves today from the fixture's date in 2026 to 28 February of a leap year, before the
    // loading runs. The stored days use the same counting as GameDate, so 124_1_27 is 27 February
    // 2024.
    clock.clock().setMicroseconds(dailytest::noonOf(2024, 2, 28));
    // Days 27 and 28 of February 2024 are won.
    storeString("Challenge", "124_1_27,124_1_28,");
    storeBool("ChallengeGuideCompleted", true);
    storeBool("GuideCompleted", true);
    boot();
    play(0);
    auto* tips = dynamic_cast<UIFormDailyTips*>(ui->popUpFormByName("daily_tips", false));
    ASSERT_NE(tips, nullptr);
    // Only 29 February is left after today.
    EXPECT_EQ(dynamic_cast<kx::UILabelBase*>(element(tips, "tb4"))->getString(), "1");
    // February's trophy at its first stage (two days won).
    ASSERT_EQ(element(tips, "or4")->getChildrenCount(), 1u);
    auto* trophy = dynamic_cast<kx::Spine*>(element(tips, "or4")->getChildren().front());
    ASSERT_NE(trophy, nullptr);
    EXPECT_EQ(trophy->getAnimationName(nullptr), "stand1");
    ASSERT_NE(trophy->getSkeleton()->getSkin(), nullptr);
    EXPECT_EQ(trophy->getSkeleton()->getSkin()->getName(), "1");
    int closed = 0;
    tips->setOnCloseClickCallback([&closed] { ++closed; });
    // This button only calls the callback set above, so the count goes up while the popup stays
    // open.
    tap(element(tips, "bt2"));
    EXPECT_EQ(closed, 1);
    EXPECT_NE(popUp("daily_tips"), nullptr);  // the opener's callback decides

    // The interval between button clicks is read from the fake clock, so the clock is moved on
    // between two taps on the same popup.
    later(1.5);
    tap(element(tips, "bt1"), 0);
    EXPECT_EQ(countLines("UIFormDailyTips::initButton bt1"), 1);
    settle(30);
    EXPECT_EQ(popUp("daily_tips"), nullptr);
    EXPECT_EQ(uiData::CurrentGameMode, 1);
    EXPECT_EQ(uiData::CurrentIntoGameState, 1);
    // Days 28 and 27 are won and the 29th has not come yet, so the search back from today ends at
    // 26.
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 26);
    ASSERT_NE(challenge(), nullptr);
}

TEST_F(DailyPopUps, TheBackKeyOnTheInvitationClosesItAndAMissingDisplayIsSkipped) {
    storeBool("GuideCompleted", true);
    boot();
    play(0);
    ASSERT_NE(display(), nullptr);
    ASSERT_NE(ui->popUpFormByName("daily_tips", false), nullptr);
    settle(30);
    // Closed by the back key, the invitation restarts the endless game.
    GameLayer* before = display()->getGameLayer();
    // No frame has run when the next line looks, so the popup is still there: the key's work waits
    // in the queue, as on the lose popup.
    testsupport::InputInjector::pressBack();
    EXPECT_NE(popUp("daily_tips"), nullptr);
    settle(30);
    EXPECT_EQ(popUp("daily_tips"), nullptr);
    EXPECT_EQ(uiData::CurrentGameMode, 0);
    // The mode is unchanged, so the new play layer is what shows that the game was restarted.
    EXPECT_NE(display()->getGameLayer(), before);
    // Without a display there is nothing to restart: the invitation still closes.
    ASSERT_NE(ui->popUpFormByName("daily_tips", false), nullptr);
    settle(30);
    // display() finds the display by name under the main form layer, so taking the node out of its
    // parent makes it return null.
    display()->removeFromParent();
    ASSERT_EQ(display(), nullptr);
    testsupport::InputInjector::pressBack();
    settle(30);
    EXPECT_EQ(popUp("daily_tips"), nullptr);
}
