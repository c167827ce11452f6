// The leaderboard journey: the title's leaderboard button against the loopback
// rank server, from the Local tab's bests through the nickname and the loading
// to the month's board, and a refused pull after a game that leaves the board
// as it was. The network answers in step with the frames, so the run sees the
// same answers at the same moments every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "desktop/ScreenSummary.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "engine/io/UserDefault.h"
#include "journeys/JourneyFixture.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIListView.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/RankBoardItem.h"
#include "screens/UIFormRankBoard.h"
#include "support/LockstepHttpTransport.h"

namespace journeys {
namespace {

using testsupport::LoopbackRankServer;

// The month's board: 22 players around the desktop player's stored all-time
// best of 2650, which comes 6th; flags of the pack's sheet and two without a frame.
void fillBoard(LoopbackRankServer& server) {
    const char* countries[] = {"DE", "US", "GB", "NL", "JP", "FR", "BR", "CN", "WW", "IT", "US"};
    const char* nicks[] = {"Heidi", "Sam", "Olive", "Joost", "Aiko", "Margot", "Rafa", "Lei", "Nomad", "Gina", "Hank"};
    for (int i = 0; i < 22; ++i) {
        LoopbackRankServer::Player p;
        p.uid = "player-" + std::to_string(i + 1);
        p.country = countries[i % 11];
        const std::string nick = std::string(nicks[i % 11]) + (i >= 11 ? " II" : "");
        p.uinfo = R"({"countryCode":")" + p.country + R"(","nick":")" + nick + R"("})";
        p.score = i < 5 ? 5400 - i * 600 : 2600 - (i - 5) * 110;
        server.addPlayer(p);
    }
}

void collectRows(engine::Node* node, std::vector<RankBoardItem*>& rows) {
    if (!node) return;
    if (auto* row = dynamic_cast<RankBoardItem*>(node)) rows.push_back(row);
    for (engine::Node* child : node->getChildren()) collectRows(child, rows);
}

// Whether the node and every parent of it are shown.
bool onScreen(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Drives the network and looks at the screen once a frame, after the
// frame's input and updates. The board's answer after the nickname is held
// back until the loading has shown for kLoadingFrames frames; once the
// endless game shows, the server refuses every pull and has a new leader the
// game must not show.
class BoardWatch {
public:
    static constexpr long kLoadingFrames = 40;

    explicit BoardWatch(LoopbackRankServer& server) : _server(server) {}

    // In the start entry: the network in step with the frames, and the look.
    void install() {
        _http = testsupport::LockstepHttpTransport::install();
        engine::Director::getInstance()->getScheduler()->schedule([this](float) { onFrame(); }, this, 0.f, false,
                                                                  "board watch");
    }

    std::vector<std::pair<long, std::string>> screens;  // the on-screen summary, at each change
    std::vector<long> loadingFrames;                     // frames the loading animation showed
    long releasedAt = -1;                                // the frame the held answers went on
    std::map<int, long> placeShown;                      // place -> first frame its row showed
    std::string ownNickname;                             // the own row's nickname label
    int ownPlace = 0;
    std::vector<std::string> keptRows;                   // after the game: the rows shown, by user id
    bool networkStalled = false;

private:
    void onFrame() {
        ++_frame;
        const std::string screen = desktop::describeScreen();
        if (screens.empty() || screens.back().second != screen) screens.emplace_back(_frame, screen);
        auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
        if (!_holding && releasedAt < 0 && ui->getPopUpForm("player_id")) {
            _http->hold(LoopbackRankServer::pathOf(LoopbackRankServer::Endpoint::Pull));
            _holding = true;
        }
        if (!_afterGame && screen.find("display: battle") != std::string::npos) {
            _server.script(LoopbackRankServer::Endpoint::Pull, LoopbackRankServer::Fault::Refuse, -1);
            _server.addPlayer({"newcomer", R"({"countryCode":"FR","nick":"Late"})", "FR", 99999});
            _afterGame = true;
        }
        look(ui->getPopUpForm<orvel::UIFormRankBoard*>(orvel::UIFormRankBoard::kFormName));
        if (_holding && static_cast<long>(loadingFrames.size()) >= kLoadingFrames) {
            _http->release();
            _holding = false;
            releasedAt = _frame;
        }
        if (!_http->settle() && !networkStalled) {
            networkStalled = true;
            engine::Director::getInstance()->end();
        }
    }

    void look(orvel::UIFormRankBoard* form) {
        if (!form) return;
        if (form->getLoading() && onScreen(form->getLoading())) loadingFrames.push_back(_frame);
        if (form->getShowType() != orvel::UIFormRankBoard::Global) return;
        std::vector<RankBoardItem*> rows;
        collectRows(form->getGlobalList(), rows);
        if (_afterGame) keptRows.clear();
        for (RankBoardItem* row : rows) {
            if (!onScreen(row)) continue;
            const RankBoardUserInfo& entry = row->getUserInfo();
            if (_afterGame) {
                keptRows.push_back(entry.uid);
                continue;
            }
            placeShown.emplace(entry.rank, _frame);
            if (!row->isSelfRow()) continue;
            ownPlace = entry.rank;
            if (auto* nick = dynamic_cast<kx::UILabelBase*>(row->getItemUI()->findChildByName("rank", "tb5")))
                ownNickname = nick->getString();
        }
    }

    LoopbackRankServer& _server;
    testsupport::LockstepHttpTransport* _http = nullptr;
    long _frame = -1;
    bool _holding = false;
    bool _afterGame = false;
};

TEST_F(JourneyFixture, TheLeaderboardAgainstTheLoopbackRankServer) {
    fillBoard(rankServer);
    // The title only registers the player (the answered lookup's registration
    // comes first); the popup's opening pushes the best and pulls the global and
    // the country board, which fail: the board stays empty.
    rankServer.script(LoopbackRankServer::Endpoint::Pull, LoopbackRankServer::Fault::ServerError, 2);
    BoardWatch watch(rankServer);
    beforeLaunch = [&] { watch.install(); };
    const JourneyRun run = play("leaderboard", "tests/journeys/settings/five_bests");
    ASSERT_TRUE(run.passed()) << run.report();
    ASSERT_FALSE(watch.networkStalled) << "the rank server did not answer";

    for (const char* line : {"UIFormCover::initButton bt11", "UIFormPlayerId::initBase bt2",
                             "UIFormRankBoard::initBase bt1", "UIFormOption::initButton bt2"})
        EXPECT_TRUE(run.logged(line)) << line;
    EXPECT_EQ(run.screen(), "scene orvel::CoverScene; forms: cover (layer 0); popups: rank");

    // The screens, in order: the board, the nickname over it, the board alone,
    // the endless game's pause menu, the title again with the board.
    std::vector<std::string> seen;
    std::string screens;
    for (const auto& [at, screen] : watch.screens) {
        seen.push_back(screen);
        screens += std::to_string(at) + ": " + screen + "\n";
    }
    auto next = seen.begin();
    for (const char* expected : {"scene orvel::CoverScene; forms: cover (layer 0); popups: rank",
                                 "scene orvel::CoverScene; forms: cover (layer 0); popups: rank, player_id",
                                 "scene orvel::CoverScene; forms: cover (layer 0); popups: rank",
                                 "scene orvel::GameScene; display: battle; popups: point_tips, option2",
                                 "scene orvel::CoverScene; forms: cover (layer 0); popups: rank"}) {
        next = std::find(next, seen.end(), expected);
        ASSERT_NE(next, seen.end()) << "no screen \"" << expected << "\" in order in\n" << screens;
    }

    // The loading showed without a break from the confirmed nickname until the board came.
    ASSERT_GE(static_cast<long>(watch.loadingFrames.size()), BoardWatch::kLoadingFrames);
    EXPECT_EQ(watch.loadingFrames.back() - watch.loadingFrames.front() + 1, static_cast<long>(watch.loadingFrames.size()));
    EXPECT_GT(watch.loadingFrames.back(), watch.releasedAt);
    EXPECT_LE(watch.loadingFrames.back(), watch.releasedAt + 3);

    // The rows of places 1 to 8 entered one after another, 0.1 s (6 frames)
    // apart, the first once the board came; the player's own is 6th, under the
    // new nickname.
    for (int place = 1; place <= 8; ++place) ASSERT_TRUE(watch.placeShown.count(place)) << place;
    EXPECT_GT(watch.placeShown[1], watch.releasedAt);
    for (int place = 2; place <= 8; ++place)
        EXPECT_NEAR(watch.placeShown[place] - watch.placeShown[place - 1], 6, 1) << "place " << place;
    EXPECT_EQ(watch.ownPlace, 6);
    EXPECT_EQ(watch.ownNickname, "Ray 7");

    // After the refused pulls the board is the one it was: the newcomer is not on it.
    ASSERT_FALSE(watch.keptRows.empty());
    EXPECT_EQ(std::count(watch.keptRows.begin(), watch.keptRows.end(), "newcomer"), 0);
    EXPECT_EQ(watch.keptRows.front(), "player-1");

    // The server: the lookup first, one registration, the best pushed once, and
    // three rounds of pulls (global and country): the popup's (failed), the
    // nickname's, the title's after the game (refused).
    const auto calls = rankServer.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].endpoint, LoopbackRankServer::Endpoint::Lookup);
    EXPECT_EQ(rankServer.calls(LoopbackRankServer::Endpoint::Register).size(), 1u);
    const auto pushes = rankServer.calls(LoopbackRankServer::Endpoint::Push);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].field("score"), "2650");
    int global = 0, country = 0;
    for (const auto& pull : rankServer.calls(LoopbackRankServer::Endpoint::Pull))
        ++(pull.hasField("country") ? country : global);
    EXPECT_EQ(global, 3);
    EXPECT_EQ(country, 3);

    // The nickname is stored, and the gate passed for good.
    EXPECT_EQ(stored().getStringForKey("UserDefault_NickName"), "Ray 7");
    EXPECT_TRUE(stored().getBoolForKey("IsFirstPopNickName"));
}

}  // namespace
}  // namespace journeys
