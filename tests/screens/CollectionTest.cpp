// The trophy collection on the sample pack: its rows from the stored
// finished days, newest first, the pieces of each month's stage, and the
// pooled rows while the list is dragged through forty months.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIListView.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/PackGame.h"
#include "screens/UIFormCollect.h"
#include "support/InputInjector.h"

using screenstest::PackGame;
using Item = UIFormCollect::UIFormCollectItem;

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

class Collection : public ::testing::Test {
protected:
    // The game is a member, so it is already built when this runs. A failed assertion here keeps
    // the test body from running without a play scene.
    void SetUp() override {
        ASSERT_TRUE(game.ready());
        ASSERT_NE(game.startPlayScene(), nullptr);
    }
    // `days` finished days in month `month` of year `year` (since 1900).
    static void finish(int year, int month, int days) {
        // Days count from 1 and months from 0. The month is stored unchecked, which lets a test
        // plant month 12, one past December.
        for (int d = 1; d <= days; ++d) ChallengeGameMode::UserData.finishData[year][month][d] = 1;
    }
    // Pops the form up and then fills it through initUI, whose flag decides whether pieces and
    // rows are animated. Returns null when the form cannot be made, so callers assert on the
    // result before using it.
    UIFormCollect* open(bool animated) {
        auto* collect = dynamic_cast<UIFormCollect*>(ui()->popUpFormByName("collect", false));
        if (collect) collect->initUI(animated);
        game.harness.step(3);
        return collect;
    }
    static kx::UIListView* list(UIFormCollect* collect) {
        return dynamic_cast<kx::UIListView*>(PackGame::element(collect, "tb1"));
    }
    // The pooled rows, and those showing a month now.
    static std::vector<Item*> rows(UIFormCollect* collect) {
        std::vector<Item*> out;
        // The walk reaches hidden rows as well, since the list keeps unused ones in its tree.
        // Callers that want only rows in use must check that the row's parent is visible.
        PackGame::count(collect, [&](engine::Node* n) {
            if (auto* item = dynamic_cast<Item*>(n)) out.push_back(item);
            return false;
        });
        return out;
    }
    static std::string label(Item* row) {
        auto* tb2 = dynamic_cast<kx::UILabelTTF*>(PackGame::element(row->getRowControl(), "tb2"));
        return tb2 ? tb2->getString() : "(none)";
    }
    // The month is compared as the label writes it, without a leading zero: "2025-1", not
    // "2025-01". Rows with a hidden parent are skipped, so null means that the month is not on
    // show.
    static Item* rowShowing(UIFormCollect* collect, const std::string& month) {
        for (Item* row : rows(collect))
            if (row->getParent()->isVisible() && label(row) == month) return row;
        return nullptr;
    }
    // Gathers the skeletons at any depth below the box, not just its direct children.
    static std::vector<kx::Spine*> pieces(engine::Node* box) {
        std::vector<kx::Spine*> out;
        PackGame::count(box, [&](engine::Node* n) {
            if (auto* s = dynamic_cast<kx::Spine*>(n)) out.push_back(s);
            return false;
        });
        return out;
    }

    PackGame game{2026, 12, 10};
};

TEST_F(Collection, MonthsComeNewestFirstWithTheirStagesPieces) {
    finish(124, 2, 15);  // March 2024
    finish(125, 0, 3);   // January 2025
    finish(125, 12, 4);  // a damaged month: no row
    const std::vector<Item::Data> data = UIFormCollect::buildData();
    // Each entry is year, month and number of finished days. January 2025 comes before March 2024
    // although it was stored later, so the order is by date. Month 12 lies outside 0 to 11 and
    // leaves only a log line.
    EXPECT_EQ(data, (std::vector<Item::Data>{{125, 0, 3}, {124, 2, 15}}));
    EXPECT_TRUE(game.log.contains("UIFormCollect::buildData month 12 of year 125"));

    // The direct call to buildData above has already logged the damaged month. Clearing here makes
    // the count further down cover only what opening the form logs.
    game.log.clear();
    UIFormCollect* collect = open(false);
    ASSERT_NE(collect, nullptr);
    ASSERT_NE(list(collect), nullptr);
    game.harness.stepSeconds(0.5f);
    // The label adds 1900 to the year and 1 to the month: {125, 0} reads "2025-1" and {124, 2}
    // reads "2024-3".
    Item* january = rowShowing(collect, "2025-1");
    Item* march = rowShowing(collect, "2024-3");
    ASSERT_NE(january, nullptr);
    ASSERT_NE(march, nullptr);
    EXPECT_GT(january->getParent()->getPositionY(), march->getParent()->getPositionY()) << "the newest on top";
    for (Item* row : rows(collect)) EXPECT_NE(label(row), "2025-13");
    int logged = 0;
    for (const std::string& line : game.log.lines()) logged += line.find("month 12 of year 125") != std::string::npos;
    EXPECT_EQ(logged, 1) << "once per fill, not per bind";

    // Fifteen days: the third stage's three pieces, each its own piece idle.
    for (const auto& [stage, names] : Item::GemShowNodeNames)
        for (size_t k = 0; k < names.size(); ++k) {
            SCOPED_TRACE(names[k]);
            kx::UIBase* box = PackGame::element(march->getRowControl(), names[k]);
            ASSERT_NE(box, nullptr);
            const std::vector<kx::Spine*> shown = pieces(box);
            // A row has containers for every stage but fills only those of the stage it reached.
            // The others must be hidden and also hold no skeleton, so a check of visibility alone
            // would not be enough.
            if (stage != 3) {
                EXPECT_FALSE(box->isVisible());
                EXPECT_TRUE(shown.empty());
                continue;
            }
            EXPECT_TRUE(box->isVisible());
            ASSERT_EQ(shown.size(), 1u);
            // Containers count from 0 and animations from 1: the first name of the stage plays
            // "stand1", the third "stand3".
            EXPECT_EQ(shown[0]->getAnimationName(nullptr), "stand" + std::to_string(k + 1));
            EXPECT_FLOAT_EQ(shown[0]->getScale(), 0.55f);
            EXPECT_EQ(shown[0]->getNumberOfRunningActions(), 0u) << "not animated";
        }
    // Three days: the first stage's one piece.
    EXPECT_EQ(pieces(PackGame::element(january->getRowControl(), "or11")).size(), 1u);
}

TEST_F(Collection, AnimatedTheNewestMonthsLastPiecePulses) {
    // Five days give December two pieces, in "or12" and "or13". November has more days but is the
    // older month, so nothing of it may pulse.
    finish(126, 11, 5);
    finish(126, 10, 25);
    UIFormCollect* collect = open(true);
    ASSERT_NE(collect, nullptr);
    Item* december = rowShowing(collect, "2026-12");
    Item* november = rowShowing(collect, "2026-11");
    ASSERT_NE(december, nullptr);
    ASSERT_NE(november, nullptr);
    const std::vector<kx::Spine*> newest = pieces(PackGame::element(december->getRowControl(), "or13"));
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_GT(newest[0]->getNumberOfRunningActions(), 0u) << "game action 160";
    // Only the last piece of the newest row runs an action. The piece beside it and one from the
    // older month are checked to be still.
    EXPECT_EQ(pieces(PackGame::element(december->getRowControl(), "or12"))[0]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(pieces(PackGame::element(november->getRowControl(), "or10"))[0]->getNumberOfRunningActions(), 0u);
    // Rows 0 to 2 come in 0.1 s apart.
    EXPECT_TRUE(december->isInited());
    // One second outlasts the staggered entrance, whose third row starts 0.2 s in, so both rows
    // must be visible by then.
    game.harness.stepSeconds(1.f);
    EXPECT_TRUE(december->isVisible());
    EXPECT_TRUE(november->isVisible());
}

TEST_F(Collection, PooledRowsKeepTheirPiecesAndEntranceWhileScrolling) {
    // Walks back from December 2026 one month at a time: m = 12 gives year 125, month 11, and m =
    // 39 gives year 123, month 8, which is September 2023. The day counts vary between 1 and 30,
    // so rows that are reused have to change stage as well as label.
    for (int m = 0; m < 40; ++m) finish(126 - m / 12, 11 - m % 12, 1 + (m * 7) % 30);
    UIFormCollect* collect = open(false);
    ASSERT_NE(collect, nullptr);
    kx::UIListView* tb1 = list(collect);
    ASSERT_NE(tb1, nullptr);
    game.harness.stepSeconds(1.f);
    const std::vector<Item*> pool = rows(collect);
    ASSERT_FALSE(pool.empty());
    // Forty months are served by at most twelve rows, so scrolling has to bind the same rows again
    // and again.
    EXPECT_LE(pool.size(), 12u);

    const engine::Rect view = tb1->getTouchRectInWorldTransform();
    const float x = view.getMidX();
    std::set<int> labelsSeen;
    // Runs after every drag on each row in use. A reused row must count as entered and have no
    // action running, otherwise it would play its entrance again in the middle of a scroll.
    auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        for (Item* row : rows(collect)) {
            // A pooled row that was never bound waits hidden.
            if (!row->getParent()->isVisible()) continue;
            EXPECT_TRUE(row->isInited());
            EXPECT_EQ(row->getNumberOfRunningActions(), 0u) << "no entrance after the first rows";
            int skeletons = 0;
            for (const auto& [stage, names] : Item::GemShowNodeNames)
                for (const std::string& n : names) skeletons += static_cast<int>(pieces(PackGame::element(row->getRowControl(), n)).size());
            // Counts skeletons over the containers of all stages together. If binding a new month
            // left the old month's pieces in place, the sum would grow past four after a few
            // drags.
            EXPECT_LE(skeletons, 4);
        }
    };
    // Finger upwards: the list runs towards its end; then back.
    for (int i = 0; i < 14; ++i) {
        // World y grows upwards, so going from 40 above the lower edge to 40 below the upper edge
        // is an upward drag. The points come from the list's own rectangle and stay inside it.
        testsupport::InputInjector::drag({{x, view.getMinY() + 40}, {x, view.getMinY() + 200}, {x, view.getMaxY() - 40}}, 3);
        game.harness.step(20);
        // Turns a label into a number that can be looked up: "2023-9" becomes 2023 * 100 + 9 =
        // 202309. A hidden row goes in as 0, and its label is not parsed.
        for (Item* row : rows(collect)) labelsSeen.insert(row->getParent()->isVisible() ? std::stoi(label(row).substr(0, 4)) * 100 + std::stoi(label(row).substr(5)) : 0);
        check("down");
    }
    EXPECT_GT(tb1->getCurrentScrollPercent(), 99.f);
    EXPECT_TRUE(labelsSeen.count(202309)) << "the oldest month came into view";
    for (int i = 0; i < 14; ++i) {
        testsupport::InputInjector::drag({{x, view.getMaxY() - 40}, {x, view.getMaxY() - 200}, {x, view.getMinY() + 40}}, 3);
        game.harness.step(20);
        check("up");
    }
    EXPECT_LT(tb1->getCurrentScrollPercent(), 1.f);
    // Compared with the pool noted before the first drag, after the list has gone to its end and
    // back.
    EXPECT_EQ(rows(collect).size(), pool.size()) << "no row is made while scrolling";
    EXPECT_NE(rowShowing(collect, "2026-12"), nullptr);
}

}  // namespace
