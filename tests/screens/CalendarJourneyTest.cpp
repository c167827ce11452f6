// The daily calendar as a player reaches it: the endless display's challenge
// button opens it, a few days are stepped through, the trophy collection is
// looked at and closed, and a day is played in the daily challenge.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/NodeGrid.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/PackGame.h"
#include "screens/UIFormCollect.h"
#include "screens/UIFormDaily.h"
#include "screens/UIFormGame.h"

using screenstest::PackGame;

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// Looks the display up afresh on each call, so after a switch of mode it gives the new one. Null
// means there is no main layer, or no child of that name that is a UIBase.
kx::UIBase* shownDisplay() {
    engine::Node* layer = ui()->getMainFormLayer();
    return layer ? dynamic_cast<kx::UIBase*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
}

std::string label(kx::UIBase* form, const char* name) {
    auto* text = dynamic_cast<kx::UILabelTTF*>(PackGame::element(form, name));
    return text ? text->getString() : "(none)";
}

TEST(CalendarJourney, FromTheChallengeButtonThroughTheCollectionToADailyLevel) {
    PackGame game(2026, 12, 6);
    ASSERT_TRUE(game.ready());
    auto& finished = ChallengeGameMode::UserData.finishData;
    // finishData is indexed by years since 1900, then a month counted from 0, then the day itself:
    // [126][11][5] is 5 December 2026.
    for (int day : {2, 5, 6}) finished[126][11][day] = 1;
    // 1 November 2026 gives the collection a second month to list. The calendar must leave it out
    // of its own count, which stays at 3.
    finished[126][10][1] = 1;
    // With the guide not completed, the play button would start the tutorial instead of the day
    // that is shown.
    ChallengeGameMode::UserData.guideCompleted = true;
    ASSERT_NE(game.startPlayScene(), nullptr);
    auto* battle = dynamic_cast<UIFormGame*>(shownDisplay());
    ASSERT_NE(battle, nullptr);
    battle->setChallengeButton(true, false, 0);
    game.harness.step(30);

    game.tap(battle, "bt3");
    auto* daily = ui()->getPopUpForm<UIFormDaily*>("daily");
    ASSERT_NE(daily, nullptr);
    game.harness.step(30);
    EXPECT_EQ(label(daily, "tb3"), "DEC 6 2026");
    EXPECT_EQ(label(daily, "tb7"), "3");
    game.tap(daily, "bt4");
    game.tap(daily, "bt4");
    EXPECT_EQ(label(daily, "tb3"), "DEC 4 2026");
    game.tap(daily, "bt5");
    EXPECT_EQ(label(daily, "tb3"), "DEC 5 2026");
    // The steps went 6, 5, 4 and forward to 5, which is one of the finished days, so its mark
    // shows.
    EXPECT_TRUE(PackGame::element(daily, "or7")->isVisible());

    // The collection over the calendar, and back.
    game.tap(daily, "bt2");
    auto* collect = ui()->getPopUpForm<UIFormCollect*>("collect");
    ASSERT_NE(collect, nullptr);
    game.harness.stepSeconds(0.6f);
    std::string months;
    // The callback returns false for each node, so the count is of no use here: the call serves
    // only to walk the tree. Rows whose parent is hidden are passed over.
    PackGame::count(collect, [&](engine::Node* n) {
        auto* row = dynamic_cast<UIFormCollect::UIFormCollectItem*>(n);
        if (row && row->getParent()->isVisible()) months += label(row->getRowControl(), "tb2") + " ";
        return false;
    });
    EXPECT_NE(months.find("2026-12"), std::string::npos) << months;
    EXPECT_NE(months.find("2026-11"), std::string::npos) << months;
    game.tap(collect, "bt1");
    game.harness.step(30);
    EXPECT_FALSE(ui()->isPopUpFormExit("collect"));
    ASSERT_EQ(ui()->getTopPopUpForm(), daily);

    // Day 4 is played in the daily challenge.
    game.tap(daily, "bt4");
    game.tap(daily, "bt3");
    game.harness.step(30);
    ASSERT_NE(shownDisplay(), nullptr);
    EXPECT_EQ(shownDisplay()->getFormName(), "newbattle");
    // The calendar stood on 5, one step back made it 4, and the level played is the day shown, not
    // today's 6.
    EXPECT_EQ(ChallengeGameMode::SelectLevel, 4);
    EXPECT_FALSE(ui()->isPopUpFormExit("daily"));
}

}  // namespace
