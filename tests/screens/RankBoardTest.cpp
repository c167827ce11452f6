// The leaderboard popup "rank" on the sample pack: the rows' looks, the tabs
// through both kinds of check box, the pooled global list and its refresh,
// and the play button over the title and the play scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "foundation/SDKConfig.h"
#include "foundation/uiData.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIListView.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/PackGame.h"
#include "screens/RankBoardItem.h"
#include "screens/UIFormPlayerId.h"
#include "screens/UIFormRankBoard.h"
#include "engine/ui/EditBox.h"
#include "orvelCore/ui/UIEditBox.h"

using screenstest::PackGame;

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }
RankBoardSystem* board() { return RankBoardSystem::getInstance(); }

std::string entry(int rank, const std::string& uid, const std::string& country, const std::string& nick, int score) {
    return "{\"r\":" + std::to_string(rank) + ",\"u\":\"" + uid + "\",\"i\":\"{\\\"countryCode\\\":\\\"" + country +
           "\\\",\\\"nick\\\":\\\"" + nick + "\\\"}\",\"s\":" + std::to_string(score) + "}";
}

// A pull reply: the player's own entry first, then `count` places.
std::string reply(int count) {
    std::string data = entry(30, "me-1", "WW", "Me", 5);
    for (int i = 1; i <= count; ++i) data += "," + entry(i, "p" + std::to_string(i), "WW", "P" + std::to_string(i), 1000 - i);
    return R"({"status":1,"msg":"","data":[)" + data + "]}";
}

std::string text(kx::UIBase* root, const std::string& form, const std::string& name) {
    auto* label = root ? dynamic_cast<kx::UILabelBase*>(root->findChildByName(form, name)) : nullptr;
    return label ? label->getString() : "(none)";
}

bool shown(kx::UIBase* root, const std::string& name) {
    kx::UIBase* c = root ? root->findChildByName("rank", name) : nullptr;
    return c && c->isVisible();
}

int countIn(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
    return PackGame::count(root, match);
}

// The player's leaderboard id while the test runs.
struct UuidScope {
    explicit UuidScope(const char* uid) : saved(SDKConfig::uuid) { SDKConfig::uuid = uid; }
    ~UuidScope() { SDKConfig::uuid = saved; }
    std::string saved;
};

class RankBoard : public ::testing::Test {
protected:
    RankBoard() : uid("me-1"), game(2026, 12, 15) {}
    void SetUp() override {
        ASSERT_TRUE(game.ready());
        // The title would take a player without the tutorial straight into it.
        NormalGameMode::UserData.guideCompleted = true;
        // The loaded game took its id from the Java side: the player is "me-1".
        SDKConfig::uuid = "me-1";
        board()->load();
        board()->setFirstPopNickName(true);
    }
    orvel::UIFormRankBoard* open() {
        auto* form = dynamic_cast<orvel::UIFormRankBoard*>(ui()->popUpFormByName("rank", false));
        game.harness.step(10);
        return form;
    }

    UuidScope uid;
    PackGame game;
};

TEST_F(RankBoard, RowsShowTheirPlaceMedalNumberNicknameAndFlag) {
    struct Case {
        int rank;
        bool self;
        const char* country;
        const char* nick;
        const char* medal;  // the one shown, or nullptr
        bool number;
        bool flag;
    };
    const Case cases[] = {
        {-1, false, "WW", "Nobody", nullptr, false, true},
        {1, false, "WW", "First", "or9", false, true},
        {2, false, "ZZ", "Second", "or10", false, false},
        {3, false, "", "Third", "or11", false, false},
        {4, false, "WW", "Fourth", "or12", true, true},
        {57, true, "WW", "ignored", "or12", true, true},
        {8, false, "../x", "<b>%s%n</b>", "or12", true, false},
    };
    kx::SingletonT<uiData>::getInstance()->nickName = "Local Me";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        RankBoardItem* row = RankBoardItem::create();
        ASSERT_NE(row, nullptr);
        kx::UIBase* look = row->getItemUI();
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->isVisible());  // the form's template is laid out hidden
        RankBoardUserInfo info;
        info.rank = c.rank;
        info.uid = c.self ? "me-1" : "other";
        info.info.countryCode = c.country;
        info.info.nick = c.nick;
        info.score = 321;
        row->initWith(info);
        EXPECT_EQ(row->isSelfRow(), c.self);
        EXPECT_EQ(shown(look, "or5"), !c.self);
        EXPECT_EQ(shown(look, "or6"), c.self);
        for (const char* medal : {"or9", "or10", "or11", "or12"})
            EXPECT_EQ(shown(look, medal), c.medal && std::string(c.medal) == medal) << medal;
        EXPECT_EQ(shown(look, "tb2"), c.number && !c.self);
        EXPECT_EQ(shown(look, "tb8"), c.number && c.self);
        EXPECT_EQ(text(look, "rank", c.self ? "tb8" : "tb2"), std::to_string(c.rank));
        EXPECT_EQ(text(look, "rank", c.self ? "tb5" : "tb3"), c.self ? "Local Me" : c.nick);
        EXPECT_EQ(text(look, "rank", c.self ? "tb6" : "tb4"), "321");
        engine::Node* flag = look->findChildByName("rank", "or7")->getChildByTag(RankBoardItem::kFlagTag);
        EXPECT_EQ(flag != nullptr && flag->isVisible(), c.flag);
    }

    // A pooled row refilled with a flagless entry after a flagged one shows
    // no flag, and the next flagged entry shows it again.
    RankBoardItem* row = RankBoardItem::create();
    RankBoardUserInfo info;
    info.rank = 5;
    info.info.countryCode = "WW";
    row->initWith(info);
    engine::Node* holder = row->getItemUI()->findChildByName("rank", "or7");
    ASSERT_NE(holder->getChildByTag(RankBoardItem::kFlagTag), nullptr);
    info.info.countryCode = "QQ";
    row->initWith(info);
    EXPECT_FALSE(holder->getChildByTag(RankBoardItem::kFlagTag)->isVisible());
    info.info.countryCode = "WW";
    row->initWith(info);
    EXPECT_TRUE(holder->getChildByTag(RankBoardItem::kFlagTag)->isVisible());
}

TEST_F(RankBoard, LocalFirstThenTheGlobalListInPooledRows) {
    NormalGameMode::UserData.historyScore = {11, 22, 33, 44, 55};
    ASSERT_TRUE(board()->parseUserInfo(reply(20), false));
    orvel::UIFormRankBoard* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Local);
    EXPECT_EQ(form->getGlobalList()->getPosition().y, orvel::UIFormRankBoard::kAwayY);
    for (const auto& [label, best] : std::vector<std::pair<std::string, std::string>>{
             {"tb6", "11"}, {"tb7", "22"}, {"tb8", "33"}, {"tb9", "44"}, {"tb10", "55"}})
        EXPECT_EQ(text(form->getBestPoint(), "best_point", label), best);

    // The Global box: the list is set up with 20 entries and 4 blank rows.
    game.tap(form, "bt3");
    game.harness.step(2);
    EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Global);
    EXPECT_NE(form->getGlobalList()->getPosition().y, orvel::UIFormRankBoard::kAwayY);
    EXPECT_EQ(form->getLocalView()->getPosition().y, orvel::UIFormRankBoard::kAwayY);
    ASSERT_TRUE(form->isGlobalListInit());
    EXPECT_EQ(form->getGlobalList()->getRowCount(), 24);
    EXPECT_FALSE(form->getLoading()->isVisible());
    game.harness.stepSeconds(1.5f);
    const int rows = countIn(form->getGlobalList(), [](engine::Node* n) {
        auto* row = dynamic_cast<RankBoardItem*>(n);
        return row && row->isVisible() && row->getUserInfo().rank >= 1;
    });
    EXPECT_GE(rows, 8);

    // A later refresh: 22 rows.
    ASSERT_TRUE(board()->parseUserInfo(reply(20), false));
    ui()->callUIRefreshFunctionsWithName(orvel::UIFormRankBoard::kGlobalListEvent, false);
    EXPECT_EQ(form->getGlobalList()->getRowCount(), 22);

    // The Local box: back to the panel.
    game.tap(form, "bt2");
    EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Local);
    EXPECT_EQ(form->getGlobalList()->getPosition().y, orvel::UIFormRankBoard::kAwayY);
}

TEST_F(RankBoard, TabsFollowBothKindsOfCheckBox) {
    ASSERT_TRUE(board()->parseUserInfo(reply(3), false));
    for (int mode : {kx::UICheckBox::Toggle_Flip, kx::UICheckBox::Toggle_CheckOnly}) {
        SCOPED_TRACE(mode);
        orvel::UIFormRankBoard* form = open();
        ASSERT_NE(form, nullptr);
        for (const char* box : {"bt2", "bt3"})
            dynamic_cast<kx::UICheckBox*>(PackGame::element(form, box))->setToggleMode(mode);
        game.tap(form, "bt3");
        EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Global);
        game.tap(form, "bt2");
        EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Local);
        // A tap on the Local box while Local shows: a flipping box switches
        // to Global, a check-only box stays.
        game.tap(form, "bt2");
        EXPECT_EQ(form->getShowType(),
                  mode == kx::UICheckBox::Toggle_Flip ? orvel::UIFormRankBoard::Global : orvel::UIFormRankBoard::Local);
        form->runOutAction();
        game.harness.step(60);
    }
}

TEST_F(RankBoard, ThePlayButtonIsHiddenOverThePlayScene) {
    orvel::UIFormRankBoard* overTitle = open();
    ASSERT_NE(overTitle, nullptr);
    EXPECT_TRUE(PackGame::element(overTitle->getBestPoint(), "bt1")->isVisible());
    overTitle->runOutAction();
    game.harness.step(60);
    ASSERT_NE(game.startPlayScene(), nullptr);
    orvel::UIFormRankBoard* overPlay = open();
    ASSERT_NE(overPlay, nullptr);
    EXPECT_FALSE(PackGame::element(overPlay->getBestPoint(), "bt1")->isVisible());
}

TEST_F(RankBoard, AnEmptyBoardShowsTheLoadingUntilAListCame) {
    orvel::UIFormRankBoard* form = open();
    ASSERT_NE(form, nullptr);
    game.tap(form, "bt3");
    // Nothing to show: the loading plays and the list waits.
    EXPECT_TRUE(form->getLoading()->isVisible());
    EXPECT_FALSE(form->isGlobalListInit());
    // A refresh while the board is still empty sets nothing up.
    ui()->callUIRefreshFunctionsWithName(orvel::UIFormRankBoard::kGlobalListEvent, false);
    EXPECT_FALSE(form->isGlobalListInit());
    ASSERT_TRUE(board()->parseUserInfo(reply(5), false));
    ui()->callUIRefreshFunctionsWithName(orvel::UIFormRankBoard::kGlobalListEvent, false);
    EXPECT_TRUE(form->isGlobalListInit());
    EXPECT_EQ(form->getGlobalList()->getRowCount(), 9);
    EXPECT_FALSE(form->getLoading()->isVisible());
}

TEST_F(RankBoard, TheFirstGlobalVisitAsksForANickname) {
    board()->setFirstPopNickName(false);
    ASSERT_TRUE(board()->parseUserInfo(reply(6), false));
    orvel::UIFormRankBoard* form = open();
    ASSERT_NE(form, nullptr);
    game.tap(form, "bt3");
    auto* entry = ui()->getPopUpForm<UIFormPlayerId*>(UIFormPlayerId::kFormName);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getLocalZOrder(), orvel::UIFormRankBoard::kNicknameZOrder);
    EXPECT_FALSE(form->isGlobalListInit());

    // Cancel: the popup's own close action still closes it, and Local is back.
    game.tap(entry, "bt1");
    game.harness.step(60);
    EXPECT_EQ(ui()->getPopUpForm(UIFormPlayerId::kFormName), nullptr);
    EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Local);

    // Again, and a confirmed name: stored, and the Global tab shows the board.
    game.tap(form, "bt3");
    entry = ui()->getPopUpForm<UIFormPlayerId*>(UIFormPlayerId::kFormName);
    ASSERT_NE(entry, nullptr);
    entry->editBox->editBox->setText("Ray 7");
    game.tap(entry, "bt2");
    game.harness.step(60);
    EXPECT_EQ(kx::SingletonT<uiData>::getInstance()->nickName, "Ray 7");
    EXPECT_TRUE(board()->getFirstPopNickName());
    EXPECT_EQ(form->getShowType(), orvel::UIFormRankBoard::Global);
    EXPECT_EQ(ui()->getPopUpForm(UIFormPlayerId::kFormName), nullptr);
}

}  // namespace
