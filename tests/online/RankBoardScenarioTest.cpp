// The leaderboard client against the loopback rank server and lookup, over
// real sockets through the engine's libcurl client.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/io/HttpClient.h"
#include "foundation/SDKConfig.h"
#include "foundation/uiData.h"
#include "online/RankBoardFixture.h"
#include "orvelCore/core/SingletonT.h"
#include "support/LoopbackRankServer.h"

namespace {

using online_test::RankBoardTest;
using testsupport::LoopbackRankServer;
using Endpoint = LoopbackRankServer::Endpoint;
using Fault = LoopbackRankServer::Fault;

// The steps of a scenario, run in the listed order. Only Wait runs frames, so two acts without a
// Wait between them happen while the first one's requests are still open.
enum class Act {
    Load,        // start-up
    Update,      // the title screen is built
    NewBest,     // a game raised the all-time best to 2000
    PullGlobal,  // the leaderboard screen opens
    Wait,        // frames until no request is pending
};

// One row of the table: how the server misbehaves, what the game does, and what must hold after
// the last act. A null script leaves the server at its normal answers.
struct Scenario {
    const char* name;
    std::function<void(LoopbackRankServer&)> script;
    std::vector<Act> acts;
    const char* country;
    // True once the lookup gave an answer that parses, even one without a usable code: "us", "USA"
    // and "U&" leave the country at "WW" but count as known, so registration goes ahead. A failed,
    // unreadable or timed-out lookup leaves it false, and nothing is registered.
    bool countryKnown;
    bool registered;
    // The last score the server accepted; 0 while no push has succeeded.
    int lastPush;
    // Requests the server saw by endpoint (both pulls count as Pull); -1: any number.
    std::map<Endpoint, int> calls;
    int board;         // global entries kept; -1: any number
    int countryBoard;  // -1: any number
    // Each entry need only occur within the captured log; those in the next list must not occur at
    // all.
    std::vector<std::string> logs;
    std::vector<std::string> absent;
    const char* uid = "u-1";
};

// The first Wait lets the lookup and the registration that follows it finish, so the update finds
// a registered player and can push and pull.
const std::vector<Act> kStartAndTitle = {Act::Load, Act::Wait, Act::Update, Act::Wait};

void lookupAnswers(LoopbackRankServer& s, const std::string& body) { s.setLookupAnswer(200, body); }

// The board sizes follow from the three players the test adds plus the player itself. With "US"
// the global board holds 3 + 1 = 4 entries and the country board 3: p1, p3 and the player. With
// "WW" nobody else shares the country, so it holds 1. A fault scripted without a count hits one
// request, which is why a failed push succeeds at the next update; -1 keeps it up for the whole
// row.
const Scenario kScenarios[] = {
    {"the country known: registered, pushed and pulled", nullptr, kStartAndTitle, "US", true, true, 1234,
     {{Endpoint::Lookup, 1}, {Endpoint::Register, 1}, {Endpoint::Push, 1}, {Endpoint::Pull, 2}}, 4, 3,
     {"getCountryCode CountryCode Success :  US"}, {"----------RankBoardSystem"}},
    {"registered, best unchanged: only pulled", nullptr,
     {Act::Load, Act::Wait, Act::Update, Act::Wait, Act::Update, Act::Wait}, "US", true, true, 1234,
     {{Endpoint::Register, 1}, {Endpoint::Push, 1}, {Endpoint::Pull, 4}}, 4, 3, {}, {}},
    {"a new best is pushed", nullptr,
     {Act::Load, Act::Wait, Act::Update, Act::Wait, Act::NewBest, Act::Update, Act::Wait}, "US", true, true, 2000,
     {{Endpoint::Push, 2}, {Endpoint::Pull, 4}}, 4, 3, {}, {}},
    {"a push asked for while one is in flight", [](auto& s) { s.script(Endpoint::Push, Fault::Slow); },
     {Act::Load, Act::Wait, Act::Update, Act::Update, Act::Wait}, "US", true, true, 1234,
     {{Endpoint::Push, 1}, {Endpoint::Pull, -1}}, 4, 3, {}, {}},
    {"a failed push is sent again at the next update", [](auto& s) { s.script(Endpoint::Push, Fault::ServerError); },
     {Act::Load, Act::Wait, Act::Update, Act::Wait, Act::Update, Act::Wait}, "US", true, true, 1234,
     {{Endpoint::Push, 2}, {Endpoint::Pull, 4}}, 4, 3, {}, {}},
    {"a refused push is sent again at the next update", [](auto& s) { s.script(Endpoint::Push, Fault::Refuse); },
     {Act::Load, Act::Wait, Act::Update, Act::Wait, Act::Update, Act::Wait}, "US", true, true, 1234,
     {{Endpoint::Push, 2}}, -1, -1, {}, {}},
    {"a lookup answer without a code", [](auto& s) { lookupAnswers(s, R"({"status":"fail"})"); }, kStartAndTitle,
     "WW", true, true, 1234, {{Endpoint::Lookup, 1}, {Endpoint::Register, 1}}, 4, 1, {}, {"Success"}},
    {"a lookup answer \"us\"", [](auto& s) { lookupAnswers(s, R"({"countryCode":"us"})"); }, {Act::Load, Act::Wait},
     "WW", true, true, 0, {{Endpoint::Lookup, 1}, {Endpoint::Register, 1}}, 0, 0, {}, {"Success"}},
    {"a lookup answer \"USA\"", [](auto& s) { lookupAnswers(s, R"({"countryCode":"USA"})"); },
     {Act::Load, Act::Wait}, "WW", true, true, 0, {{Endpoint::Register, 1}}, 0, 0, {}, {"Success"}},
    {"a lookup answer \"U&\"", [](auto& s) { lookupAnswers(s, R"({"countryCode":"U&"})"); },
     {Act::Load, Act::Wait}, "WW", true, true, 0, {{Endpoint::Register, 1}}, 0, 0, {}, {"Success"}},
    {"a failing lookup", [](auto& s) { s.script(Endpoint::Lookup, Fault::ServerError, -1); },
     {Act::Load, Act::Wait}, "WW", false, false, 0, {{Endpoint::Lookup, 1}, {Endpoint::Register, 0}}, 0, 0,
     {"getCountryCode failed : HTTP status 500"}, {}},
    {"a lookup answering garbage", [](auto& s) { s.script(Endpoint::Lookup, Fault::Garbage, -1); },
     {Act::Load, Act::Wait}, "WW", false, false, 0, {{Endpoint::Register, 0}}, 0, 0,
     {"getCountryCode GetParseError"}, {}},
    {"a lookup answering deep nesting", [](auto& s) { s.script(Endpoint::Lookup, Fault::DeepNesting, -1); },
     {Act::Load, Act::Wait}, "WW", false, false, 0, {{Endpoint::Register, 0}}, 0, 0,
     {"getCountryCode GetParseError"}, {}},
    {"a lookup that never answers", [](auto& s) { s.script(Endpoint::Lookup, Fault::NoAnswer, -1); },
     {Act::Load, Act::Wait}, "WW", false, false, 0, {{Endpoint::Register, 0}}, 0, 0,
     {"getCountryCode failed : timed out"}, {}},
    {"no user id", nullptr, {Act::Load, Act::Wait, Act::Update, Act::Wait, Act::PullGlobal, Act::Wait}, "US", true,
     false, 0, {{Endpoint::Register, 0}, {Endpoint::Push, 0}, {Endpoint::Pull, 1}}, 3, 0, {"no user id"}, {}, ""},
    {"a rank server that never answers",
     [](auto& s) {
         // With -1 no request to these endpoints is ever answered, so each ends by time-out. Load
         // tries to register, and the update tries again because that failed, which makes 2 calls;
         // without a registration no push is sent.
         for (Endpoint e : {Endpoint::Register, Endpoint::Push, Endpoint::Pull}) s.script(e, Fault::NoAnswer, -1);
     },
     kStartAndTitle, "US", true, false, 0, {{Endpoint::Register, 2}, {Endpoint::Push, 0}}, 0, 0,
     {"----------RankBoardSystem : timed out"}, {}},
    {"slow replies", [](auto& s) { for (Endpoint e : {Endpoint::Register, Endpoint::Push, Endpoint::Pull, Endpoint::Lookup}) s.script(e, Fault::Slow, -1); },
     kStartAndTitle, "US", true, true, 1234, {{Endpoint::Push, 1}, {Endpoint::Pull, 2}}, 4, 3, {}, {}},
    {"pulls answering garbage", [](auto& s) { s.script(Endpoint::Pull, Fault::Garbage, -1); }, kStartAndTitle, "US",
     true, true, 1234, {{Endpoint::Pull, 2}}, 0, 0, {"userInfo error: u-1:<html>"}, {}},
    {"pulls answering deep nesting", [](auto& s) { s.script(Endpoint::Pull, Fault::DeepNesting, -1); },
     kStartAndTitle, "US", true, true, 1234, {{Endpoint::Pull, 2}}, 0, 0, {"userInfo error: u-1:"}, {}},
    {"pulls answering huge lists", [](auto& s) { s.script(Endpoint::Pull, Fault::HugeList, -1); }, kStartAndTitle,
     "US", true, true, 1234, {{Endpoint::Pull, 2}}, 100, 100, {}, {}},
    {"pulls failing", [](auto& s) { s.script(Endpoint::Pull, Fault::ServerError, -1); }, kStartAndTitle, "US", true,
     true, 1234, {{Endpoint::Pull, 2}}, 0, 0, {"----------RankBoardSystem : HTTP status 500"}, {}},
};

class RankBoardScenarioTest : public RankBoardTest {};

// Runs the rows one after another within a single test, so SetUp runs only once and whatever a row
// can change has to be set again at the top of the loop. A failed EXPECT lets the later rows run,
// while a failed ASSERT ends the whole test.
TEST_F(RankBoardScenarioTest, AgainstTheLoopbackRankServer) {
    for (const Scenario& sc : kScenarios) {
        SCOPED_TRACE(sc.name);
        LoopbackRankServer server;
        // The scores and countries here fix the board sizes in the table: two players from "US"
        // and one from "DE".
        server.addPlayer({"p1", R"({"score":5000,"countryCode":"US","nick":"A","durTime":1})", "US", 5000});
        server.addPlayer({"p2", R"({"score":3000,"countryCode":"DE","nick":"B","durTime":1})", "DE", 3000});
        server.addPlayer({"p3", R"({"score":2000,"countryCode":"US","nick":"C","durTime":1})", "US", 2000});
        // Long enough that a second update in the same frame finds the push still in flight, and
        // far below the 2 second time-out set below, so a slow reply still succeeds.
        server.setSlowDelayMs(300);
        // Scripted before the start, so the very first request already meets the fault.
        if (sc.script) sc.script(server);
        ASSERT_TRUE(server.start());
        SDKConfig::serverUrl = server.baseUrl();
        SDKConfig::lookupUrl = server.lookupUrl();
        SDKConfig::uuid = sc.uid;
        setBest(1234);
        // Drops the country, registration, last push and boards of the row before; the next rank()
        // call creates a new client from the settings above.
        RankBoardSystem::destroyInstance();
        // Must come before the time-out is set: the setting belongs to the instance, and
        // getInstance creates a new one.
        engine::HttpClient::destroyInstance();
        // A short whole-transfer time-out stands in for the engine client's 30 s.
        engine::HttpClient::getInstance()->setTimeoutForRead(2);
        // Otherwise a line logged by an earlier row could satisfy this row's expected lines or
        // break its absent ones.
        log.clear();

        for (Act act : sc.acts) {
            switch (act) {
                case Act::Load: rank()->load(); break;
                case Act::Update: rank()->updateUserInfo(); break;
                // Changes only the local score; nothing is sent until an Update follows.
                case Act::NewBest: setBest(2000); break;
                case Act::PullGlobal: rank()->pullGlobalInfo(); break;
                // Leaves room for several 2 second time-outs in a row, as when a silent server is
                // tried more than once.
                case Act::Wait: ASSERT_TRUE(stepUntilIdle(20.0)); break;
            }
        }

        EXPECT_EQ(rank()->getCountryCode(), sc.country);
        EXPECT_EQ(rank()->hasCountryCode(), sc.countryKnown);
        EXPECT_EQ(rank()->hasRegist(), sc.registered);
        EXPECT_EQ(rank()->getLastPushScore(), sc.lastPush);
        for (const auto& [endpoint, count] : sc.calls) {
            // Endpoints a row does not list are not checked either. Each update of a registered
            // player pulls twice, global and country, so two updates give 4 pulls.
            if (count >= 0) {
                EXPECT_EQ(server.calls(endpoint).size(), size_t(count)) << LoopbackRankServer::pathOf(endpoint);
            }
        }
        // For the huge lists both boards are expected to stop at 100 entries, as many as the range
        // 0 to 99 that a country pull asks for.
        if (sc.board >= 0) {
            EXPECT_EQ(rank()->getAllUserInfo().size(), size_t(sc.board));
        }
        if (sc.countryBoard >= 0) {
            EXPECT_EQ(rank()->getCountryUserInfo().size(), size_t(sc.countryBoard));
        }
        for (const std::string& line : sc.logs) EXPECT_TRUE(log.contains(line)) << line;
        for (const std::string& line : sc.absent) EXPECT_FALSE(log.contains(line)) << line;
        // After the last Wait no command may still count as in flight, whether it ended in an
        // answer, an error or a time-out. A push left marked would hold back later ones, as in the
        // row that updates twice without waiting.
        for (RequestCommand c : {RequestCommand::RegisterUser, RequestCommand::PullGlobal, RequestCommand::PullLocal,
                                 RequestCommand::PushScore})
            EXPECT_FALSE(rank()->isInFlight(c)) << static_cast<int>(c);
        // What the server keeps of the player is what was sent.
        if (sc.registered && sc.lastPush > 0) {
            const auto player = server.player(sc.uid);
            EXPECT_EQ(player.score, sc.lastPush);
            EXPECT_EQ(player.country, std::string(sc.country));
        }
        // The client goes first, so none of its transfers is left when the server stops.
        engine::HttpClient::destroyInstance();
        server.stop();
    }
}

// The bodies as the server reads them: each command's fields, nothing more,
// and a hostile nickname stays inside its field.
TEST_F(RankBoardScenarioTest, TheServerReadsTheFieldsTheClientMeant) {
    LoopbackRankServer server;
    ASSERT_TRUE(server.start());
    SDKConfig::serverUrl = server.baseUrl();
    SDKConfig::lookupUrl = server.lookupUrl();
    // An "&" separates fields in the body, so the id has to arrive escaped, as "u%261". The fields
    // are compared as sent, without decoding.
    SDKConfig::uuid = "u&1";
    // Sent unescaped, this name would end its own field at the "&" and add a second "uid" field;
    // the count of uid fields below would then be 2.
    kx::SingletonT<uiData>::getInstance()->nickName = "a&uid=x";
    rank()->load();
    // Waiting here, before the update, puts the lookup and the registration ahead of the push in
    // the server's list.
    ASSERT_TRUE(stepUntilIdle());
    rank()->updateUserInfo();
    ASSERT_TRUE(stepUntilIdle());

    // The checks by index below rely on this list being in order of arrival.
    const auto calls = server.calls();
    std::vector<std::string> seen;
    for (const auto& c : calls) {
        seen.push_back(c.method + " " + c.path + "?" + c.query);
        // The lookup is a plain GET and carries none of the rank fields.
        if (c.endpoint == Endpoint::Lookup) continue;
        EXPECT_EQ(c.field("uid"), "u%261") << c.body;
        EXPECT_EQ(c.field("tag"), "Rank") << c.body;
        // The month comes from the fixture's fake clock, 15 March 2024, not from the real date.
        EXPECT_EQ(c.field("type"), R"({"month":"202403"})") << c.body;
        size_t uids = 0;
        for (const auto& f : c.fields) uids += f.first == "uid";
        EXPECT_EQ(uids, 1u) << c.body;
        if (c.hasField("uinfo")) {
            // Score, name and play time come from the fixture and the line above, the country from
            // the lookup. In the name only the "&" is escaped; the "=" stays as it is.
            EXPECT_EQ(c.field("uinfo"), R"({"score":1234,"countryCode":"US","nick":"a%26uid=x","durTime":56})");
        }
    }
    // The two pulls go out together and may arrive in either order.
    ASSERT_EQ(seen.size(), 5u);
    // These three have a fixed order, since each is sent only after the one before has been
    // answered. The lookup has no query, so its entry ends in a bare "?".
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 3),
              (std::vector<std::string>{"GET /json/?", "POST /api/rank/setUserInfo?appid=7",
                                        "POST /api/rank/setRaktype?appid=7"}));
    EXPECT_EQ(seen[3], "POST /api/rank/getUserRakInfo?appid=7");
    EXPECT_EQ(seen[4], "POST /api/rank/getUserRakInfo?appid=7");
    EXPECT_EQ(calls[2].field("score"), "1234");
    // Comparing the two flags for inequality means exactly one pull names a country: the global
    // one does not.
    EXPECT_NE(calls[3].hasField("country"), calls[4].hasField("country"));
    const auto& local = calls[3].hasField("country") ? calls[3] : calls[4];
    EXPECT_EQ(local.field("country"), "US");
    // Both ends are included, so the range covers 100 entries.
    EXPECT_EQ(local.field("start") + "-" + local.field("end"), "0-99");
}

}  // namespace
