// The leaderboard client's flow over the engine's test transport, where the
// exact order of requests and answers matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/base/RandomHelper.h"
#include "engine/scene/Scene.h"
#include "foundation/SDKConfig.h"
#include "foundation/uiData.h"
#include "jni/InProcessJava.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardFixture.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "support/RecordingHttpTransport.h"

namespace {

using online_test::RankBoardTest;
using testsupport::RecordingHttpTransport;

// The rank server's reply that counts as an acceptance: an integer "status" of 1. The tests use it
// to answer registrations and pushes alike.
const char* const kAccepted = R"({"status":1,"msg":"ok"})";

// What a transfer is, by its address and body.
std::string kindOf(const engine::HttpTransfer& t) {
    // The lookup is matched by its whole address. The rank commands are matched by path up to the
    // "?", so the query after it does not matter here.
    if (t.url == SDKConfig::lookupUrl) return "lookup";
    if (t.url.find("/api/rank/setUserInfo?") != std::string::npos) return "register";
    if (t.url.find("/api/rank/setRaktype?") != std::string::npos) return "push";
    // Both pulls go to the same address, so only the body tells them apart: the local one carries
    // a "&country=" field.
    if (t.url.find("/api/rank/getUserRakInfo?") != std::string::npos)
        return t.body.find("&country=") != std::string::npos ? "pull-local" : "pull-global";
    return "other";
}

class RankBoardSystemTest : public RankBoardTest {
protected:
    // The base fixture is set up first, then the transport. The transport has to be in place
    // before a test calls load(), because load() sends the first lookup at once.
    void SetUp() override {
        RankBoardTest::SetUp();
        http = RecordingHttpTransport::install();
    }
    // Lists every transfer since the transport was installed, answered ones included, in sending
    // order. Use pendingKinds() for what still waits for an answer.
    std::vector<std::string> sent() const {
        std::vector<std::string> kinds;
        for (const auto& t : http->transfers()) kinds.push_back(kindOf(t));
        return kinds;
    }
    // The start is clamped to the size, so a "from" beyond the end gives an empty list instead of
    // an iterator past the end. sent() builds a new vector on each call, so it is held in a local
    // to take both iterators from the same one.
    std::vector<std::string> sentSince(size_t from) const {
        const std::vector<std::string> all = sent();
        return std::vector<std::string>(all.begin() + long(std::min(from, all.size())), all.end());
    }
    std::vector<std::string> pendingKinds() const {
        std::vector<std::string> kinds;
        for (size_t i = 0; i < http->pendingCount(); ++i) kinds.push_back(kindOf(http->pending(i)));
        return kinds;
    }
    // Answers the first pending transfer of that kind, and runs a frame to deliver it.
    void answer(const std::string& kind, long status, const std::string& body) {
        // With several of a kind pending, the one at the lowest index is answered: of two lookups,
        // the earlier. The loop returns straight after the reply, since answering changes the list
        // it walks.
        for (size_t i = 0; i < http->pendingCount(); ++i) {
            if (kindOf(http->pending(i)) == kind) {
                http->reply(i, status, body);
                // The reply is only queued until a frame runs. The system's callbacks run in this
                // step, and whatever they send is pending when answer() returns.
                harness.step();
                return;
            }
        }
        // A non-fatal failure: the test goes on, so later expectations may fail as a consequence
        // of this one.
        ADD_FAILURE() << "no pending " << kind;
    }
    // Load, the lookup answered with US, the registration accepted.
    void registered() {
        // The order is forced by the system: load() sends the lookup, and the registration goes
        // out only from the lookup's answer. Afterwards a lookup has been answered, so the pulls
        // that follow are not preceded by another one.
        rank()->load();
        answer("lookup", 200, R"({"countryCode":"US"})");
        answer("register", 200, kAccepted);
        // A failing ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(rank()->hasRegist());
        ASSERT_EQ(http->pendingCount(), 0u);
    }
    // Ends every pending transfer as failed, and runs a frame.
    void drain() {
        while (http->pendingCount() > 0) http->fail(0, "gone");
        // The loop is over by now, so a request sent by a callback during this frame stays
        // pending.
        harness.step();
    }
    // Counts log lines, not occurrences: a line holding the text twice counts once.
    size_t logged(const std::string& text) const {
        size_t n = 0;
        for (const auto& line : log.lines()) n += line.find(text) != std::string::npos;
        return n;
    }

    // Null until SetUp. The fixture borrows the transport and does not delete it.
    RecordingHttpTransport* http = nullptr;
};

using Kinds = std::vector<std::string>;

TEST_F(RankBoardSystemTest, StartUpReadsTheFlagAndTheIdAndSendsOneLookup) {
    // The flag and the name list are put in place before load(), which is what picks them up.
    kx::SingletonT<uiData>::getInstance()->isFirstPopNickName = true;
    assets.add("name.txt", "Ann;Bo");
    // A client-wide timeout that differs from the lookup's, so that the 5 seconds expected below
    // can only come from the request itself.
    engine::HttpClient::getInstance()->setTimeoutForConnect(30);
    rank()->load();
    EXPECT_TRUE(rank()->getFirstPopNickName());
    EXPECT_EQ(rank()->getUid(), "u-1");
    EXPECT_EQ(rank()->getDefaultNames(), (std::vector<std::string>{"Ann", "Bo"}));
    // "WW" is the country held until a lookup answers with a usable code.
    EXPECT_EQ(rank()->getCountryCode(), "WW");
    ASSERT_EQ(http->transfers().size(), 1u);
    const engine::HttpTransfer& lookup = http->transfers()[0];
    EXPECT_EQ(lookup.type, engine::HttpRequest::Type::GET);
    EXPECT_EQ(lookup.url, "https://geo.test/json/");
    EXPECT_EQ(lookup.tag, "getCountryCode");
    EXPECT_EQ(lookup.connectTimeoutSeconds, 5);
    EXPECT_TRUE(lookup.body.empty());
    EXPECT_TRUE(lookup.headers.empty());
}

TEST_F(RankBoardSystemTest, TheFirstUpdateBeforeAnyLookupAnsweredGoesOutInThisOrder) {
    rank()->load();
    rank()->updateUserInfo();
    // The first lookup comes from load(), the second from updateUserInfo(), which asks again
    // because none was answered. The registration does not wait for either and therefore carries
    // "WW".
    EXPECT_EQ(sent(), (Kinds{"lookup", "lookup", "register"}));
    EXPECT_NE(http->transfers()[2].body.find(R"("countryCode":"WW")"), std::string::npos);

    // The accepted registration runs the next step from its callback: the best of 1234 differs
    // from the last pushed 0, so a push goes out.
    answer("register", 200, kAccepted);
    EXPECT_TRUE(rank()->hasRegist());
    EXPECT_EQ(sent(), (Kinds{"lookup", "lookup", "register", "push"}));
    EXPECT_EQ(rank()->getLastPushScore(), 0) << "not before the push's answer";

    // Still no lookup answered: each pull is preceded by another one.
    answer("push", 200, kAccepted);
    EXPECT_EQ(rank()->getLastPushScore(), 1234);
    EXPECT_EQ(sent(), (Kinds{"lookup", "lookup", "register", "push", "lookup", "pull-global", "lookup", "pull-local"}));
}

TEST_F(RankBoardSystemTest, ALookupAnsweredBeforeTheRegistrationReplyHasItsRegistrationRefused) {
    rank()->load();
    rank()->updateUserInfo();
    // An answered lookup tries to register the player. The registration from updateUserInfo() is
    // still in flight, so this attempt is refused, which shows as a log line and no new transfer.
    answer("lookup", 200, R"({"countryCode":"DE"})");
    EXPECT_TRUE(log.contains("getCountryCode CountryCode Success :  DE"));
    EXPECT_EQ(rank()->getCountryCode(), "DE");
    EXPECT_EQ(kx::SingletonT<uiData>::getInstance()->countryCode, "DE");
    EXPECT_TRUE(rank()->hasCountryCode());
    EXPECT_TRUE(log.contains("----------RankBoardSystem : -------------------------_isRegist = true"));
    EXPECT_EQ(sent(), (Kinds{"lookup", "lookup", "register"}));

    // The second lookup is handled by itself too.
    answer("lookup", 200, R"({"countryCode":"FR"})");
    // A later answer replaces the earlier country, DE by FR, and its own registration attempt is
    // refused as well, hence two log lines.
    EXPECT_EQ(rank()->getCountryCode(), "FR");
    EXPECT_EQ(logged("_isRegist = true"), 2u);

    // The registration carried WW; the push that follows carries the country now known.
    answer("register", 200, kAccepted);
    EXPECT_EQ(sent(), (Kinds{"lookup", "lookup", "register", "push"}));
    // Index 3 is the push, after two lookups and the registration. The profile is built when the
    // request is sent, so it has FR although the registration had WW.
    EXPECT_NE(http->transfers()[3].body.find(R"("countryCode":"FR")"), std::string::npos);
    answer("push", 200, kAccepted);
    // Now that a lookup was answered, the pulls go out without one in front, unlike in the test
    // above.
    EXPECT_EQ(sent(), (Kinds{"lookup", "lookup", "register", "push", "pull-global", "pull-local"}));
    EXPECT_NE(http->transfers()[5].body.find("&country=FR"), std::string::npos);
}

// Separates two outcomes: whether a lookup counts as answered, and whether its country is taken. A
// 2xx reply that parses, or is empty, ends the lookups even when it holds no usable code; then
// "WW" stays. A reply that does not parse, an error status or a failed transfer leaves the lookup
// open. The codes turned down show the rule: exactly two capital letters, so "us", "USA" and "U&"
// are refused, and so is the three-character text with a zero inside.
TEST_F(RankBoardSystemTest, LookupAnswers) {
    struct Case {
        const char* what;
        long status;  // 0: the transfer failed; -1: no response at all
        std::string body;
        const char* country;
        bool answered;  // ends the lookups and registers
        std::string logLine;  // "" when none is asked for
    } cases[] = {
        {"a code", 200, R"({"status":"success","countryCode":"US"})", "US", true,
         "getCountryCode CountryCode Success :  US"},
        {"no code", 200, R"({"status":"fail","message":"reserved range"})", "WW", true, ""},
        {"lower case", 200, R"({"countryCode":"us"})", "WW", true, ""},
        {"three letters", 200, R"({"countryCode":"USA"})", "WW", true, ""},
        {"an ampersand", 200, R"({"countryCode":"U&"})", "WW", true, ""},
        {"a zero inside", 200, std::string("{\"countryCode\":\"U\\u0000S\"}"), "WW", true, ""},
        {"not a text", 200, R"({"countryCode":42})", "WW", true, ""},
        {"an array", 200, R"(["US"])", "WW", true, ""},
        {"an empty body", 200, "", "WW", true, ""},
        {"garbage", 200, "<html>", "WW", false, "getCountryCode GetParseError 3"},
        {"deep nesting", 200, std::string(300000, '['), "WW", false, "getCountryCode GetParseError"},
        {"server error", 500, R"({"countryCode":"US"})", "WW", false, "getCountryCode failed : HTTP status 500"},
        {"transfer failed", 0, "", "WW", false, "getCountryCode failed : Could not resolve host"},
        {"no response", -1, "", "WW", false, "getCountryCode failed ,no Response"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new instance starts with no lookup answered. The country in uiData lives outside that
        // instance, so it is reset by hand, or the previous case's "US" would remain.
        RankBoardSystem::destroyInstance();
        kx::SingletonT<uiData>::getInstance()->countryCode = "WW";
        log.clear();
        rank()->load();
        // Taken after load(), so transfers()[before] is the first request following the start-up
        // lookup.
        const size_t before = http->transfers().size();
        ASSERT_EQ(http->pendingCount(), 1u);
        if (c.status > 0)
            http->reply(0, c.status, c.body);
        else if (c.status == 0)
            http->fail(0, "Could not resolve host");
        else
            http->dropResponse(0);
        harness.step();
        EXPECT_EQ(rank()->getCountryCode(), c.country);
        EXPECT_EQ(rank()->hasCountryCode(), c.answered);
        EXPECT_EQ(kx::SingletonT<uiData>::getInstance()->countryCode, c.country);
        // The success line is expected only where a country was really taken; an answered lookup
        // without a usable code must not claim one.
        EXPECT_EQ(log.contains("Success"), c.logLine.find("Success") != std::string::npos);
        if (!c.logLine.empty()) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
        // An answered lookup registers the player; an unanswered one leaves the next lookup to an entry point.
        EXPECT_EQ(pendingKinds(), c.answered ? Kinds{"register"} : Kinds{});
        rank()->pullGlobalInfo();
        // In the first case "before" is 1: index 1 is the registration and index 2 the pull. When
        // the lookup went unanswered nothing was registered, and pullGlobalInfo() puts a new
        // lookup at "before" itself.
        EXPECT_EQ(kindOf(http->transfers()[before + (c.answered ? 1 : 0)]), c.answered ? "pull-global" : "lookup");
        drain();
    }
}

TEST_F(RankBoardSystemTest, ARegisteredPlayerWithAnUnchangedBestIsOnlyPulled) {
    registered();
    rank()->updateUserInfo();
    // This answer records 1234 as the last pushed best, and its callback sends both pulls. They
    // are answered too, so that nothing is in flight when the second update runs.
    answer("push", 200, kAccepted);
    answer("pull-global", 200, R"({"status":1,"msg":"","data":[]})");
    answer("pull-local", 200, R"({"status":1,"msg":"","data":[]})");
    const size_t before = http->transfers().size();
    rank()->updateUserInfo();
    // The best is still 1234, equal to the recorded one, so the push is skipped and the pulls go
    // out directly.
    EXPECT_EQ(sentSince(before), (Kinds{"pull-global", "pull-local"}));
}

TEST_F(RankBoardSystemTest, APushRefusedWhileOneIsInFlightIsNotRecorded) {
    registered();
    rank()->updateUserInfo();
    // The first push is unanswered, so the recorded best is still 0 and this update tries to push
    // again. That push is refused, since one is in flight.
    rank()->updateUserInfo();
    // The refusal ran the push callback at once: no best recorded, both pulls out.
    EXPECT_EQ(rank()->getLastPushScore(), 0);
    EXPECT_EQ(pendingKinds(), (Kinds{"push", "pull-global", "pull-local"}));

    // The push in flight records its own best; its pulls find theirs in flight.
    answer("push", 200, kAccepted);
    // The accepted push records 1234, then asks for both pulls. Those sent after the refusal are
    // still pending, so the new ones are refused and logged and there remains one of each.
    EXPECT_EQ(rank()->getLastPushScore(), 1234);
    EXPECT_TRUE(log.contains("----------RankBoardSystem : -------------------------_isGlobalPull = true"));
    EXPECT_TRUE(log.contains("----------RankBoardSystem : -------------------------_isLocalPull = true"));
    EXPECT_EQ(pendingKinds(), (Kinds{"pull-global", "pull-local"}));
}

TEST_F(RankBoardSystemTest, AnAcceptedPushRecordsTheBestItCarried) {
    registered();
    rank()->updateUserInfo();
    ASSERT_NE(http->pending(0).body.find("&score=1234&"), std::string::npos);
    setBest(2000);  // a better game ended while the push was under way
    answer("push", 200, kAccepted);
    // The value recorded is the one sent, not the best at the time of the answer. Recording 2000
    // here would make the next update see no difference, and the better score would not reach the
    // server.
    EXPECT_EQ(rank()->getLastPushScore(), 1234);
    answer("pull-global", 200, R"({"status":1,"msg":"","data":[]})");
    answer("pull-local", 200, R"({"status":1,"msg":"","data":[]})");
    rank()->updateUserInfo();
    // 2000 differs from the recorded 1234, so a second push is due; the pulls wait for its answer.
    ASSERT_EQ(pendingKinds(), (Kinds{"push"}));
    EXPECT_NE(http->pending(0).body.find("&score=2000&"), std::string::npos);
}

TEST_F(RankBoardSystemTest, APushThatWasNotAcceptedIsSentAgainAtTheNextUpdate) {
    struct Case {
        const char* what;
        long status;  // 0: the transfer failed; -1: no response
        const char* body;
    } cases[] = {
        {"refused", 200, R"({"status":0,"msg":"no"})"},
        {"garbage", 200, "garbage"},
        {"server error", 500, kAccepted},
        {"transfer failed", 0, ""},
        {"no response", -1, ""},
    };
    // Done once for all cases. They share one instance on purpose: each failed push leaves the
    // recorded best at 0, which is why the next case's update pushes again.
    registered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rank()->updateUserInfo();
        ASSERT_EQ(pendingKinds(), (Kinds{"push"}));
        if (c.status > 0)
            http->reply(0, c.status, c.body);
        else if (c.status == 0)
            http->fail(0, "Connection refused");
        else
            http->dropResponse(0);
        harness.step();
        EXPECT_EQ(rank()->getLastPushScore(), 0);
        EXPECT_EQ(pendingKinds(), (Kinds{"pull-global", "pull-local"})) << "the pulls follow all the same";
        // Both pulls are answered so that the next case begins with nothing pending and no command
        // in flight.
        answer("pull-global", 200, R"({"status":1,"msg":"","data":[]})");
        answer("pull-local", 200, R"({"status":1,"msg":"","data":[]})");
    }
    rank()->updateUserInfo();
    answer("push", 200, kAccepted);
    EXPECT_EQ(rank()->getLastPushScore(), 1234);
}

TEST_F(RankBoardSystemTest, WhatASenderCallbackIsHanded) {
    // The text handed over depends on how the transfer ended: the reply's body when the status is
    // 2xx, accepted or not; the error text for another status or a failed transfer; and an empty
    // text when there was no response.
    struct Case {
        const char* what;
        long status;  // 0: the transfer failed; -1: no response
        const char* body;
        bool ok;
        const char* text;
    } cases[] = {
        {"accepted", 200, kAccepted, true, kAccepted},
        {"not accepted", 201, R"({"status":2})", false, R"({"status":2})"},
        {"status outside 2xx", 503, kAccepted, false, "HTTP status 503"},
        {"transfer failed", 0, "", false, "Connection refused"},
        {"no response", -1, "", false, ""},
    };
    rank()->load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        // Starts as the opposite of the expected value, so a callback that did not run cannot pass
        // by luck.
        bool ok = !c.ok;
        std::string text = "unset";
        rank()->pullRankBoardGlobalData([&](bool o, const std::string& t) {
            ++calls;
            ok = o;
            text = t;
            // The command still counts as in flight while its callback runs; the check after the
            // frame shows it cleared.
            EXPECT_TRUE(rank()->isInFlight(RequestCommand::PullGlobal)) << "cleared after the callback";
        });
        // The start-up lookup stays pending through this test at index 0, so the pull just sent is
        // the last in the list, at index 1.
        const size_t at = pendingKinds().size() - 1;
        if (c.status > 0)
            http->reply(at, c.status, c.body);
        else if (c.status == 0)
            http->fail(at, "Connection refused");
        else
            http->dropResponse(at);
        harness.step();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(text, c.text);
        EXPECT_FALSE(rank()->isInFlight(RequestCommand::PullGlobal));
    }
    // The callback that stores the board logs what was not accepted.
    log.clear();
    rank()->pullRankBoardData(false);
    http->dropResponse(http->pendingCount() - 1);
    harness.step();
    // Without a response the text is empty, so the logged line is the bare prefix.
    EXPECT_TRUE(log.contains("----------RankBoardSystem : "));
}

TEST_F(RankBoardSystemTest, ASecondRequestOfACommandInFlightIsRefusedAtOnce) {
    struct Case {
        RequestCommand command;
        const char* refusal;
    } cases[] = {
        {RequestCommand::RegisterUser, "-------------------------_isRegist = true"},
        {RequestCommand::PullGlobal, "-------------------------_isGlobalPull = true"},
        {RequestCommand::PullLocal, "-------------------------_isLocalPull = true"},
        {RequestCommand::PushScore, "-------------------------_isPush = true"},
    };
    rank()->load();
    // Maps each command to its sender so that one loop can check the same refusal for all four.
    auto sender = [](RequestCommand command, const RankBoardSystem::Callback& cb) {
        switch (command) {
            case RequestCommand::RegisterUser: return rank()->registerUserInfo(cb);
            case RequestCommand::PullGlobal: return rank()->pullRankBoardGlobalData(cb);
            case RequestCommand::PullLocal: return rank()->pullRankBoardLocalData(cb);
            case RequestCommand::PushScore: return rank()->pushRankBoardData(cb);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Checks the table itself: each expected text starts with 25 dashes, so a miscounted
        // literal is told apart from a wrong refusal.
        EXPECT_EQ(std::string(c.refusal).substr(0, 25), std::string(25, '-'));
        // Puts the command in flight; a sender accepts a null callback. Nothing is answered in
        // this test, so it stays in flight for the calls below.
        sender(c.command, nullptr);
        const size_t sentBefore = http->transfers().size();
        std::vector<std::pair<bool, std::string>> got;
        sender(c.command, [&](bool ok, const std::string& text) { got.emplace_back(ok, text); });
        // No frame has run since the call, so the refusal came from inside the sender. It must be
        // an ASSERT, as the next lines read got[0].
        ASSERT_EQ(got.size(), 1u) << "called inside the sender";
        EXPECT_FALSE(got[0].first);
        EXPECT_EQ(got[0].second, c.refusal);
        EXPECT_EQ(http->transfers().size(), sentBefore);
        sender(c.command, nullptr);  // a refusal without a callback does nothing
        EXPECT_EQ(http->transfers().size(), sentBefore);
    }
}

TEST_F(RankBoardSystemTest, ACallbackAskingForItsCommandAgainIsRefused) {
    rank()->load();
    std::string again;
    rank()->registerUserInfo([&](bool, const std::string&) {
        // Runs inside the outer callback, before the command is cleared, so it meets its own
        // command in flight. The refusal calls the inner callback at once, without another
        // transfer.
        rank()->registerUserInfo([&](bool, const std::string& text) { again = text; });
    });
    answer("register", 200, kAccepted);
    EXPECT_EQ(again, "-------------------------_isRegist = true");
    EXPECT_FALSE(rank()->isInFlight(RequestCommand::RegisterUser));
    // Only the start-up lookup is left: the nested request sent nothing.
    EXPECT_EQ(pendingKinds(), (Kinds{"lookup"}));
}

TEST_F(RankBoardSystemTest, ABoardArrivingIsAnnouncedOnTheNextTurnOfTheEngineThread) {
    auto* scene = harness.runScene();
    auto* screen = kx::UIBase::create();
    scene->addChild(screen);
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    int global = 0, local = 0;
    // The system announces a board by these names, and the screen that registered under a name is
    // refreshed. The functions here only count the calls.
    ui->registerUIRefreshFunctionWithName(RankBoardSystem::kGlobalListRefresh, screen, [&] { ++global; });
    ui->registerUIRefreshFunctionWithName(RankBoardSystem::kLocalListRefresh, screen, [&] { ++local; });
    EXPECT_STREQ(RankBoardSystem::kGlobalListRefresh, "UIFormRankBoardGlobalInitList");
    EXPECT_STREQ(RankBoardSystem::kLocalListRefresh, "UIFormRankBoardLocalInitList");
    rank()->load();

    // Only the player's own entry: nothing to show.
    rank()->pullRankBoardData(false);
    answer("pull-global", 200, R"({"status":1,"msg":"","data":[{"r":-1,"u":"u-1"}]})");
    // An announcement would come one frame after the reply was delivered, so this extra frame is
    // needed before a count of 0 means anything.
    harness.step();
    EXPECT_EQ(global, 0);

    // The first element is the player's own entry, the rest is the board, so this reply leaves one
    // entry to show.
    const char* board = R"({"status":1,"msg":"","data":[{"r":-1,"u":"u-1"},{"r":1,"u":"a","s":9}]})";
    rank()->pullRankBoardData(false);
    answer("pull-global", 200, board);
    // answer() has run the frame that stored the board, but the announcement waits for the next
    // one. It is that second frame which raises the count to 1.
    EXPECT_EQ(global, 0) << "deferred";
    harness.step();
    EXPECT_EQ(global, 1);
    ASSERT_EQ(rank()->getAllUserInfo().size(), 1u);
    EXPECT_EQ(rank()->getAllUserInfo()[0].uid, "a");

    rank()->pullRankBoardData(true);
    answer("pull-local", 200, board);
    harness.step();
    EXPECT_EQ(local, 1);
    // The local board's arrival refreshes only the local list.
    EXPECT_EQ(global, 1);
    EXPECT_EQ(rank()->getCountryUserInfo().size(), 1u);

    // A failed pull keeps the board.
    rank()->pullRankBoardData(false);
    // The body is a valid board, so only the 500 status can be what keeps it from being read.
    answer("pull-global", 500, board);
    EXPECT_EQ(rank()->getAllUserInfo().size(), 1u);
    // The refresh functions hold references to this test's counters, so they are removed before
    // those go out of scope.
    ui->removeUIRefreshByNameFunction(screen);
}

// pullGlobalInfo() and pullLocalInfo() ask for the country first while no lookup was answered;
// pullRankBoardData() sends just its pull in either state.
TEST_F(RankBoardSystemTest, PullEntryPointsLookTheCountryUpOnlyWhileNoLookupWasAnswered) {
    struct Case {
        const char* what;
        std::function<void()> call;
        Kinds before, after;  // sent while no lookup was answered, and after one was
    } cases[] = {
        {"global info", [] { rank()->pullGlobalInfo(); }, {"lookup", "pull-global"}, {"pull-global"}},
        {"local info", [] { rank()->pullLocalInfo(); }, {"lookup", "pull-local"}, {"pull-local"}},
        {"global board", [] { rank()->pullRankBoardData(false); }, {"pull-global"}, {"pull-global"}},
        {"local board", [] { rank()->pullRankBoardData(true); }, {"pull-local"}, {"pull-local"}},
    };
    SDKConfig::uuid = "";  // nobody to register once a lookup answers
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RankBoardSystem::destroyInstance();
        rank()->load();
        // Read after load(), which keeps the start-up lookup out of the comparison.
        size_t from = http->transfers().size();
        c.call();
        EXPECT_EQ(sentSince(from), c.before);
        // "{}" brings no country but still counts as an answer, and that is what stops further
        // lookups.
        answer("lookup", 200, "{}");
        // The pull of the first call has to end here, or the second call would be refused as
        // already in flight.
        drain();
        ASSERT_TRUE(rank()->hasCountryCode());
        from = http->transfers().size();
        c.call();
        EXPECT_EQ(sentSince(from), c.after);
        drain();
    }
}

TEST_F(RankBoardSystemTest, WithoutAUserIdThePlayerIsNeitherRegisteredNorPushed) {
    SDKConfig::uuid = "";
    rank()->load();
    answer("lookup", 200, R"({"countryCode":"US"})");
    EXPECT_EQ(pendingKinds(), Kinds{}) << "no registration";
    rank()->updateUserInfo();
    rank()->updateUserInfo();
    bool called = false;
    rank()->pushRankBoardData([&](bool, const std::string&) { called = true; });
    rank()->registerUserInfo([&](bool, const std::string&) { called = true; });
    // Without a user id the senders return without calling back, unlike the refusal of a command
    // in flight, which does call back.
    EXPECT_FALSE(called);
    EXPECT_EQ(pendingKinds(), Kinds{});
    EXPECT_EQ(logged("no user id"), 1u) << "said once per run";

    // The leaderboard screen's pull still goes out; no entry is the player's own.
    rank()->pullGlobalInfo();
    ASSERT_EQ(pendingKinds(), (Kinds{"pull-global"}));
    // rfind with position 0 is a prefix test: the body begins with an empty "uid" field.
    EXPECT_EQ(http->pending(0).body.rfind("uid=&tag=Rank&", 0), 0u);
    answer("pull-global", 200, R"({"status":1,"msg":"","data":[{"r":-1},{"r":1,"s":5},{"r":2,"u":"x","s":4}]})");
    // The first of the three entries is taken as the player's own, leaving two. The first of those
    // has no "u", so its id is empty like the player's, and isSelf() must still say no.
    ASSERT_EQ(rank()->getAllUserInfo().size(), 2u);
    EXPECT_FALSE(rank()->isSelf(rank()->getAllUserInfo()[0].uid));
    EXPECT_FALSE(rank()->isSelf(""));
}

TEST_F(RankBoardSystemTest, IsSelfComparesTheWholeId) {
    rank()->load();
    const struct {
        const char* uid;
        bool self;
    } cases[] = {{"u-1", true}, {"u-1 ", false}, {"U-1", false}, {"u-", false}, {"", false}};
    // The comparison is exact: case, a trailing space and a missing last character all count, and
    // an empty id is not the player.
    for (const auto& c : cases) EXPECT_EQ(rank()->isSelf(c.uid), c.self) << c.uid;
    EXPECT_TRUE(rank()->rankBoardOpen());
}

TEST_F(RankBoardSystemTest, HasNetworkNeedsTheJavaSideAndAnAnsweredLookup) {
    engine::InProcessJava java;
    java.install();
    const char* const sdk = "com/android/client/Vanta";
    rank()->load();
    EXPECT_FALSE(rank()->hasNetwork()) << "no Java method";
    java.defineStatic(sdk, "isNetworkConnected", "()Z", [](const engine::JavaCall&) { return engine::JavaValue(true); });
    EXPECT_FALSE(rank()->hasNetwork()) << "no lookup answered";
    // One lookup comes from load() and one from each hasNetwork() call, including the first, where
    // the Java method was not defined.
    EXPECT_EQ(pendingKinds(), (Kinds{"lookup", "lookup", "lookup"})) << "each asks again";
    // The answer also sends a registration, so drain() is needed to leave nothing pending.
    answer("lookup", 200, "{}");
    drain();
    const size_t sentBefore = http->transfers().size();
    EXPECT_TRUE(rank()->hasNetwork());
    // With a lookup answered, hasNetwork() sends nothing more and its result follows the Java
    // method.
    EXPECT_EQ(http->transfers().size(), sentBefore);
    java.defineStatic(sdk, "isNetworkConnected", "()Z", [](const engine::JavaCall&) { return engine::JavaValue(false); });
    EXPECT_FALSE(rank()->hasNetwork());
}

TEST_F(RankBoardSystemTest, TheNicknameFlagIsSetInTheUserDataWithoutSaving) {
    rank()->setFirstPopNickName(true);
    EXPECT_TRUE(rank()->getFirstPopNickName());
    EXPECT_TRUE(kx::SingletonT<uiData>::getInstance()->isFirstPopNickName);
    // The fallback passed is false, so this holds both for a missing key and for a stored false; a
    // saved true would fail it.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("IsFirstPopNickName", false));
    rank()->setFirstPopNickName(false);
    EXPECT_FALSE(kx::SingletonT<uiData>::getInstance()->isFirstPopNickName);
}

TEST_F(RankBoardSystemTest, DefaultNamesComeFromNameTxt) {
    const struct {
        const char* what;
        const char* text;  // null: no such asset
        std::vector<std::string> names;
    } cases[] = {
        {"empty pieces dropped", "a;;b;", {"a", "b"}},
        {"empty", "", {}},
        {"missing", nullptr, {}},
        {"one name", "x", {"x"}},
    };
    for (const auto& c : cases) {
        if (c.text)
            assets.add("name.txt", c.text);
        else
            assets.remove("name.txt");
        // Each call replaces the list instead of adding to it: after {"a", "b"} the empty text
        // gives an empty list, and so does a missing asset.
        rank()->initDefaultNameList();
        EXPECT_EQ(rank()->getDefaultNames(), c.names) << c.what;
    }
    assets.remove("name.txt");
    rank()->initDefaultNameList();
    EXPECT_EQ(rank()->randomFormDefaultName(), "") << "no names";

    assets.add("name.txt", "Ann;Bo;Cy");
    rank()->initDefaultNameList();
    // A fixed seed makes the picks repeat from run to run, so the bound on the counts below cannot
    // fail at random.
    engine::RandomHelper::seed(46);
    std::map<std::string, int> picked;
    for (int i = 0; i < 3000; ++i) ++picked[rank()->randomFormDefaultName()];
    ASSERT_EQ(picked.size(), 3u);
    for (const auto& [name, count] : picked) {
        EXPECT_TRUE(name == "Ann" || name == "Bo" || name == "Cy") << name;
        // 3000 picks over three names average 1000 each. The bound of 850 leaves room for chance
        // but catches a name that is clearly disfavoured.
        EXPECT_GT(count, 850) << name;  // about 1000 each
    }
}

}  // namespace
