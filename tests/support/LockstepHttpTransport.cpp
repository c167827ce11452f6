/*
 * Wraps another transport and separates the arrival of an answer from its delivery. start records
 * each request in a shared list and passes it to the inner transport, whose completion only stores
 * the result there. settle then waits for the results and runs the game's completions on its
 * caller's thread. One mutex in the shared state guards the list, the hold settings and the
 * counter.
 */
#include "support/LockstepHttpTransport.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/io/CurlHttpTransport.h"
#include "engine/io/HttpClient.h"

namespace testsupport {

namespace {

struct Request {
    std::string url;
    engine::HttpTransport::Completion done;
    std::optional<engine::HttpResult> result;
    // Fixed when the request starts and cleared only by release; a later hold does not touch
    // requests already in the list.
    bool held = false;
};

}  // namespace

// What the inner transport's completions write into; they hold it weakly.
struct LockstepHttpTransport::State {
    std::mutex mutex;
    std::condition_variable answered;
    std::list<Request> requests;  // started, not yet handed on
    std::string holdPart;
    bool holding = false;
    size_t started = 0;
};

// The returned pointer does not own the transport and is valid only as long as HttpClient keeps
// it.
LockstepHttpTransport* LockstepHttpTransport::install() {
    auto owned = std::make_unique<LockstepHttpTransport>(std::make_unique<engine::CurlHttpTransport>());
    LockstepHttpTransport* raw = owned.get();
    engine::HttpClient::getInstance()->setTransport(std::move(owned));
    return raw;
}

LockstepHttpTransport::LockstepHttpTransport(std::unique_ptr<engine::HttpTransport> inner)
    : _state(std::make_shared<State>()), _inner(std::move(inner)) {}

LockstepHttpTransport::~LockstepHttpTransport() { shutdown(); }

void LockstepHttpTransport::start(engine::HttpTransfer transfer, Completion done) {
    std::list<Request>::iterator request;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        Request r;
        r.url = transfer.url;
        r.done = std::move(done);
        r.held = _state->holding && r.url.find(_state->holdPart) != std::string::npos;
        request = _state->requests.insert(_state->requests.end(), std::move(r));
        ++_state->started;
    }
    // List iterators stay valid until the request is handed on, which only
    // happens once its answer is in.
    std::weak_ptr<State> state = _state;
    // The weak pointer lets an answer that arrives after the state is gone be dropped before the
    // iterator is touched.
    _inner->start(std::move(transfer), [state, request](engine::HttpResult result) {
        auto alive = state.lock();
        if (!alive) return;
        std::lock_guard<std::mutex> lock(alive->mutex);
        request->result = std::move(result);
        alive->answered.notify_all();
    });
}

void LockstepHttpTransport::shutdown() {
    // The inner transport is stopped before the list is cleared, because its completions write
    // through iterators into that list. The mutex is not held yet, since those completions take it
    // too.
    if (_inner) _inner->shutdown();
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->requests.clear();
}

bool LockstepHttpTransport::settle(std::chrono::milliseconds limit) {
    std::vector<std::pair<Completion, engine::HttpResult>> ready;
    bool complete = false;
    {
        std::unique_lock<std::mutex> lock(_state->mutex);
        // An empty list satisfies this at once. Held requests count as well: settle waits for
        // their answers even though it will not deliver them.
        complete = _state->answered.wait_for(lock, limit, [this] {
            for (const Request& r : _state->requests)
                if (!r.result) return false;
            return true;
        });
        for (auto it = _state->requests.begin(); it != _state->requests.end();) {
            // With A, B and C answered and B held, A and C leave in that order and B stays for a
            // settle after release. After a timeout, unanswered requests stay in the list too.
            if (it->result && !it->held) {
                ready.emplace_back(std::move(it->done), std::move(*it->result));
                it = _state->requests.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock: the completions queue their delivery on the engine thread.
    for (auto& [done, result] : ready)
        if (done) done(std::move(result));
    // True means that every listed request had its answer, not that all were delivered, as held
    // ones may remain.
    return complete;
}

void LockstepHttpTransport::hold(const std::string& urlPart) {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->holding = true;
    _state->holdPart = urlPart;
}

void LockstepHttpTransport::release() {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->holding = false;
    // Only lifts the flags; no completion runs here.
    for (Request& r : _state->requests) r.held = false;
}

size_t LockstepHttpTransport::heldCount() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    size_t held = 0;
    // Counts held requests whether or not their answer has come in.
    for (const Request& r : _state->requests) held += r.held ? 1 : 0;
    return held;
}

size_t LockstepHttpTransport::startedCount() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    // A running total that neither settle nor shutdown lowers.
    return _state->started;
}

}  // namespace testsupport
