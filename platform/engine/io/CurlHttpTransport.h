#pragma once
// HTTP over libcurl. One worker thread drives every transfer at once through
// libcurl's multi interface, so a server that never answers holds up only its
// own transfer; completions come in the order transfers end. Each transfer
// keeps its own connect time-out, whole-transfer time-out and reply size cap.
// Only http and https are spoken, TLS certificates and host names are
// verified, a reply body larger than the transfer's cap fails the transfer,
// and a transfer to an https address follows redirects to https addresses
// only (its body never travels in the clear).

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/io/HttpTransport.h"

namespace engine {

class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;

    // Thread-safe.
    void start(HttpTransfer transfer, Completion done) override;
    void shutdown() override;

    // Runs one transfer on the calling thread, with the same rules (tests use it).
    static HttpResult perform(const HttpTransfer& transfer, const std::atomic<bool>* cancel = nullptr);

    struct Easy;

private:
    struct Job {
        HttpTransfer transfer;
        Completion done;
    };
    void run();

    std::mutex _mutex;
    std::deque<Job> _jobs;  // started, not yet handed to the worker
    void* _multi = nullptr;  // the worker's CURLM (libcurl declares it as void)
    std::atomic<bool> _stop{false};
    std::thread _worker;
};

}  // namespace engine
