/*
 * Sends HTTP requests through a replaceable transport and brings each result back to the engine
 * thread. Sending retains the request, files it under a fresh id and hands a copy of its fields
 * and the current settings to the transport. The completion queues a delivery on the scheduler,
 * which takes the request out of the pending map, runs its callback and releases it. A shared
 * token ties queued deliveries to the client and transport they came from, so those left over
 * after a replacement or destruction do nothing.
 */
#include "engine/io/HttpClient.h"

#include <atomic>

#include "engine/io/CurlHttpTransport.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace engine {
namespace {

std::atomic<HttpClient*> s_instance{nullptr};
std::mutex s_instanceMutex;

}  // namespace

HttpClient* HttpClient::getInstance() {
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees a fully constructed client. The second check, under the mutex, stops two threads that
    // both found null from creating two clients.
    if (HttpClient* client = s_instance.load(std::memory_order_acquire)) return client;
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    HttpClient* client = s_instance.load(std::memory_order_relaxed);
    if (!client) {
        client = new HttpClient();
        s_instance.store(client, std::memory_order_release);
    }
    return client;
}

void HttpClient::destroyInstance() {
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_instance.exchange(nullptr);
}

HttpClient::HttpClient()
    : _transport(std::make_unique<CurlHttpTransport>()), _token(std::make_shared<Token>(Token{this})) {}

HttpClient::~HttpClient() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_transport) _transport->shutdown();
    // Queued deliveries hold the token only weakly; once it is gone their lock fails and they
    // never touch the deleted client.
    _token.reset();
    dropPending();
}

// With _mutex held.
void HttpClient::dropPending() {
    auto pending = std::move(_pending);
    _pending.clear();
    // Balances the retain made in send for requests that will not reach deliver.
    for (auto& [id, request] : pending) request->release();
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_transport) _transport->shutdown();
    // Completions of the old transport that are already queued must find nothing.
    _token = std::make_shared<Token>(Token{this});
    dropPending();
    _transport = transport ? std::move(transport) : std::make_unique<CurlHttpTransport>();
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    _connectTimeout = seconds;
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _connectTimeout;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(_mutex);
    _timeout = seconds;
}

int HttpClient::getTimeoutForRead() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _timeout;
}

void HttpClient::setMaxResponseSize(size_t bytes) {
    std::lock_guard<std::mutex> lock(_mutex);
    _maxResponseSize = bytes;
}

size_t HttpClient::getMaxResponseSize() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _maxResponseSize;
}

void HttpClient::setSSLVerification(const std::string& caFile) {
    std::lock_guard<std::mutex> lock(_mutex);
    _caFile = caFile;
}

std::string HttpClient::getSSLVerification() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _caFile;
}

size_t HttpClient::getPendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // Completions only queue their delivery, so none can call back into the
    // client while the lock is held.
    std::lock_guard<std::mutex> lock(_mutex);
    request->retain();
    uint64_t id = _nextId++;
    // Filed before the transport starts, so the delivery finds its request however quickly the
    // transfer ends.
    _pending[id] = request;

    HttpTransfer t;
    t.id = id;
    t.type = request->getRequestType();
    t.url = request->getUrl();
    if (request->getRequestDataSize() > 0) t.body.assign(request->getRequestData(), request->getRequestDataSize());
    t.headers = request->getHeaders();
    t.connectTimeoutSeconds = _connectTimeout;
    t.timeoutSeconds = _timeout;
    t.maxResponseSize = _maxResponseSize;
    t.caFile = _caFile;
    t.tag = request->getTag();

    // The completion may run on any thread and only queues the delivery.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Captures the token current at this moment. After setTransport installs another, this one
    // expires and a late result is discarded.
    std::weak_ptr<Token> token = _token;
    _transport->start(std::move(t), [scheduler, token, id](HttpResult result) {
        scheduler->performFunctionInEngineThread([token, id, result = std::move(result)]() mutable {
            if (auto alive = token.lock()) alive->client->deliver(id, std::move(result));
        });
    });
}

// Taking the entry out under the lock makes this call the sole owner of the map's reference, so a
// second completion for the same id finds nothing. The lock is dropped before the callback, which
// may therefore call send or change settings.
void HttpClient::deliver(uint64_t id, HttpResult result) {
    HttpRequest* request = nullptr;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _pending.find(id);
        if (it == _pending.end()) return;  // completed twice, or dropped
        request = it->second;
        _pending.erase(it);
    }

    HttpRequestCallback callback = request->getCallback();
    // Here the callback gets a null response, so callbacks must check for it.
    if (result.noResponse) {
        if (callback) callback(this, nullptr);
        request->release();
        return;
    }
    auto* response = new HttpResponse(request);
    response->setResponseCode(result.statusCode);
    // Both conditions count: a complete 404 is not a success, nor is a 200 whose transfer broke
    // off.
    response->setSucceed(result.transferred && result.statusCode >= 200 && result.statusCode <= 299);
    response->setResponseData(std::move(result.body));
    response->setResponseHeader(std::move(result.headers));
    response->setErrorBuffer(result.error);
    if (callback) callback(this, response);
    // The client gives up its references once the callback returns; a callback that keeps either
    // object must retain it.
    response->release();
    request->release();
}

}  // namespace engine
