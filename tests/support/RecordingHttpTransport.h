#pragma once
// An HTTP transport for tests: records every transfer HttpClient starts and
// lets the test answer them by hand, in any order. Answers reach the request
// callbacks like real ones: on the engine thread, at the next frame.
//
//   auto* http = testsupport::RecordingHttpTransport::install();
//   ... code under test sends ...
//   http->reply(0, 200, "{\"status\":1}");
//   engine::Director::getInstance()->mainLoop(1.f / 60);

#include <string>
#include <vector>

#include "engine/io/HttpTransport.h"

namespace testsupport {

class RecordingHttpTransport : public engine::HttpTransport {
public:
    // Installs a new one into HttpClient::getInstance() (which owns it).
    static RecordingHttpTransport* install();

    void start(engine::HttpTransfer transfer, Completion done) override;
    void shutdown() override { _pending.clear(); }

    // Every transfer started so far, answered or not, in order.
    const std::vector<engine::HttpTransfer>& transfers() const { return _all; }
    // The unanswered ones, in order; answering one removes it.
    size_t pendingCount() const { return _pending.size(); }
    const engine::HttpTransfer& pending(size_t index) const { return _pending.at(index).transfer; }

    // Answers pending transfer `index`; false when there is no such one.
    bool complete(size_t index, engine::HttpResult result);
    bool reply(size_t index, long status, const std::string& body);
    bool fail(size_t index, const std::string& error);
    // Ends it with no response object at all (the callback gets null).
    bool dropResponse(size_t index);

private:
    struct Pending {
        engine::HttpTransfer transfer;
        Completion done;
    };
    std::vector<engine::HttpTransfer> _all;
    std::vector<Pending> _pending;
};

}  // namespace testsupport
