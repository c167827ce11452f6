#pragma once
// The game's small sender of tagged HTTP POST requests over the engine's
// HTTP client. Every rank-server request goes through it.
//
// A request carries a tag, and its response reaches the caller only while
// that tag is still recorded: the first response delivered under a tag
// consumes it (so two requests sent under one tag let one response through),
// and removeTag drops the response of a request still pending. An empty tag
// is recorded like any other but never asked for, so responses sent under it
// are always delivered. Engine thread only (responses arrive on it).

#include <functional>
#include <set>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class Http {
public:
    // Reads the response itself: success flag, body, error text. The response
    // may be null when the transfer ended without one.
    using Callback = std::function<void(engine::HttpClient* client, engine::HttpResponse* response)>;

    // The connect time-out set on the shared client by every send; it holds
    // for every later request of the client too.
    static constexpr int kConnectTimeoutSeconds = 5;

    Http() = delete;

    // POSTs the body's bytes to the URL, with no header and no engine tag of
    // its own; the callback gets the response once the tag lets it through
    // (an empty callback drops the response and leaves the tag recorded).
    static void send(const std::string& url, const std::string& body, const std::string& tag,
                     const Callback& callback);
    // Whether the tag was recorded; a recorded tag is removed (a consuming
    // test: a second call gives false until the tag is recorded again).
    static bool hasTag(const std::string& tag);
    // Forgets the tag, so that the response of a request pending under it is
    // dropped.
    static void removeTag(const std::string& tag);

    static const std::set<std::string>& getTags() { return _tags; }

private:
    static std::set<std::string> _tags;
};
