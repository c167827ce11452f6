// The rank server's wire: exact request addresses and bodies, the board key,
// the reply check, the pull reader and the two records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/SDKConfig.h"
#include "foundation/uiData.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardFixture.h"
#include "orvelCore/core/SingletonT.h"
#include "support/LoopbackRankServer.h"
#include "support/RecordingHttpTransport.h"

namespace {

using online_test::RankBoardTest;
using testsupport::LoopbackRankServer;

// The profile built from the fixture's local data while no lookup was answered, hence "WW". Bodies
// are compared as whole strings, so the order of the members matters.
const std::string kProfile = R"({"score":1234,"countryCode":"WW","nick":"Bob 1","durTime":56})";
// The monthly board's key, which holds only while the clock stands in March 2024.
const std::string kMonth = R"({"month":"202403"})";

// One expected request. Cases that check bodies alone leave the address empty and do not compare
// it.
struct Wire {
    RequestCommand command;
    const char* url;
    std::string body;
};

// The field names of a body as the server reads it.
std::vector<std::string> fieldNames(const std::string& body) {
    // Splits with the test server's own splitter rather than the client's code. Names are kept in
    // order and repeated ones stay, so a field smuggled in by a value would show.
    std::vector<std::string> names;
    for (const auto& [name, value] : LoopbackRankServer::splitBody(body)) names.push_back(name);
    return names;
}

class RankProtocolTest : public RankBoardTest {
protected:
    void SetUp() override {
        RankBoardTest::SetUp();
        // It must be installed before load(), which sends that lookup. Left unanswered, it keeps
        // the country at "WW" and triggers no registration that could disturb the expected texts.
        testsupport::RecordingHttpTransport::install();  // the start-up lookup stays unanswered
        rank()->load();
    }
};

TEST_F(RankProtocolTest, RequestAddressesAndBodiesOfTheFourCommands) {
    // The local pull is the global one plus a trailing "country" field. The last row casts a
    // number outside the four commands: it gets the bare server address with the application id,
    // and an empty body.
    const Wire cases[] = {
        {RequestCommand::RegisterUser, "https://s/api/rank/setUserInfo?appid=7",
         "uinfo=" + kProfile + "&uid=u-1&tag=Rank&type=" + kMonth},
        {RequestCommand::PullGlobal, "https://s/api/rank/getUserRakInfo?appid=7",
         "uid=u-1&tag=Rank&type=" + kMonth + "&start=0&end=99"},
        {RequestCommand::PullLocal, "https://s/api/rank/getUserRakInfo?appid=7",
         "uid=u-1&tag=Rank&type=" + kMonth + "&start=0&end=99&country=WW"},
        {RequestCommand::PushScore, "https://s/api/rank/setRaktype?appid=7",
         "uid=u-1&tag=Rank&score=1234&uinfo=" + kProfile + "&type=" + kMonth},
        {static_cast<RequestCommand>(7), "https://s?appid=7", ""},
    };
    for (const Wire& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        EXPECT_EQ(rank()->getUrl(c.command), c.url);
        EXPECT_EQ(rank()->getMessage(c.command), c.body);
    }
}

// A "&" inside a value would add or cut a field at the server, which splits
// at every "&" and decodes nothing; it goes out as "%26" and every other
// byte stays as it is.
TEST_F(RankProtocolTest, AnAmpersandInsideAValueIsSentAsPercent26) {
    // The user id is picked up by load(), so the instance is rebuilt after the id changes. The
    // nickname is read when a message is built and can be set later.
    RankBoardSystem::destroyInstance();
    SDKConfig::uuid = "u&1";
    rank()->load();
    // Sent as it is, this nickname would end the "uinfo" field early and add a second "uid" with
    // the value x.
    kx::SingletonT<uiData>::getInstance()->nickName = "a&uid=x";
    const std::string profile = R"({"score":1234,"countryCode":"WW","nick":"a%26uid=x","durTime":56})";
    const Wire cases[] = {
        {RequestCommand::RegisterUser, "", "uinfo=" + profile + "&uid=u%261&tag=Rank&type=" + kMonth},
        {RequestCommand::PullGlobal, "", "uid=u%261&tag=Rank&type=" + kMonth + "&start=0&end=99"},
        {RequestCommand::PullLocal, "", "uid=u%261&tag=Rank&type=" + kMonth + "&start=0&end=99&country=WW"},
        {RequestCommand::PushScore, "", "uid=u%261&tag=Rank&score=1234&uinfo=" + profile + "&type=" + kMonth},
    };
    const std::vector<std::vector<std::string>> names = {
        {"uinfo", "uid", "tag", "type"},
        {"uid", "tag", "type", "start", "end"},
        {"uid", "tag", "type", "start", "end", "country"},
        {"uid", "tag", "score", "uinfo", "type"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const std::string body = rank()->getMessage(cases[i].command);
        EXPECT_EQ(body, cases[i].body);
        // Checks the result from the server's side as well: the body must split into exactly the
        // intended fields.
        EXPECT_EQ(fieldNames(body), names[i]);
    }
    // The other bytes a nickname may hold go out unchanged (JSON escapes its quotes).
    kx::SingletonT<uiData>::getInstance()->nickName = "%26 +{}:,\"";
    // A "%26" typed by the player goes out unchanged, because the percent sign is not escaped.
    EXPECT_NE(rank()->getMessage(RequestCommand::RegisterUser).find(R"("nick":"%26 +{}:,\"")"), std::string::npos);
    // Each ampersand is replaced, including neighbours and those at either end, so four characters
    // become ten.
    EXPECT_EQ(RankBoardSystem::fieldValue("&&x&"), "%26%26x%26");
}

TEST_F(RankProtocolTest, TheBoardKeyIsTheLocalYearAndMonth) {
    struct Case {
        int64_t utcSeconds;
        const char* zone;
        const char* key;
    } cases[] = {
        {1735732800, "UTC0", R"({"month":"202501"})"},  // 2025-01-01 12:00
        {1735603200, "UTC0", R"({"month":"202412"})"},  // 2024-12-31 00:00
        {1711927800, "UTC0", R"({"month":"202403"})"},  // 2024-03-31 23:30
        {1711927800, "CST-8", R"({"month":"202404"})"},  // the same moment, already April at UTC+8
    };
    for (const Case& c : cases) {
        // The clock takes microseconds, hence the factor. In the last case 23:30 UTC on 31 March
        // is 07:30 on 1 April locally; in this zone notation "-8" means eight hours ahead of UTC.
        testsupport::FakeClockScope local(c.utcSeconds * 1000000LL, c.zone);
        EXPECT_EQ(rank()->getExData(RankBoardType::Month), c.key) << c.utcSeconds << " " << c.zone;
    }
    // The all-time key is a constant and does not depend on the clock.
    EXPECT_EQ(rank()->getExData(RankBoardType::AllTime), R"({"allrak":"allrak"})");
}

TEST_F(RankProtocolTest, OnlyTheIntegerStatusOneIsAnAcceptance) {
    // A reply can be turned down in two ways. One that parses but lacks an integer 1 is refused
    // silently, even for 1.0, which JSON reads as a floating-point number. One that does not
    // parse, such as the object missing its closing brace or the empty text, is logged as well.
    struct Case {
        const char* reply;
        bool accepted;
        bool logged;
    } cases[] = {
        {R"({"status":1})", true, false},
        {R"({"status":1,"msg":"ok","data":[]})", true, false},
        {R"({"status":0})", false, false},
        {R"({"status":"1"})", false, false},
        {R"({"status":1.5})", false, false},
        {R"({"status":1.0})", false, false},
        {R"({"status":true})", false, false},
        {R"({"msg":"ok"})", false, false},
        {R"([1])", false, false},
        {R"(1)", false, false},
        {"garbage", false, true},
        {R"({"status":1)", false, true},
        {"", false, true},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(rank()->checkResponseData(c.reply), c.accepted) << c.reply;
        // The logged line holds the user id followed by the whole reply; for the empty reply it
        // ends after the colon.
        EXPECT_EQ(log.contains(std::string("userInfo error: u-1:") + c.reply), c.logged) << c.reply;
    }
    // Nesting far deeper than a stack allows is just an unparsable reply.
    EXPECT_FALSE(rank()->checkResponseData(std::string(500000, '[')));
}

// Builds an entry object's text.
std::string entry(const std::string& r, const std::string& u, const std::string& i, const std::string& s) {
    // The arguments are pasted in as raw JSON, so a text value must bring its own quotes. That
    // lets a test put a number where a text is usual, as with 42 for "u".
    return "{\"r\":" + r + ",\"u\":" + u + ",\"i\":" + i + ",\"s\":" + s + "}";
}

std::string reply(const std::vector<std::string>& entries) {
    std::string data;
    // A comma is put before every entry but the first, so an empty list gives an empty array.
    for (const std::string& e : entries) data += (data.empty() ? "" : ",") + e;
    return R"({"status":1,"msg":"","data":[)" + data + "]}";
}

TEST_F(RankProtocolTest, APullReplyGivesTheOwnEntryAndTheBoard) {
    // The first element is the player's own entry by position and does not join the board. Its "i"
    // is a JSON text inside a JSON string, hence the escaped quotes.
    const std::string own =
        entry("5", "\"u-1\"", R"("{\"score\":9,\"countryCode\":\"DE\",\"nick\":\"Me\",\"durTime\":3}")", "9");
    const std::string numeric = entry("1", "42", R"("{\"nick\":\"A\",\"score\":100}")", "100");
    const std::string unparsable = entry("2", "\"b\"", R"("not json")", "90");
    ASSERT_TRUE(rank()->parseUserInfo(reply({own, numeric, unparsable}), false));

    const RankBoardUserInfo& self = rank()->getSelfInfo();
    EXPECT_EQ(self.rank, 5);
    EXPECT_EQ(self.uid, "u-1");
    EXPECT_EQ(self.score, 9);
    EXPECT_EQ(self.info.countryCode, "DE");
    EXPECT_EQ(self.info.nick, "Me");
    EXPECT_EQ(self.info.score, 9);
    EXPECT_EQ(self.info.durTime, 3);

    const auto& board = rank()->getAllUserInfo();
    ASSERT_EQ(board.size(), 2u);
    // A numeric id is turned into its decimal text.
    EXPECT_EQ(board[0].uid, "42");
    EXPECT_EQ(board[0].info.nick, "A");
    EXPECT_EQ(board[0].info.score, 100);
    EXPECT_EQ(board[1].rank, 2);
    EXPECT_EQ(board[1].uid, "b");
    EXPECT_EQ(board[1].score, 90);
    // An entry whose profile does not parse is kept with its rank, id and score; only the profile
    // falls back to its defaults.
    EXPECT_EQ(board[1].info.nick, "");
    EXPECT_EQ(board[1].info.score, 0);
    EXPECT_TRUE(rank()->getCountryUserInfo().empty()) << "a global pull leaves the country board";

    // A first element that is not an object leaves the own entry as it was.
    ASSERT_TRUE(rank()->parseUserInfo(reply({"7", numeric, unparsable}), true));
    EXPECT_EQ(rank()->getSelfInfo().rank, 5);
    EXPECT_EQ(rank()->getCountryUserInfo().size(), 2u);
    EXPECT_EQ(rank()->getAllUserInfo().size(), 2u);
}

TEST_F(RankProtocolTest, RepliesOfTheWrongShapeEmptyTheBoard) {
    // The own entry and two others, used to refill the board with two entries before each case, so
    // that an empty board afterwards is the work of the tested reply.
    const std::string two = reply({entry("-1", "\"u-1\"", "\"\"", "0"), entry("1", "\"a\"", "\"\"", "5"),
                                   entry("2", "\"b\"", "\"\"", "4")});
    // "result" says whether the reply had the right shape, "left" how many entries remain. An
    // empty "data" array is a good reply that also leaves none. In the last case the first {} is
    // the own entry and the [] is skipped, which leaves two of four elements.
    struct Case {
        std::string reply;
        bool result;
        size_t left;
    } cases[] = {
        {R"({"status":1,"data":[{},{}]})", false, 0},           // no "msg"
        {R"({"msg":"","data":[{},{}]})", false, 0},              // no "status"
        {R"({"status":1,"msg":"","data":{"0":{}}})", false, 0},  // "data" not an array
        {R"({"status":1,"msg":""})", false, 0},
        {R"([{"status":1,"msg":"","data":[]}])", false, 0},
        {"garbage", false, 0},
        {R"({"status":1,"msg":"","data":[]})", true, 0},
        {R"({"status":1,"msg":7,"data":[{}]})", true, 0},  // only the own entry
        {R"({"status":0,"msg":"","data":[{},{},[],{}]})", true, 2},  // the reader does not check "status"
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(rank()->parseUserInfo(two, false));
        ASSERT_EQ(rank()->getAllUserInfo().size(), 2u);
        EXPECT_EQ(rank()->parseUserInfo(c.reply, false), c.result) << c.reply;
        EXPECT_EQ(rank()->getAllUserInfo().size(), c.left) << c.reply;
    }
}

TEST_F(RankProtocolTest, ABoardKeepsAHundredEntriesAfterTheOwnOne) {
    std::vector<std::string> entries = {entry("-1", "\"u-1\"", "\"\"", "0")};
    // With the own entry in front this makes 151 elements. The board takes the first hundred after
    // it, p1 to p100, and drops p101 to p150.
    for (int i = 1; i <= 150; ++i) entries.push_back(entry(std::to_string(i), "\"p" + std::to_string(i) + "\"", "\"\"", "1"));
    ASSERT_TRUE(rank()->parseUserInfo(reply(entries), true));
    const auto& board = rank()->getCountryUserInfo();
    ASSERT_EQ(board.size(), RankBoardSystem::kMaxBoardEntries);
    EXPECT_EQ(board.front().uid, "p1");
    EXPECT_EQ(board.back().uid, "p100");
}

TEST_F(RankProtocolTest, EntryMembersOfOtherTypesKeepTheirDefaults) {
    struct Case {
        const char* entry;
        int rank;
        const char* uid;
        const char* nick;
        int score;
    } cases[] = {
        {R"({"r":3,"u":"x","i":"{\"nick\":\"N\"}","s":8})", 3, "x", "N", 8},
        {R"({"u":42})", -1, "42", "", 0},
        {R"({"u":-7})", -1, "-7", "", 0},
        {R"({"u":18446744073709551615})", -1, "18446744073709551615", "", 0},
        {R"({"u":1.5})", -1, "", "", 0},
        {R"({"u":true,"i":{"nick":"N"}})", -1, "", "", 0},  // "i" must be a string
        {R"({"u":null,"i":"null"})", -1, "", "", 0},
        {R"({"i":"[{\"nick\":\"N\"}]"})", -1, "", "", 0},
        {R"({"i":"{\"nick\":7,\"score\":4294967296}"})", -1, "", "", 0},
        {R"({"r":"3","s":2147483648})", -1, "", "", 0},
        {R"({"r":-2147483648,"s":2147483647})", INT32_MIN, "", "", INT32_MAX},
    };
    for (const Case& c : cases) {
        rapidjson::Document d;
        ASSERT_TRUE(rapidjson::Utils::read(std::string(c.entry), d)) << c.entry;
        // A new record for each case, so the expected rank of -1, empty texts and zeros are the
        // defaults of the type and not leftovers.
        RankBoardUserInfo e;
        // Reading an object succeeds even when no member in it was usable.
        EXPECT_TRUE(e.read(d));
        EXPECT_EQ(e.rank, c.rank) << c.entry;
        EXPECT_EQ(e.uid, c.uid) << c.entry;
        EXPECT_EQ(e.info.nick, c.nick) << c.entry;
        EXPECT_EQ(e.score, c.score) << c.entry;
        EXPECT_EQ(e.info.score, 0) << c.entry;
    }
}

TEST_F(RankProtocolTest, RecordsWriteTheirMembersInOrder) {
    RankBoardUserInfo e;
    e.rank = 3;
    e.uid = "x";
    e.score = 99;
    e.info.countryCode = "DE";
    e.info.nick = "N \"q\"";
    e.info.score = 7;
    e.info.durTime = 2;
    // No "s", and the profile as it is (writing refreshes nothing).
    EXPECT_EQ(e.to_string(), R"({"r":3,"u":"x","i":"{\"score\":7,\"countryCode\":\"DE\",\"nick\":\"N \\\"q\\\"\",\"durTime\":2}"})");
    EXPECT_EQ(e.info.nick, "N \"q\"");

    // praseJson refreshes the profile from the local data first.
    UserInfoRemote profile;
    EXPECT_EQ(profile.praseJson(), kProfile);
    // The call also stores the local data in the record itself, so the object has changed once the
    // text is returned.
    EXPECT_EQ(profile.nick, "Bob 1");
}

}  // namespace
