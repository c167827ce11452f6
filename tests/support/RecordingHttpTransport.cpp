/*
 * Holds started transfers until the test answers them, without touching a network. The answer
 * methods build a result and pass it to complete, which runs the stored completion.
 */
#include "support/RecordingHttpTransport.h"

#include <memory>

#include "engine/io/HttpClient.h"

namespace testsupport {

RecordingHttpTransport* RecordingHttpTransport::install() {
    auto owned = std::make_unique<RecordingHttpTransport>();
    RecordingHttpTransport* raw = owned.get();
    engine::HttpClient::getInstance()->setTransport(std::move(owned));
    return raw;
}

void RecordingHttpTransport::start(engine::HttpTransfer transfer, Completion done) {
    // Copied before the move below, so the full record keeps the transfer after it is answered.
    _all.push_back(transfer);
    _pending.push_back(Pending{std::move(transfer), std::move(done)});
}

bool RecordingHttpTransport::complete(size_t index, engine::HttpResult result) {
    if (index >= _pending.size()) return false;
    // Taken out of the list before its completion runs, since that may start another transfer and
    // change _pending. Later entries move down: once index 0 is answered, the old index 1 becomes
    // 0.
    Pending p = std::move(_pending[index]);
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(index));
    if (p.done) p.done(std::move(result));
    return true;
}

bool RecordingHttpTransport::reply(size_t index, long status, const std::string& body) {
    engine::HttpResult r;
    r.transferred = true;
    r.statusCode = status;
    r.body.assign(body.begin(), body.end());
    // A status such as 404 gets an error text but still counts as transferred and keeps its body.
    if (status < 200 || status > 299) r.error = "HTTP status " + std::to_string(status);
    return complete(index, std::move(r));
}

bool RecordingHttpTransport::fail(size_t index, const std::string& error) {
    engine::HttpResult r;
    r.error = error;
    return complete(index, std::move(r));
}

bool RecordingHttpTransport::dropResponse(size_t index) {
    engine::HttpResult r;
    r.noResponse = true;
    r.error = "no response";
    return complete(index, std::move(r));
}

}  // namespace testsupport
