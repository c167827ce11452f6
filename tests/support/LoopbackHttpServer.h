#pragma once
// A small HTTP server on 127.0.0.1 (a free port) for tests of the HTTP client.
// Register handlers, then start(); every request is recorded. Each request
// gets a connection of its own (the server closes it after the reply).
//
//   testsupport::LoopbackHttpServer server;
//   server.handle("POST", "/echo", [](const auto& req) { return Reply{200, req.body}; });
//   ASSERT_TRUE(server.start());
//   request->setUrl(server.url("/echo"));

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;          // without the query
        std::string query;         // the raw query text (after '?'), "" when none
        std::string body;
        std::multimap<std::string, std::string> headers;
        std::string header(const std::string& name) const;  // first value, "" when absent
    };
    struct Reply {
        Reply() = default;
        Reply(int status, std::string body, std::string contentType = "text/plain")
            : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
        // Wait this long before answering (cut short when the server stops).
        int delayMs = 0;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    using Handler = std::function<Reply(const Request&)>;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Before start(). Unknown paths answer 404.
    void handle(const std::string& method, const std::string& path, Handler handler);
    // Binds and serves on a thread; false when no port could be bound.
    bool start();
    // The same over TLS, with a fresh self-signed certificate for 127.0.0.1
    // (certificatePem() gives it, for a client that should trust it).
    bool startTls();
    void stop();

    int port() const { return _port; }
    // "http://127.0.0.1:<port>" + path ("https://" after startTls).
    std::string url(const std::string& path) const;
    const std::string& certificatePem() const { return _certificatePem; }
    std::vector<Request> requests() const;

private:
    struct Impl;
    bool serve(bool tls);

    std::unique_ptr<Impl> _impl;
    int _port = 0;
    bool _tls = false;
    std::string _certificatePem;
};

}  // namespace testsupport
