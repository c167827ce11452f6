#include "support/LoopbackHttpServer.h"

#include <httplib.h>

#include <strings.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

struct LoopbackHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::vector<Request> seen;
    std::map<std::pair<std::string, std::string>, Handler> handlers;

    void serve(const httplib::Request& in, httplib::Response& out) {
        Request r;
        r.method = in.method;
        r.path = in.path;
        r.body = in.body;
        for (const auto& [k, v] : in.headers) r.headers.emplace(k, v);
        auto q = in.target.find('?');
        if (q != std::string::npos) r.query = in.target.substr(q + 1);
        Handler h;
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(r);
            auto it = handlers.find({r.method, r.path});
            if (it != handlers.end()) h = it->second;
        }
        if (!h) {
            out.status = 404;
            return;
        }
        Reply reply = h(r);
        if (reply.delayMs > 0) {
            std::unique_lock<std::mutex> lock(mutex);
            stopping.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopped; });
            if (stopped) return;
        }
        out.status = reply.status;
        for (const auto& [k, v] : reply.headers) out.set_header(k, v);
        out.set_content(reply.body, reply.contentType.c_str());
    }
};

std::string LoopbackHttpServer::Request::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return std::string();
}

LoopbackHttpServer::LoopbackHttpServer() : _impl(std::make_unique<Impl>()) {}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::handle(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->handlers[{method, path}] = std::move(handler);
}

bool LoopbackHttpServer::start() {
    Impl* impl = _impl.get();
    auto route = [impl](const httplib::Request& in, httplib::Response& out) { impl->serve(in, out); };
    impl->server.Get(".*", route);
    impl->server.Post(".*", route);
    impl->server.Put(".*", route);
    impl->server.Delete(".*", route);
    _port = impl->server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // stop() only reaches a server that is already running.
    for (int i = 0; i < 5000 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return impl->server.is_running();
}

void LoopbackHttpServer::stop() {
    if (!_impl) return;
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->stopped = true;
    }
    _impl->stopping.notify_all();
    _impl->server.stop();
    if (_impl->thread.joinable()) _impl->thread.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->seen;
}

}  // namespace testsupport
