#pragma once
// The process-wide HTTP client.
//
// send() hands a request to the transport (libcurl on a worker thread by
// default, every transfer at once); the request's callback always runs later
// on the engine thread, through the scheduler's engine-thread queue, so never
// before the next frame.
//
// getInstance(), send(), the settings and getPendingCount() may be called
// from any thread (the app's Java side calls back on threads of its own);
// destroyInstance() and setTransport() belong to the engine thread.
// Settings apply to requests sent after they change: connect time-out
// (default 30 s), time-out of the whole transfer (default 30 s) and the cap
// on a reply body (default 1 MiB; a larger reply fails the request). Only
// http and https URLs are fetched; anything else fails. A response counts as
// succeeded only when a reply arrived with a 2xx status (see HttpResponse).
//
// Redirects are followed, at most five. A request sent to an https address
// follows redirects to https addresses only: a redirect to plain http fails
// the request (its error text names the refused address), so neither its
// body nor its reply ever travels in the clear. A request sent to an http
// address follows redirects to http and https alike.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"
#include "engine/io/HttpTransport.h"

namespace engine {

class Scheduler;

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the transport and drops every pending request; their callbacks
    // are not called.
    static void destroyInstance();

    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize() const;
    // A PEM file of the certificates that https servers are checked against
    // ("" = the system's store). Certificates are always verified.
    void setSSLVerification(const std::string& caFile);
    std::string getSSLVerification() const;

    // Replaces the transport; the old one is shut down and its pending
    // requests are dropped.
    void setTransport(std::unique_ptr<HttpTransport> transport);
    HttpTransport* getTransport() const { return _transport.get(); }
    size_t getPendingCount() const;

private:
    struct Token {
        HttpClient* client;
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void deliver(uint64_t id, HttpResult result);
    void dropPending();

    // Guards everything below; never held while a callback runs.
    mutable std::mutex _mutex;
    std::unique_ptr<HttpTransport> _transport;
    std::shared_ptr<Token> _token;
    std::map<uint64_t, HttpRequest*> _pending;  // retained
    uint64_t _nextId = 1;
    int _connectTimeout = 30;
    int _timeout = 30;
    size_t _maxResponseSize = size_t(1) << 20;
    std::string _caFile;
};

}  // namespace engine
