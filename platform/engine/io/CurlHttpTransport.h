#pragma once
// HTTP over libcurl on one worker thread; transfers run one after another in
// the order they were started. Only http and https are spoken (redirects
// included), TLS certificates and host names are verified, and a reply body
// larger than the transfer's cap fails the transfer.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/io/HttpTransport.h"

namespace engine {

class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;

    void start(HttpTransfer transfer, Completion done) override;
    void shutdown() override;

    // Runs one transfer on the calling thread (the worker uses it; so can tests).
    static HttpResult perform(const HttpTransfer& transfer, const std::atomic<bool>* cancel = nullptr);

private:
    struct Job {
        HttpTransfer transfer;
        Completion done;
    };
    void run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::atomic<bool> _stop{false};
    std::thread _worker;
};

}  // namespace engine
