#pragma once
// What carries HttpClient's requests. The real one is CurlHttpTransport;
// tests install their own to record requests and answer them by hand.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/HttpRequest.h"

namespace engine {

// A request as the client hands it over: plain data, safe on any thread.
struct HttpTransfer {
    uint64_t id = 0;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::string body;
    std::vector<std::string> headers;
    int connectTimeoutSeconds = 30;
    int timeoutSeconds = 30;           // the whole transfer
    size_t maxResponseSize = 1 << 20;  // body bytes; more fails the transfer
    std::string caFile;                // certificates to trust; "" = the system's
    std::string tag;                   // the request's tag (not sent; for transports that record or log)
};

struct HttpResult {
    bool transferred = false;   // a reply arrived (whatever its status)
    long statusCode = 0;
    std::vector<char> body;
    std::vector<char> headers;
    std::string error;          // why the transfer failed
    bool noResponse = false;    // deliver a null response to the callback
};

class HttpTransport {
public:
    // Call once per transfer, from any thread.
    using Completion = std::function<void(HttpResult result)>;

    virtual ~HttpTransport() = default;
    // Starts a transfer. HttpClient calls it from any thread, one call at a
    // time (under its lock); a completion must not call back into the client.
    virtual void start(HttpTransfer transfer, Completion done) = 0;
    // Abandons every transfer (their completions are not called afterwards)
    // and returns once no completion can run any more.
    virtual void shutdown() {}
};

}  // namespace engine
