#include "engine/io/HttpClient.h"

#include "engine/io/CurlHttpTransport.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace engine {
namespace {

HttpClient* s_instance = nullptr;

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!s_instance) s_instance = new HttpClient();
    return s_instance;
}

void HttpClient::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

HttpClient::HttpClient()
    : _transport(std::make_unique<CurlHttpTransport>()), _token(std::make_shared<Token>(Token{this})) {}

HttpClient::~HttpClient() {
    if (_transport) _transport->shutdown();
    _token.reset();
    dropPending();
}

void HttpClient::dropPending() {
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [id, request] : pending) request->release();
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    if (_transport) _transport->shutdown();
    // Completions of the old transport that are already queued must find nothing.
    _token = std::make_shared<Token>(Token{this});
    dropPending();
    _transport = transport ? std::move(transport) : std::make_unique<CurlHttpTransport>();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    uint64_t id = _nextId++;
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

    // The scheduler is taken here, on the engine thread; the completion may
    // run on any thread and only queues the delivery.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::weak_ptr<Token> token = _token;
    _transport->start(std::move(t), [scheduler, token, id](HttpResult result) {
        scheduler->performFunctionInEngineThread([token, id, result = std::move(result)]() mutable {
            if (auto alive = token.lock()) alive->client->deliver(id, std::move(result));
        });
    });
}

void HttpClient::deliver(uint64_t id, HttpResult result) {
    auto it = _pending.find(id);
    if (it == _pending.end()) return;  // completed twice, or dropped
    HttpRequest* request = it->second;
    _pending.erase(it);

    HttpRequestCallback callback = request->getCallback();
    if (result.noResponse) {
        if (callback) callback(this, nullptr);
        request->release();
        return;
    }
    auto* response = new HttpResponse(request);
    response->setResponseCode(result.statusCode);
    response->setSucceed(result.transferred && result.statusCode >= 200 && result.statusCode <= 299);
    response->setResponseData(std::move(result.body));
    response->setResponseHeader(std::move(result.headers));
    response->setErrorBuffer(result.error);
    if (callback) callback(this, response);
    response->release();
    request->release();
}

}  // namespace engine
