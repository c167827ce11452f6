/*
 * Drives CurlHttpTransport against real sockets, mostly loopback servers run by the tests
 * themselves, and checks both what the caller gets back and what the server received. The fixture
 * registers its handlers and starts a plain http server before a test body runs; the https tests
 * build their own servers because they also need a certificate file. Most tests call the blocking
 * perform(), while the last two use start(), whose callbacks arrive on another thread and hand
 * results over through a mutex and condition variable. Timing checks use wide bounds, so they tell
 * which limit ended a transfer rather than measure speed.
 */
#include "engine/io/CurlHttpTransport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

using engine::CurlHttpTransport;
using engine::HttpRequest;
using engine::HttpResult;
using engine::HttpTransfer;
using testsupport::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// Built from the iterator range, so zero bytes inside a body are kept and comparisons cover its
// full length.
std::string text(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

// Relies on a steady clock, so a change of the system time during a test cannot upset the bounds.
double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// A TCP port on 127.0.0.1 that accepts no connection: its listen queue is kept
// full, so new connection attempts get no answer at all.
class UnansweredPort {
public:
    // Binds with port 0, which lets the kernel pick a free port, then reads the chosen number back
    // with getsockname. The same address structure, now holding the real port, is what the fillers
    // connect to.
    UnansweredPort() {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(_listener, 0);
        socklen_t len = sizeof a;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&a), &len);
        _port = ntohs(a.sin_port);
        for (int i = 0; i < 4; ++i) {  // fill the queue
            // Non-blocking, because a connect that finds the queue full would otherwise hang the
            // constructor. The results are ignored: some of the four attempts are expected to stay
            // unfinished.
            int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            _fillers.push_back(c);
        }
        // The connects return before their handshakes are done; the pause gives the kernel time to
        // fill the queue before a test uses the port.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The sockets stay open until here, so the object has to outlive the transfer aimed at its
    // port.
    ~UnansweredPort() {
        for (int c : _fillers) close(c);
        close(_listener);
    }
    int port() const { return _port; }

private:
    int _listener = -1;
    int _port = 0;
    std::vector<int> _fillers;
};

// Googletest builds a new fixture for each test, so servers and their request logs are not shared
// between tests.
class HttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.handle("GET", "/hello", [](const auto&) { return LoopbackHttpServer::Reply{200, "hello"}; });
        for (const char* m : {"GET", "POST", "PUT", "DELETE"}) {
            // Answers with the method and body as the server saw them: a POST of "x" comes back as
            // "POST:x", so one comparison covers both directions.
            server.handle(m, "/echo", [](const LoopbackHttpServer::Request& r) {
                return LoopbackHttpServer::Reply{200, r.method + ":" + r.body, "application/octet-stream"};
            });
        }
        server.handle("GET", "/fail", [](const auto&) { return LoopbackHttpServer::Reply{500, "{\"status\":0}"}; });
        server.handle("GET", "/created", [](const auto&) { return LoopbackHttpServer::Reply{201, "made"}; });
        server.handle("GET", "/missing", [](const auto&) { return LoopbackHttpServer::Reply{404, "no"}; });
        server.handle("GET", "/big", [](const auto&) { return LoopbackHttpServer::Reply{200, std::string(2000, 'x')}; });
        server.handle("GET", "/exact", [](const auto&) { return LoopbackHttpServer::Reply{200, std::string(1000, 'x')}; });
        server.handle("GET", "/silent", [](const auto&) {
            LoopbackHttpServer::Reply r;
            // 20 s is longer than any limit the tests on this path wait for, so the reply cannot
            // arrive first and hide a missing time-out or a slow shutdown.
            r.delayMs = 20000;
            return r;
        });
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // server.
        ASSERT_TRUE(server.start());
    }

    // Builds a request to the fixture's server with limits generous enough for normal replies;
    // tests of a limit lower that one afterwards.
    HttpTransfer transfer(HttpRequest::Type type, const std::string& path, const std::string& body = "") {
        HttpTransfer t;
        t.type = type;
        t.url = server.url(path);
        t.body = body;
        t.connectTimeoutSeconds = 5;
        t.timeoutSeconds = 10;
        return t;
    }

    LoopbackHttpServer server;
};

TEST_F(HttpTransportTest, BodiesAndHeadersTravelByteExact) {
    static const char raw[] = "form=a&b={\"x\":1}\r\n\0\xff\x01 end";
    // The length is given explicitly because the data holds a zero byte: sizeof is 26, less the
    // terminator leaves 25 bytes, whereas a plain C string conversion would stop after 18.
    const std::string binary(raw, sizeof raw - 1);
    struct Case {
        HttpRequest::Type type;
        const char* method;
        std::string body;
    };
    // The empty POST must still go out as a POST and echo "POST:", and the 300000-byte body checks
    // that a large upload arrives whole.
    const Case cases[] = {
        {HttpRequest::Type::GET, "GET", ""},
        {HttpRequest::Type::POST, "POST", binary},
        {HttpRequest::Type::POST, "POST", ""},
        {HttpRequest::Type::POST, "POST", std::string(300000, 'p')},
        {HttpRequest::Type::PUT, "PUT", binary},
        {HttpRequest::Type::DELETE, "DELETE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + std::to_string(c.body.size()));
        HttpTransfer t = transfer(c.type, "/echo", c.body);
        t.headers = {"X-Game: blocks", "Content-Type: application/octet-stream"};
        HttpResult r = CurlHttpTransport::perform(t);
        EXPECT_TRUE(r.transferred) << r.error;
        EXPECT_EQ(r.statusCode, 200);
        EXPECT_EQ(text(r.body), std::string(c.method) + ":" + c.body);
        EXPECT_NE(text(r.headers).find("Content-Length:"), std::string::npos);
        // The echo does not show request headers, so the server's own log is checked too. The
        // assertion on emptiness protects the back() calls below.
        auto seen = server.requests();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().method, c.method);
        EXPECT_EQ(seen.back().body, c.body);
        EXPECT_EQ(seen.back().header("X-Game"), "blocks");
    }
}

TEST_F(HttpTransportTest, RepliesAndFailures) {
    // Here transferred means that a complete HTTP reply came in, not that it was a success: a 500
    // has it true, keeps its body and still sets an error.
    struct Case {
        const char* name;
        std::string url;
        size_t cap;
        bool transferred;
        long status;
        std::string body;
        std::string errorPart;
    };
    const std::string closed = "http://127.0.0.1:1/never";
    // The cap is inclusive: 1000 bytes with a cap of 1000 pass, while 2000 bytes fail and leave
    // the body empty instead of cut at 1000.
    const Case cases[] = {
        {"2xx other than 200", server.url("/created"), 1 << 20, true, 201, "made", ""},
        {"server error keeps its body", server.url("/fail"), 1 << 20, true, 500, "{\"status\":0}", "500"},
        {"unknown path", server.url("/nowhere"), 1 << 20, true, 404, "", "404"},
        {"reply at the cap", server.url("/exact"), 1000, true, 200, std::string(1000, 'x'), ""},
        {"reply over the cap", server.url("/big"), 1000, false, 200, "", "larger than 1000"},
        {"closed port", closed, 1 << 20, false, 0, "", ""},
        {"file scheme", "file:///etc/passwd", 1 << 20, false, 0, "", "scheme"},
        {"ftp scheme", "ftp://127.0.0.1/x", 1 << 20, false, 0, "", "scheme"},
        {"no scheme", "127.0.0.1/hello", 1 << 20, false, 0, "", "scheme"},
        {"line break in URL", server.url("/hello\r\nX-Evil: 1"), 1 << 20, false, 0, "", "malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTransfer t = transfer(HttpRequest::Type::GET, "/");
        t.url = c.url;
        t.maxResponseSize = c.cap;
        HttpResult r = CurlHttpTransport::perform(t);
        EXPECT_EQ(r.transferred, c.transferred);
        // The status is compared just for completed transfers, so the 200 in the row for the reply
        // over the cap is not checked.
        if (c.transferred) {
            EXPECT_EQ(r.statusCode, c.status);
        }
        EXPECT_EQ(text(r.body), c.body);
        if (c.transferred && c.status >= 200 && c.status <= 299) {
            EXPECT_TRUE(r.error.empty()) << r.error;
        } else {
            EXPECT_FALSE(r.error.empty());
        }
        // An empty errorPart is found at position 0 of any string, so rows without an expected
        // text pass here.
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST_F(HttpTransportTest, HeadersWithLineBreaksAreRefusedBeforeSending) {
    // The path and method used below have a handler, so a request that slipped through would reach
    // the server and raise this count.
    size_t before = server.requests().size();
    HttpTransfer t = transfer(HttpRequest::Type::POST, "/echo", "x");
    t.headers = {"X-A: 1\r\nX-Injected: 2"};
    HttpResult r = CurlHttpTransport::perform(t);
    EXPECT_FALSE(r.transferred);
    EXPECT_NE(r.error.find("header"), std::string::npos);
    // Replaces the whole list, so the missing colon is the sole reason left for the second
    // refusal.
    t.headers = {"no colon"};
    EXPECT_FALSE(CurlHttpTransport::perform(t).transferred);
    EXPECT_EQ(server.requests().size(), before);
}

TEST_F(HttpTransportTest, ConnectTimeOutWhenNobodyAnswers) {
    UnansweredPort port;
    HttpTransfer t = transfer(HttpRequest::Type::GET, "/");
    t.url = "http://127.0.0.1:" + std::to_string(port.port()) + "/x";
    t.connectTimeoutSeconds = 1;
    // The overall limit is set far above the connect limit, so ending within 5 s shows that the 1
    // s connect limit was the one that fired.
    t.timeoutSeconds = 20;
    auto started = Clock::now();
    HttpResult r = CurlHttpTransport::perform(t);
    double took = secondsSince(started);
    EXPECT_FALSE(r.transferred);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    // Slightly under the limit to allow for timer rounding, yet high enough to rule out an
    // immediate failure such as a refused connection.
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 5.0);
}

TEST_F(HttpTransportTest, OverallTimeOutOnAServerThatNeverAnswers) {
    HttpTransfer t = transfer(HttpRequest::Type::GET, "/silent");
    // The connection itself succeeds here, so the connect limit is already met and the overall
    // limit has to end the wait for the reply.
    t.timeoutSeconds = 1;
    auto started = Clock::now();
    HttpResult r = CurlHttpTransport::perform(t);
    double took = secondsSince(started);
    EXPECT_FALSE(r.transferred);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 5.0);
}

TEST(HttpsTransportTest, CertificatesAreVerified) {
    LoopbackHttpServer tls;
    tls.handle("GET", "/hello", [](const auto&) { return LoopbackHttpServer::Reply{200, "secret"}; });
    ASSERT_TRUE(tls.startTls());
    testsupport::TempDir dir;
    // The server's own certificate serves as the trust file, which is how the "trusted" row can
    // succeed without an outside authority.
    ASSERT_TRUE(dir.write("ca.pem", tls.certificatePem()));
    ASSERT_TRUE(dir.write("other.pem", "-----BEGIN CERTIFICATE-----\nnot one\n-----END CERTIFICATE-----\n"));
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
        bool transferred;
    };
    const std::string port = std::to_string(tls.port());
    // The last row reaches the same server and trusts the same certificate but names it localhost,
    // so the host name check alone must refuse it.
    const Case cases[] = {
        {"self-signed, not trusted", tls.url("/hello"), "", false},
        {"trusted", tls.url("/hello"), dir.file("ca.pem"), true},
        {"unusable trust file", tls.url("/hello"), dir.file("other.pem"), false},
        {"trusted, other host name", "https://localhost:" + port + "/hello", dir.file("ca.pem"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTransfer t;
        t.type = HttpRequest::Type::GET;
        t.url = c.url;
        t.caFile = c.caFile;
        t.connectTimeoutSeconds = 5;
        t.timeoutSeconds = 10;
        HttpResult r = CurlHttpTransport::perform(t);
        EXPECT_EQ(r.transferred, c.transferred) << r.error;
        // A refused transfer must also hand out no body, so nothing from an unverified server
        // reaches the caller.
        EXPECT_EQ(text(r.body), c.transferred ? "secret" : "");
    }
}

// An https transfer never follows a redirect to plain http: its body would
// travel in the clear. Redirects from https to https are still followed, and
// an http transfer follows redirects to either.
TEST(HttpsTransportTest, RedirectsFromHttpsToHttpAreRefused) {
    LoopbackHttpServer plain;
    LoopbackHttpServer tls;
    plain.handle("POST", "/sink", [](const auto&) { return LoopbackHttpServer::Reply{200, "got it"}; });
    // The server is captured by reference and its URL is built when a request arrives, since the
    // handler is registered before the server has started.
    plain.handle("POST", "/hop", [&plain](const auto&) {
        // Status 307 tells the client to repeat the same method and body at the new address, which
        // is why a followed redirect would carry the form data along.
        LoopbackHttpServer::Reply r{307, ""};
        r.headers = {{"Location", plain.url("/sink")}};
        return r;
    });
    plain.handle("POST", "/up", [&tls](const auto&) {
        LoopbackHttpServer::Reply r{307, ""};
        r.headers = {{"Location", tls.url("/here")}};
        return r;
    });
    ASSERT_TRUE(plain.start());
    // Taken after plain has started, so it holds the real port; the handler below can then copy
    // the finished string.
    const std::string down = plain.url("/sink");
    tls.handle("POST", "/down", [down](const auto&) {
        LoopbackHttpServer::Reply r{307, ""};
        r.headers = {{"Location", down}};
        return r;
    });
    tls.handle("POST", "/across", [&tls](const auto&) {
        LoopbackHttpServer::Reply r{307, ""};
        r.headers = {{"Location", tls.url("/here")}};
        return r;
    });
    tls.handle("POST", "/here", [](const LoopbackHttpServer::Request& req) {
        return LoopbackHttpServer::Reply{200, "kept:" + req.body};
    });
    ASSERT_TRUE(tls.startTls());
    testsupport::TempDir dir;
    ASSERT_TRUE(dir.write("ca.pem", tls.certificatePem()));

    HttpTransfer t;
    t.type = HttpRequest::Type::POST;
    t.body = "uid=7&secret=1";
    t.caFile = dir.file("ca.pem");
    t.connectTimeoutSeconds = 5;
    t.timeoutSeconds = 10;

    t.url = tls.url("/down");
    HttpResult r = CurlHttpTransport::perform(t);
    EXPECT_FALSE(r.transferred);
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find("redirect from https to http"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(down), std::string::npos) << r.error;
    // This has to come before the plain.url() transfers below, which do send requests to this
    // server.
    EXPECT_TRUE(plain.requests().empty()) << "the body reached the plain http server";

    t.url = tls.url("/across");
    r = CurlHttpTransport::perform(t);
    EXPECT_TRUE(r.transferred) << r.error;
    EXPECT_EQ(text(r.body), "kept:uid=7&secret=1");

    // The same transfer is reused with its trust file, which plain http has no use for but the
    // later hop from /up to https needs.
    t.url = plain.url("/hop");
    r = CurlHttpTransport::perform(t);
    EXPECT_TRUE(r.transferred) << r.error;
    EXPECT_EQ(text(r.body), "got it");
    t.url = plain.url("/up");
    r = CurlHttpTransport::perform(t);
    EXPECT_TRUE(r.transferred) << r.error;
    EXPECT_EQ(text(r.body), "kept:uid=7&secret=1");
}

// Transfers run side by side: a server that accepts and never answers holds
// up only the transfer sent to it, and each transfer keeps its own limits.
TEST_F(HttpTransportTest, ASilentServerDelaysOnlyItsOwnTransfer) {
    // Connections are taken by the kernel (the listen queue has room) but
    // nobody ever reads or answers them.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The handshake completes without an accept, so the connect limit does not apply and the 3 s
    // overall limit set below must end this transfer.
    ASSERT_EQ(listen(silent, 16), 0);
    socklen_t len = sizeof a;
    getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/never";

    std::mutex m;
    std::condition_variable cv;
    std::map<std::string, HttpResult> done;
    std::map<std::string, double> at;
    const auto started = Clock::now();
    // Declared after the mutex, condition variable and maps its callbacks refer to, so it is
    // destroyed before them.
    CurlHttpTransport transport;
    auto send = [&](const std::string& name, HttpTransfer t) {
        // The name is copied into the callback because the parameter is gone once send returns;
        // the shared state is captured by reference and guarded by m.
        transport.start(std::move(t), [&, name](HttpResult r) {
            std::lock_guard<std::mutex> lock(m);
            at[name] = secondsSince(started);
            done[name] = std::move(r);
            cv.notify_all();
        });
    };
    HttpTransfer hung = transfer(HttpRequest::Type::GET, "/");
    hung.url = silentUrl;
    hung.timeoutSeconds = 3;
    // Sent first on purpose: if transfers ran one after another, the others would wait about 3 s
    // behind it and miss their 2 s bounds.
    send("silent", hung);
    HttpTransfer capped = transfer(HttpRequest::Type::GET, "/big");
    capped.maxResponseSize = 1000;
    send("capped", capped);
    send("big", transfer(HttpRequest::Type::GET, "/big"));
    send("hello", transfer(HttpRequest::Type::GET, "/hello"));

    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return done.size() == 4; }));
    // Closed after all four results are in, as closing earlier could end the silent transfer with
    // a connection error instead of a time-out.
    close(silent);
    EXPECT_LT(at["hello"], 2.0);
    EXPECT_LT(at["big"], 2.0);
    EXPECT_LT(at["capped"], 2.0);
    EXPECT_EQ(text(done["hello"].body), "hello");
    EXPECT_EQ(done["big"].body.size(), 2000u);
    EXPECT_FALSE(done["capped"].transferred);
    EXPECT_NE(done["capped"].error.find("larger than 1000"), std::string::npos) << done["capped"].error;
    EXPECT_FALSE(done["silent"].transferred);
    EXPECT_NE(done["silent"].error.find("timed out"), std::string::npos) << done["silent"].error;
    EXPECT_GE(at["silent"], 2.9);
    EXPECT_LT(at["silent"], 8.0);
}

TEST_F(HttpTransportTest, WorkerCompletesOffTheCallingThreadAndStopsPromptly) {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> bodies;
    bool offThread = true;
    const auto caller = std::this_thread::get_id();
    CurlHttpTransport transport;
    for (int i = 0; i < 3; ++i) {
        transport.start(transfer(HttpRequest::Type::POST, "/echo", std::to_string(i)), [&](HttpResult r) {
            std::lock_guard<std::mutex> lock(m);
            // Accumulates over the three callbacks, so a single one run on the calling thread
            // leaves it false for good.
            offThread = offThread && std::this_thread::get_id() != caller;
            bodies.push_back(text(r.body));
            cv.notify_all();
        });
    }
    {
        // The inner scope releases m afterwards; the callbacks of later transfers need it.
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return bodies.size() == 3; }));
    }
    // Transfers side by side may finish in any order, so the replies are sorted before comparing.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"POST:0", "POST:1", "POST:2"}));
    EXPECT_TRUE(offThread);

    // A transfer refused before it starts completes too, and from the worker.
    std::atomic<bool> refused{false};
    HttpTransfer bad = transfer(HttpRequest::Type::GET, "/");
    bad.url = "file:///etc/passwd";
    transport.start(bad, [&](HttpResult r) {
        std::lock_guard<std::mutex> lock(m);
        // Although the flag is atomic, it is set under m so that the waiter cannot miss the
        // notification between testing it and going to sleep. A wrong error text leaves it false,
        // and the wait then fails after 10 s.
        refused = !r.transferred && r.error.find("scheme") != std::string::npos;
        cv.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return refused.load(); }));
    }

    std::atomic<bool> called{false};
    transport.start(transfer(HttpRequest::Type::GET, "/silent"), [&](HttpResult) { called = true; });
    // Gives the transfer time to get under way, so that shutdown meets one still waiting for its
    // reply.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto started = Clock::now();
    transport.shutdown();
    // Well below the transfer's 10 s limit and the server's 20 s delay, so shutdown must abandon
    // the transfer rather than wait for it. Its callback is dropped, not called with an error.
    EXPECT_LT(secondsSince(started), 3.0);
    EXPECT_FALSE(called);
    // Nothing starts after the shutdown.
    transport.start(transfer(HttpRequest::Type::GET, "/hello"), [&](HttpResult) { called = true; });
    // A transfer wrongly started would get its quick reply from /hello within this pause and set
    // the flag.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(called);
}

}  // namespace
