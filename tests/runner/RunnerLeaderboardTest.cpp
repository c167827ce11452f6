// The runner as the phone, pointed at a local rank server and country lookup:
// the launch looks the country up while loading and the title registers the
// player, once; the title's leaderboard button opens the board and shows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
#include "desktop/ScreenSummary.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/SDKConfig.h"
#include "foundation/uiData.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIListView.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/RankBoardItem.h"
#include "screens/UIFormRankBoard.h"
#include "support/LockstepHttpTransport.h"
#include "support/LoopbackRankServer.h"
#include "support/TempDir.h"

namespace {

using testsupport::LoopbackRankServer;

TEST(RunnerLeaderboard, LooksTheCountryUpAtStartAndRegistersThePlayer) {
    LoopbackRankServer server;
    server.setLookupAnswer(200, R"({"status":"success","countryCode":"NL"})");
    ASSERT_TRUE(server.start());
    testsupport::TempDir dir;
    RankBoardSystem::destroyInstance();
    engine::Director::getInstance()->reset();

    desktop::RunnerOptions o;
    o.assetsDir = TEST_BINARY_DIR "/assets";
    o.dataDir = dir.file("data");
    o.frames = 3000;
    o.rankServer = server.baseUrl();
    o.lookupServer = server.lookupUrl();
    // Frames run as fast as they can; until the registration has reached
    // the server each one also waits a little (at most 15 s in all), as
    // frames on a phone take their time.
    int waited = 0;
    auto paced = [&] {
        engine_android_app_init();
        engine::Director::getInstance()->getScheduler()->schedule(
            [&](float) {
                if (server.calls(LoopbackRankServer::Endpoint::Register).empty() && waited < 3000) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    ++waited;
                }
            },
            &server, 0.f, false, "pace");
    };
    ASSERT_EQ(desktop::runGame(o, paced), 0);

    const auto calls = server.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].endpoint, LoopbackRankServer::Endpoint::Lookup) << "the first request of the run";
    const auto registrations = server.calls(LoopbackRankServer::Endpoint::Register);
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].query, "appid=blockpuzzle-desktop");
    EXPECT_EQ(registrations[0].field("uid"), "desktop-player");
    // The title registers the player when it is built; whether the lookup has answered by then
    // depends on the network's pace, so the profile carries the looked-up country or the default.
    const std::string profile = registrations[0].field("uinfo");
    EXPECT_TRUE(profile.find(R"("countryCode":"NL")") != std::string::npos ||
                profile.find(R"("countryCode":"WW")") != std::string::npos)
        << profile;
    EXPECT_TRUE(server.hasPlayer("desktop-player"));

    engine::Director::getInstance()->getScheduler()->unschedule("pace", &server);
    RankBoardSystem::destroyInstance();
    SDKConfig::setRankServerUrl("");
    SDKConfig::setLookupServerUrl("");
    engine::FileUtils::destroyInstance();
    engine::Director::getInstance()->reset();
}

// ---- The title's leaderboard button ----------------------------------------------------------

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stored settings of a player past the tutorial, with five bests (day, week,
// month, year, all time) of this period, so the start rolls none of them over.
void writeSettings(const std::string& file) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << readFile(TEST_SOURCE_DIR "/tests/runner/settings/tutorial_done/UserDefault.json");
    engine::UserDefault::setFilePath(file);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const GameDate today = uiData::readLocalDate();
    store->setIntegerForKey("Year", today.year);
    store->setIntegerForKey("Month", today.month);
    store->setIntegerForKey("Week", today.day);
    store->setStringForKey("HistoryScore", "150,420,980,1730,2650,");
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setFilePath("");
}

// The month's board: 22 players around the desktop player's all-time best of
// 2650, which comes 6th; flags of the pack's sheet and two without a frame.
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

// What the run looked like, frame by frame.
struct BoardWatch {
    std::vector<std::pair<long, std::string>> screens;  // the on-screen summary, at each change
    std::vector<long> loadingFrames;                     // frames the loading animation showed
    std::map<std::string, long> rowShown;                // user id -> first frame its row showed
    std::map<std::string, int> rowPlace;                 // user id -> the place its row showed
    std::string ownNickname;                             // the own row's nickname label
    std::vector<std::string> keptRows;                   // the rows shown at the end, by user id

    void look(long frame, bool firstVisit) {
        const std::string screen = desktop::describeScreen();
        if (screens.empty() || screens.back().second != screen) screens.emplace_back(frame, screen);
        auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
        auto* form = ui->getPopUpForm<orvel::UIFormRankBoard*>(orvel::UIFormRankBoard::kFormName);
        if (!form) return;
        if (form->getLoading() && onScreen(form->getLoading())) loadingFrames.push_back(frame);
        if (form->getShowType() != orvel::UIFormRankBoard::Global) return;
        std::vector<RankBoardItem*> rows;
        collectRows(form->getGlobalList(), rows);
        if (!firstVisit) keptRows.clear();
        for (RankBoardItem* row : rows) {
            if (!onScreen(row)) continue;
            const std::string& uid = row->getUserInfo().uid;
            if (!firstVisit) {
                keptRows.push_back(uid);
                continue;
            }
            if (rowShown.emplace(uid, frame).second) rowPlace[uid] = row->getUserInfo().rank;
            if (row->isSelfRow())
                if (auto* nick = dynamic_cast<kx::UILabelBase*>(row->getItemUI()->findChildByName("rank", "tb5")))
                    ownNickname = nick->getString();
        }
    }
};

// In the folder of the build tree for the run (the script's pictures land there).
struct WorkingFolder {
    explicit WorkingFolder(const std::string& folder) : saved(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(saved); }
    std::filesystem::path saved;
};

TEST(RunnerLeaderboard, TheTitlesButtonOpensTheBoardAgainstTheRankServer) {
    LoopbackRankServer server;
    fillBoard(server);
    // The title only registers the player (the answered lookup's registration
    // comes first); the popup's opening pushes the best and pulls the global and
    // the country board, which fail: the board stays empty.
    server.script(LoopbackRankServer::Endpoint::Pull, LoopbackRankServer::Fault::ServerError, 2);
    ASSERT_TRUE(server.start());
    testsupport::TempDir dir;
    writeSettings(dir.file("data/UserDefault.json"));
    RankBoardSystem::destroyInstance();
    engine::Director::getInstance()->reset();

    desktop::RunnerOptions o;
    o.assetsDir = TEST_BINARY_DIR "/assets";
    o.dataDir = dir.file("data");
    o.rankServer = server.baseUrl();
    o.lookupServer = server.lookupUrl();
    o.scriptFile = TEST_SOURCE_DIR "/tests/runner/scripts/title_leaderboard.txt";

    // Each frame, after its input and updates: the answers of the requests it
    // sent are handed on (they reach the game by the next frame), and the
    // screen is looked at. The board's answer after the nickname is held back
    // from frame 200 to 270; from frame 335 the server refuses every pull and
    // has a new leader the game must not show.
    testsupport::LockstepHttpTransport* http = nullptr;
    BoardWatch watch;
    long frame = -1;
    const long kHoldFrom = 200, kReleaseAt = 270, kFailFrom = 335;
    auto start = [&] {
        engine_android_app_init();
        http = testsupport::LockstepHttpTransport::install();
        engine::Director::getInstance()->getScheduler()->schedule(
            [&](float) {
                ++frame;
                if (frame == kHoldFrom) http->hold(LoopbackRankServer::pathOf(LoopbackRankServer::Endpoint::Pull));
                if (frame == kReleaseAt) http->release();
                if (frame == kFailFrom) {
                    server.script(LoopbackRankServer::Endpoint::Pull, LoopbackRankServer::Fault::Refuse, -1);
                    server.addPlayer({"newcomer", R"({"countryCode":"FR","nick":"Late"})", "FR", 99999});
                }
                if (!http->settle()) {
                    ADD_FAILURE() << "frame " << frame << ": the rank server did not answer";
                    engine::Director::getInstance()->end();
                }
                watch.look(frame, frame < kFailFrom);
            },
            &server, 0.f, false, "lockstep");
    };
    int status = -1;
    testing::internal::CaptureStdout();
    {
        WorkingFolder inBuildTree(TEST_BINARY_DIR);
        status = desktop::runGame(o, start);
    }
    engine::Director::getInstance()->getScheduler()->unschedule("lockstep", &server);
    const std::string out = testing::internal::GetCapturedStdout();
    // The run's log beside its pictures.
    std::ofstream(TEST_BINARY_DIR "/runner-leaderboard.log") << out;
    ASSERT_EQ(status, 0) << out;

    // The taps reached the title's button, the nickname's confirm, the play button and the home button.
    for (const char* line : {"UIFormCover::initButton bt11", "UIFormPlayerId::initBase bt2",
                             "UIFormRankBoard::initBase bt1", "UIFormOption::initButton bt2"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    for (const char* shot : {"runner-leaderboard-local.png", "runner-leaderboard-nickname.png",
                             "runner-leaderboard-loading.png", "runner-leaderboard-entering.png",
                             "runner-leaderboard-global.png", "runner-leaderboard-kept.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(TEST_BINARY_DIR "/") + shot)) << shot;
    EXPECT_NE(out.find("on screen: scene orvel::CoverScene; forms: cover (layer 0); popups: rank"), std::string::npos)
        << out;

    // The screens, in order: the title, the board, the nickname over it, the
    // board alone, the endless game, the title again with the board.
    std::vector<std::string> seen;
    std::string screens;
    for (const auto& [at, screen] : watch.screens) {
        seen.push_back(screen);
        screens += std::to_string(at) + ": " + screen + "\n";
    }
    auto next = seen.begin();
    for (const char* expected :
         {"scene orvel::CoverScene; forms: cover (layer 0); popups: rank",
          "scene orvel::CoverScene; forms: cover (layer 0); popups: rank, player_id",
          "scene orvel::CoverScene; forms: cover (layer 0); popups: rank",
          "scene orvel::GameScene; display: battle; popups: point_tips, option2",
          "scene orvel::CoverScene; forms: cover (layer 0); popups: rank"}) {
        next = std::find(next, seen.end(), expected);
        ASSERT_NE(next, seen.end()) << "no screen \"" << expected << "\" in order in\n" << screens;
    }

    // The loading animation showed from the confirmed nickname until the board came.
    ASSERT_FALSE(watch.loadingFrames.empty());
    EXPECT_LE(watch.loadingFrames.front(), 230);
    EXPECT_GE(watch.loadingFrames.back(), kReleaseAt - 1);
    EXPECT_LE(watch.loadingFrames.back(), kReleaseAt + 3);
    EXPECT_EQ(static_cast<long>(watch.loadingFrames.size()), watch.loadingFrames.back() - watch.loadingFrames.front() + 1)
        << "the loading went away before the board came";

    // The rows of places 1 to 8 entered one after another, 0.1 s (6 frames) apart.
    std::map<int, long> shownAt;
    for (const auto& [uid, at] : watch.rowShown) shownAt[watch.rowPlace[uid]] = at;
    ASSERT_GE(shownAt.size(), 8u);
    for (int place = 2; place <= 8; ++place) {
        ASSERT_TRUE(shownAt.count(place) && shownAt.count(place - 1)) << place;
        EXPECT_NEAR(shownAt[place] - shownAt[place - 1], 6, 1) << "place " << place;
    }
    EXPECT_GT(shownAt[1], kReleaseAt);
    EXPECT_EQ(watch.rowPlace["desktop-player"], 6);
    EXPECT_EQ(watch.ownNickname, "Ray 7");

    // After the refused pulls the board is the one it was: the newcomer is not on it.
    ASSERT_FALSE(watch.keptRows.empty());
    EXPECT_EQ(std::count(watch.keptRows.begin(), watch.keptRows.end(), "newcomer"), 0);
    EXPECT_EQ(watch.keptRows.front(), "player-1");
    EXPECT_EQ(RankBoardSystem::getInstance()->getAllUserInfo().size(), 23u);

    // The server: the lookup first, one registration, the best pushed once, and
    // three rounds of pulls (global and country): the popup's (failed), the
    // nickname's, the title's after the game (refused).
    const auto calls = server.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].endpoint, LoopbackRankServer::Endpoint::Lookup);
    EXPECT_EQ(server.calls(LoopbackRankServer::Endpoint::Register).size(), 1u);
    const auto pushes = server.calls(LoopbackRankServer::Endpoint::Push);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].field("score"), "2650");
    int global = 0, country = 0;
    for (const auto& pull : server.calls(LoopbackRankServer::Endpoint::Pull)) ++(pull.hasField("country") ? country : global);
    EXPECT_EQ(global, 3);
    EXPECT_EQ(country, 3);

    // The nickname is stored.
    const std::string settings = dir.read("data/UserDefault.json");
    EXPECT_NE(settings.find(R"("UserDefault_NickName":"Ray 7")"), std::string::npos) << settings;
    EXPECT_NE(settings.find(R"("IsFirstPopNickName":true)"), std::string::npos) << settings;

    RankBoardSystem::destroyInstance();
    SDKConfig::setRankServerUrl("");
    SDKConfig::setLookupServerUrl("");
    engine::FileUtils::destroyInstance();
    engine::Director::getInstance()->reset();
}

}  // namespace
