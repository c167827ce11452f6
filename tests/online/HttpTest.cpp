// The tagged sender: which responses get through, and what it hands the
// engine client.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/io/HttpClient.h"
#include "engine/io/HttpResponse.h"
#include "online/Http.h"
#include "online/RankBoardFixture.h"
#include "support/RecordingHttpTransport.h"

namespace {

using online_test::RankBoardTest;
using testsupport::RecordingHttpTransport;

// Copies of what one callback call saw, since the tests read them after the step has returned and
// the response may no longer exist. With a null response the other members keep their defaults.
struct Delivery {
    bool nullResponse = false;
    bool succeeded = false;
    std::string body;
    std::string error;
    std::string engineTag;
};

// The recording transport takes the place of the network: a send only adds a pending transfer, the
// test answers it by hand, and the callbacks have run once harness.step() returns.
class HttpTest : public RankBoardTest {
protected:
    void SetUp() override {
        RankBoardTest::SetUp();
        http = RecordingHttpTransport::install();
    }
    // Sends with a callback that records what it is handed.
    void send(const std::string& tag, const std::string& body = "b=1") {
        Http::send("https://s/x", body, tag, [this](engine::HttpClient*, engine::HttpResponse* response) {
            Delivery d;
            d.nullResponse = response == nullptr;
            if (response) {
                d.succeeded = response->isSucceed();
                // Copied by range and not as a C string, so a zero byte would not cut the body
                // short.
                d.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
                d.error = response->getErrorBuffer();
                d.engineTag = response->getHttpRequest()->getTag();
            }
            delivered.push_back(d);
        });
    }
    // The tags form a set, so this is 0 or 1 however many sends used the tag.
    static size_t recorded(const std::string& tag) { return Http::getTags().count(tag); }

    RecordingHttpTransport* http = nullptr;
    std::vector<Delivery> delivered;
};

TEST_F(HttpTest, TwoSendsUnderOneTagLetTheFirstResponseThrough) {
    send("t");
    send("t");
    EXPECT_EQ(recorded("t"), 1u);
    ASSERT_EQ(http->pendingCount(), 2u);
    // The index counts the transfers still pending. The second send is answered first, to show
    // that arrival order decides and not sending order.
    http->reply(1, 200, "second sent, first answered");
    http->reply(0, 200, "first sent, second answered");
    harness.step();
    // The first response found "t" and erased it; the second, handled in the same step, found no
    // tag and was dropped without a callback.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].body, "second sent, first answered");
    EXPECT_EQ(recorded("t"), 0u) << "the delivered response consumed the tag";
}

TEST_F(HttpTest, RemovingTheTagDropsThePendingResponse) {
    send("t");
    // Removing the tag cancels only the delivery. The transfer stays pending and can still be
    // answered on the next line.
    Http::removeTag("t");
    http->reply(0, 200, "late");
    harness.step();
    EXPECT_TRUE(delivered.empty());
    Http::removeTag("never recorded");  // nothing to remove: no effect
    EXPECT_TRUE(Http::getTags().empty());
}

TEST_F(HttpTest, HasTagConsumesTheTag) {
    EXPECT_FALSE(Http::hasTag("t"));
    EXPECT_EQ(recorded("t"), 0u) << "asking records nothing";
    send("t");
    // A hit erases the tag, so the same question asked again gives false.
    EXPECT_TRUE(Http::hasTag("t"));
    EXPECT_FALSE(Http::hasTag("t"));
    // Consumed by the test: the response finds no tag.
    http->reply(0, 200, "ok");
    harness.step();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(HttpTest, AnEmptyTagIsAlwaysDeliveredAndStaysRecorded) {
    send("");
    send("");
    // Index 0 twice: the answered transfer leaves the pending list and the next one moves up.
    http->reply(0, 200, "one");
    http->reply(0, 200, "two");
    harness.step();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].body, "one");
    EXPECT_EQ(delivered[1].body, "two");
    // The two sends share one entry, and neither delivery consumed it, unlike a named tag.
    EXPECT_EQ(recorded(""), 1u);
}

TEST_F(HttpTest, AnEmptyCallbackStillSendsButLeavesTheTag) {
    Http::send("https://s/x", "b=1", "t", Http::Callback());
    ASSERT_EQ(http->transfers().size(), 1u);
    http->reply(0, 200, "ok");
    harness.step();
    // With no callback to run, the response leaves the tag recorded; TearDown removes it.
    EXPECT_EQ(recorded("t"), 1u);
}

TEST_F(HttpTest, SendsAPostOfTheBodyBytesWithoutHeadersOrEngineTagAndAFiveSecondConnectTimeOut) {
    // Set to something other than 5 first, so that the 5 found below can only come from send.
    engine::HttpClient::getInstance()->setTimeoutForConnect(30);
    // The length is given because the text holds a zero byte: without it the string would end
    // after 25 bytes, losing the zero and the "y".
    const std::string body = std::string("uinfo={\"nick\":\"a b\"}&x=%+\0y", 27);
    Http::send("https://s/api?appid=7", body, "pushRankData", [](engine::HttpClient*, engine::HttpResponse*) {});
    ASSERT_EQ(http->transfers().size(), 1u);
    const engine::HttpTransfer& t = http->transfers()[0];
    EXPECT_EQ(t.type, engine::HttpRequest::Type::POST);
    EXPECT_EQ(t.url, "https://s/api?appid=7");
    EXPECT_EQ(t.body, body);
    EXPECT_TRUE(t.headers.empty());
    EXPECT_EQ(t.tag, "");
    EXPECT_EQ(t.connectTimeoutSeconds, Http::kConnectTimeoutSeconds);
    EXPECT_EQ(Http::kConnectTimeoutSeconds, 5);
    // A setting of the shared client: it holds for later requests too.
    EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 5);
}

TEST_F(HttpTest, FailedAndMissingResponsesAreDeliveredLikeAnswers) {
    send("a");
    send("b");
    send("c");
    // Each call settles the transfer then at index 0, so this one is "a", the next "b" and the
    // last "c".
    http->fail(0, "connection refused");
    http->reply(0, 503, "busy");
    http->dropResponse(0);
    harness.step();
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_FALSE(delivered[0].succeeded);
    EXPECT_EQ(delivered[0].error, "connection refused");
    // A 503 counts as failed, yet its body still reaches the callback.
    EXPECT_FALSE(delivered[1].succeeded);
    EXPECT_EQ(delivered[1].body, "busy");
    EXPECT_EQ(delivered[1].engineTag, "") << "the engine request carries no tag";
    EXPECT_TRUE(delivered[2].nullResponse);
}

// Over a real socket: nobody listens on the port, so the transfer fails and
// the callback gets a failed response.
TEST_F(HttpTest, AnUnreachableServerGivesAFailedResponse) {
    engine::HttpClient::destroyInstance();  // the libcurl transport again
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the system picks a free one. getsockname reads it back, and
    // closing the socket leaves the port without a listener.
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/api";

    bool called = false;
    Delivery d;
    Http::send(url, "uid=1", "t", [&](engine::HttpClient*, engine::HttpResponse* response) {
        called = true;
        d.nullResponse = response == nullptr;
        if (response) {
            d.succeeded = response->isSucceed();
            d.error = response->getErrorBuffer();
        }
    });
    // The limit lies well above the 5 second connect time-out, so even a connect that hangs ends
    // as a failed response before the wait gives up.
    ASSERT_TRUE(stepUntil([&] { return called; }, 15.0));
    EXPECT_FALSE(d.nullResponse);
    EXPECT_FALSE(d.succeeded);
    EXPECT_FALSE(d.error.empty());
}

}  // namespace
