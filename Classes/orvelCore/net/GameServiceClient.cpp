/*
 * Answers picture requests from the texture cache or with a download. requestTexture hands out a
 * cached texture, joins the callbacks already waiting for the URL, or opens a new waiting list and
 * sends the request. onResponse decodes the body, stores the texture under the URL and gives it,
 * or null, to the whole list. The life token tells a late response whether the client still
 * exists.
 */
#include "orvelCore/net/GameServiceClient.h"

#include "engine/base/Log.h"
#include "engine/io/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace kx {

namespace {
engine::TextureCache* textureCache() { return engine::Director::getInstance()->getTextureCache(); }
}  // namespace

GameServiceClient::GameServiceClient() : _token(makeLifeToken()) {}

GameServiceClient::~GameServiceClient() = default;

void GameServiceClient::requestTexture(const std::string& url, TextureCallback callback) {
    if (engine::Texture2D* cached = url.empty() ? nullptr : textureCache()->getTextureForKey(url)) {
        cached->retain();
        // Takes over the reference from retain(). Copies of the queued function share it, so
        // release() runs once, after the last copy is gone.
        std::shared_ptr<engine::Texture2D> hold(cached, [](engine::Texture2D* t) { t->release(); });
        engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
            [hold, callback = std::move(callback)] {
                if (callback) callback(hold.get());
            });
        return;
    }
    auto waiting = _waiting.find(url);
    if (waiting != _waiting.end()) {
        waiting->second.push_back(std::move(callback));
        return;
    }
    // The entry exists before the request is sent, so from here on a second request for the URL
    // joins it.
    _waiting[url].push_back(std::move(callback));
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setResponseCallback([this, url, token = WeakLifeToken(_token)](engine::HttpClient*,
                                                                            engine::HttpResponse* response) {
        // Must stay ahead of every use of this, which may be gone when the response comes.
        if (token.expired()) return;
        onResponse(url, response);
    });
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void GameServiceClient::onResponse(const std::string& url, engine::HttpResponse* response) {
    engine::Texture2D* texture = nullptr;
    if (response && response->isSucceed()) {
        const std::vector<char>& data = *response->getResponseData();
        auto* image = new engine::Image();
        if (!data.empty() &&
            image->initWithImageData(reinterpret_cast<const unsigned char*>(data.data()),
                                     static_cast<std::ptrdiff_t>(data.size())))
            texture = textureCache()->addImage(image, url);
        image->release();
        if (!texture) engine::log("GameServiceClient: the picture at %s cannot be decoded", url.c_str());
    } else {
        engine::log("GameServiceClient: the picture at %s did not arrive (%s)", url.c_str(),
                    response ? response->getErrorBuffer() : "no response");
    }
    auto waiting = _waiting.find(url);
    if (waiting == _waiting.end()) return;
    // The list is moved out and its entry erased before any callback runs. A callback that asks
    // for the same URL again then starts from a clean entry and cannot grow the vector being
    // walked.
    std::vector<TextureCallback> callbacks = std::move(waiting->second);
    _waiting.erase(waiting);
    // Held while the callbacks run: one of them may empty the cache.
    if (texture) texture->retain();
    for (TextureCallback& callback : callbacks)
        if (callback) callback(texture);
    if (texture) texture->release();
}

}  // namespace kx
