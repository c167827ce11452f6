#pragma once
// An HTTP transport for whole-game runs against a loopback server: requests
// travel over libcurl as in the game, but their answers reach the game in
// step with the frames, so a scripted run sees the same answers at the same
// frames however fast the machine is.
//
// Call settle() once a frame on the engine thread (a scheduled callback
// does): it waits until every request started so far has its answer, then
// hands the answers on in the order the requests started. The game gets them
// through HttpClient's engine-thread queue as usual: a request sent in frame
// N is answered by frame N + 1. Answers can be held back for a while, to
// show what the game does while it waits:
//
//   auto* http = testsupport::LockstepHttpTransport::install();
//   http->hold("/api/rank/getUserRakInfo");   // pulls wait...
//   http->release();                          // ...until here
//
// A server that never answers makes every settle() wait its whole limit, so
// runs in lockstep script slow answers instead.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/io/HttpTransport.h"

namespace testsupport {

class LockstepHttpTransport : public engine::HttpTransport {
public:
    // Installs one over a new CurlHttpTransport into HttpClient::getInstance(),
    // which owns it (HttpClient::destroyInstance() ends it).
    static LockstepHttpTransport* install();

    explicit LockstepHttpTransport(std::unique_ptr<engine::HttpTransport> inner);
    ~LockstepHttpTransport() override;

    void start(engine::HttpTransfer transfer, Completion done) override;
    void shutdown() override;

    // Waits (at most `limit`) until every request started has its answer, then
    // hands on every answer not held back, in the order the requests started.
    // False when the limit ran out first (the answers that came are handed on).
    bool settle(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // From now on answers to requests whose URL contains `urlPart` wait until
    // release().
    void hold(const std::string& urlPart);
    // Ends the holding; the held answers go with the next settle().
    void release();
    size_t heldCount() const;
    size_t startedCount() const;

private:
    struct State;
    std::shared_ptr<State> _state;
    std::unique_ptr<engine::HttpTransport> _inner;
};

}  // namespace testsupport
