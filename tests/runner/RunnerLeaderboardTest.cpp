// The runner as the phone: pointed at a local rank server and country lookup,
// the launch looks the country up while loading and the title registers the
// player, once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/SDKConfig.h"
#include "online/RankBoardSystem.h"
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

}  // namespace
