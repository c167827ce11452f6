/*
 * Checks the path of an HTTP request from HttpClient through a transport and back to its callback.
 * Most tests install a recording transport that holds each transfer until the test replies, fails
 * it or drops its response; one test talks to a real server on the loopback address. An answer is
 * queued first, and its callback runs in the next main loop step, so the tests call frame() before
 * they look at a result. Client and director are shared instances, which the fixture clears
 * between tests.
 */
#include "engine/io/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Director.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingHttpTransport.h"

namespace {

using engine::Director;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::RecordingHttpTransport;

// What a response callback saw, copied out so it can be checked after the callback has returned.
// The defaults differ from a real answer, for instance code -1, so fields that were never filled
// stand out. The callback holds a plain pointer to it, so it must live until the last frame that
// could deliver the answer.
struct Seen {
    bool called = false;
    bool nullResponse = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    void* userData = nullptr;
    std::thread::id thread;
};

// Sends a request the way game code does: new, send, release.
void sendRequest(HttpRequest::Type type, const std::string& url, const std::string& body, Seen* seen,
                 const std::string& tag = "") {
    auto* request = new HttpRequest();
    request->setRequestType(type);
    request->setUrl(url);
    // Pointer and size are passed, so a body may contain NUL bytes.
    request->setRequestData(body.data(), body.size());
    request->setTag(tag);
    request->setUserData(seen);
    request->setResponseCallback([seen](HttpClient*, HttpResponse* response) {
        seen->called = true;
        seen->thread = std::this_thread::get_id();
        // A transfer can end without any response object, so this check must come before the first
        // use of the pointer.
        if (!response) {
            seen->nullResponse = true;
            return;
        }
        seen->succeeded = response->isSucceed();
        seen->code = response->getResponseCode();
        seen->body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        seen->error = response->getErrorBuffer();
        seen->tag = response->getHttpRequest()->getTag();
        seen->userData = response->getHttpRequest()->getUserData();
    });
    HttpClient::getInstance()->send(request);
    // Gives up the reference that came with new. The client has to keep its own until the callback
    // has run, because the callback still reads the tag and user data from the request.
    request->release();
}

// Runs one step of the main loop, 1/60 s long, which delivers the answers queued so far on the
// calling thread.
void frame() { Director::getInstance()->mainLoop(1.f / 60.f); }

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    // Destroying the client discards its settings, its transport and any unanswered requests, so
    // the next test starts with the defaults.
    void TearDown() override {
        HttpClient::destroyInstance();
        Director::getInstance()->reset();
    }
};

TEST_F(HttpClientTest, SettingsAndRequestTravelToTheTransport) {
    auto* http = RecordingHttpTransport::install();
    auto* client = HttpClient::getInstance();
    EXPECT_EQ(client->getTimeoutForConnect(), 30);
    EXPECT_EQ(client->getTimeoutForRead(), 30);
    // 1 << 20 is 1048576 bytes, or 1 MiB.
    EXPECT_EQ(client->getMaxResponseSize(), 1u << 20);
    // The limits are set before send(), because each transfer carries the values it was sent with.
    client->setTimeoutForConnect(5);
    client->setTimeoutForRead(12);
    client->setMaxResponseSize(4096);
    client->setSSLVerification("/etc/ssl/certs/ca-certificates.crt");

    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::PUT);
    request->setUrl("https://127.0.0.1/api?x=1");
    // The NUL in the middle shows that the body travels by length; treated as a C string it would
    // shrink to "a".
    request->setRequestData("a\0b", 3);
    request->setHeaders({"X-One: 1"});
    client->send(request);
    request->release();

    ASSERT_EQ(http->pendingCount(), 1u);
    const auto& t = http->pending(0);
    EXPECT_EQ(t.type, HttpRequest::Type::PUT);
    EXPECT_EQ(t.url, "https://127.0.0.1/api?x=1");
    EXPECT_EQ(t.body, std::string("a\0b", 3));
    EXPECT_EQ(t.headers, std::vector<std::string>{"X-One: 1"});
    EXPECT_EQ(t.connectTimeoutSeconds, 5);
    EXPECT_EQ(t.timeoutSeconds, 12);
    EXPECT_EQ(t.maxResponseSize, 4096u);
    EXPECT_EQ(t.caFile, "/etc/ssl/certs/ca-certificates.crt");
}

TEST_F(HttpClientTest, OnlyTwoHundredsSucceed) {
    struct Case {
        const char* name;
        long status;      // 0 = transfer failure, -1 = no response object
        bool succeeded;
    };
    // 199, 200 and 299 sit at the edges of the accepted range. A redirect such as 301 counts as a
    // failure here, just like 404.
    const Case cases[] = {
        {"200", 200, true}, {"201", 201, true}, {"204", 204, true}, {"299", 299, true},
        {"199", 199, false}, {"301", 301, false}, {"404", 404, false}, {"500", 500, false},
        {"failed transfer", 0, false}, {"no response", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new transport for each case makes this case's request number 0 again.
        auto* http = RecordingHttpTransport::install();
        Seen seen;
        sendRequest(HttpRequest::Type::POST, "http://127.0.0.1/x", "body", &seen, "tagged");
        if (c.status > 0) {
            http->reply(0, c.status, "reply");
        } else if (c.status == 0) {
            http->fail(0, "Could not connect");
        } else {
            http->dropResponse(0);
        }
        frame();
        ASSERT_TRUE(seen.called);
        EXPECT_EQ(seen.nullResponse, c.status < 0);
        // Without a response the callback filled in nothing else, so there is nothing more to
        // compare.
        if (c.status < 0) continue;
        EXPECT_EQ(seen.succeeded, c.succeeded);
        EXPECT_EQ(seen.code, c.status);
        EXPECT_EQ(seen.body, c.status > 0 ? "reply" : "");
        // An error text is expected with each unsuccessful response, so a 404 has one too, not
        // just a broken transfer.
        EXPECT_EQ(seen.error.empty(), c.succeeded);
        EXPECT_EQ(seen.tag, "tagged");
        EXPECT_EQ(seen.userData, &seen);
    }
}

TEST_F(HttpClientTest, CallbacksWaitForTheNextFrame) {
    auto* http = RecordingHttpTransport::install();
    Seen first, second;
    sendRequest(HttpRequest::Type::GET, "http://127.0.0.1/1", "", &first);
    sendRequest(HttpRequest::Type::GET, "http://127.0.0.1/2", "", &second);
    // The index follows the sending order, so 1 is the second request.
    http->reply(1, 200, "two");  // answered out of order
    // The answer is there, but it waits in the queue: replying must not run game code in the
    // middle of a frame.
    EXPECT_FALSE(second.called);
    frame();
    EXPECT_TRUE(second.called);
    EXPECT_FALSE(first.called);
    // The first request still counts as pending although a later one is finished.
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 1u);
    http->reply(0, 200, "one");
    frame();
    EXPECT_EQ(first.body, "one");
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, DroppedRequestsNeverCallBack) {
    auto* http = RecordingHttpTransport::install();
    Seen seen;
    sendRequest(HttpRequest::Type::GET, "http://127.0.0.1/1", "", &seen);
    // The order is the point of this test: the answer is already queued when the client is
    // destroyed, so it has to be discarded there and not just in the transport.
    http->reply(0, 200, "late");  // queued for the next frame...
    HttpClient::destroyInstance();  // ...but the client is gone by then
    frame();
    EXPECT_FALSE(seen.called);

    http = RecordingHttpTransport::install();
    // seen can be reused, because the first half has just shown that its called flag is still
    // false.
    sendRequest(HttpRequest::Type::GET, "http://127.0.0.1/2", "", &seen);
    RecordingHttpTransport::install();  // replacing the transport drops what was pending
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
    frame();
    EXPECT_FALSE(seen.called);
}

TEST_F(HttpClientTest, LoopbackRoundTripArrivesOnTheEngineThread) {
    testsupport::LoopbackHttpServer server;
    // The reply contains the request body, so the check on post.body covers both directions of the
    // transfer.
    server.handle("POST", "/rank", [](const testsupport::LoopbackHttpServer::Request& r) {
        return testsupport::LoopbackHttpServer::Reply{200, "{\"status\":1,\"echo\":\"" + r.body + "\"}",
                                                      "application/json"};
    });
    server.handle("GET", "/json/", [](const auto&) {
        return testsupport::LoopbackHttpServer::Reply{200, "{\"countryCode\":\"FR\"}", "application/json"};
    });
    ASSERT_TRUE(server.start());
    HttpClient::getInstance()->setTimeoutForConnect(5);

    Seen post, get;
    sendRequest(HttpRequest::Type::POST, server.url("/rank?appid=7"), "uid=1&tag=Rank", &post);
    sendRequest(HttpRequest::Type::GET, server.url("/json/"), "", &get);
    // No frame has run since sending, so this holds even if the server has already answered.
    EXPECT_FALSE(post.called);
    // The answers arrive in real time, so the loop keeps running frames until both are in. The
    // limit of 10 seconds turns a lost answer into a failed check instead of an endless wait, and
    // steady_clock is not affected by changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(post.called && get.called) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    ASSERT_TRUE(post.called && get.called);
    // The callbacks must run on the thread that drives the main loop, which here is the test's
    // own, and not on a thread of the transport.
    EXPECT_EQ(post.thread, std::this_thread::get_id());
    EXPECT_EQ(get.thread, std::this_thread::get_id());
    EXPECT_TRUE(post.succeeded);
    EXPECT_EQ(post.body, "{\"status\":1,\"echo\":\"uid=1&tag=Rank\"}");
    EXPECT_EQ(get.body, "{\"countryCode\":\"FR\"}");
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    // The two requests may reach the server in either order, so the entry is looked up by path.
    // The path is stored without its query, which is why "/rank" matches.
    auto rank = std::find_if(seen.begin(), seen.end(), [](const auto& r) { return r.path == "/rank"; });
    ASSERT_NE(rank, seen.end());
    EXPECT_EQ(rank->query, "appid=7");
    EXPECT_EQ(rank->body, "uid=1&tag=Rank");
}

// Game code may send from any thread (the app's Java callbacks arrive on
// threads of their own); every request gets its own id and exactly one
// callback, on the engine thread.
TEST_F(HttpClientTest, SixThreadsSendAtOnce) {
    // Removes the existing client so that the threads below race to create it.
    HttpClient::destroyInstance();
    constexpr int kThreads = 6;
    constexpr int kEach = 300;
    // Start gate: each thread adds one and spins until all six have arrived, so their calls really
    // overlap instead of running one after another.
    std::atomic<int> ready{0};
    std::vector<HttpClient*> instances(kThreads, nullptr);
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                ++ready;
                while (ready < kThreads) std::this_thread::yield();
                // Each thread writes its own element, so the vector needs no lock; the joins make
                // the results visible to the test thread.
                instances[t] = HttpClient::getInstance();
            });
        }
        for (auto& th : threads) th.join();
    }
    // If two threads had each created a client, the pointers would differ.
    for (HttpClient* c : instances) EXPECT_EQ(c, instances[0]);

    auto* http = RecordingHttpTransport::install();
    // One counter for each of the 6 * 300 = 1800 requests.
    std::vector<int> calls(kThreads * kEach, 0);
    std::vector<std::thread::id> callbackThreads;
    // The gate has to be closed again before the second group starts, or its threads would pass
    // straight through.
    ready = 0;
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                ++ready;
                while (ready < kThreads) std::this_thread::yield();
                for (int i = 0; i < kEach; ++i) {
                    // Gives each request a number of its own: thread 2, round 5 is 2 * 300 + 5 =
                    // 605. It serves as body and as index into calls.
                    const int n = t * kEach + i;
                    auto* request = new HttpRequest();
                    request->setRequestType(HttpRequest::Type::POST);
                    request->setUrl("http://127.0.0.1/rank");
                    const std::string body = std::to_string(n);
                    request->setRequestData(body.data(), body.size());
                    request->setResponseCallback([&calls, &callbackThreads, n](HttpClient*, HttpResponse* r) {
                        ++calls[n];
                        // This vector has no lock. That works because the callbacks are expected
                        // on the engine thread alone, and the ids collected here are checked for
                        // exactly that.
                        callbackThreads.push_back(std::this_thread::get_id());
                        EXPECT_TRUE(r && r->isSucceed());
                    });
                    // All threads write the same value at the same time as others send, so each
                    // transfer must show 5 whatever the interleaving.
                    HttpClient::getInstance()->setTimeoutForConnect(5);
                    HttpClient::getInstance()->send(request);
                    request->release();
                }
            });
        }
        // The joins come before the counts are read; no thread is sending any more, and nothing
        // has been answered yet.
        for (auto& th : threads) th.join();
    }
    ASSERT_EQ(http->pendingCount(), size_t(kThreads * kEach));
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), size_t(kThreads * kEach));
    // A set keeps one copy of equal values, so a size of 1800 proves that no id was given twice.
    // The set of bodies shows in the same way that no request was lost or mixed up with another.
    std::set<uint64_t> ids;
    std::set<std::string> bodies;
    for (const auto& t : http->transfers()) {
        ids.insert(t.id);
        bodies.insert(t.body);
        EXPECT_EQ(t.connectTimeoutSeconds, 5);
    }
    EXPECT_EQ(ids.size(), size_t(kThreads * kEach));
    EXPECT_EQ(bodies.size(), size_t(kThreads * kEach));
    while (http->pendingCount() > 0) http->reply(http->pendingCount() - 1, 200, "ok");
    // The loop above answered the requests from last to first; this single frame must deliver all
    // 1800 callbacks.
    frame();
    // Counts the entries equal to 1, so both a request without a callback and one with two would
    // lower the total.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 1), kThreads * kEach);
    for (auto id : callbackThreads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

}  // namespace
