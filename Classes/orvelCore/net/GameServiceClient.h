#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orvelCore/core/NullClass.h"
#include "orvelCore/core/SingletonT.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Texture2D;
}  // namespace engine

namespace kx {

// The framework's game-service client: pictures by URL. A requested picture
// is downloaded through the engine's HTTP client, decoded and kept in the
// texture cache under its URL; every requester of the URL gets the texture
// (or null when the download or the decoding failed) on the engine thread,
// never before the next frame. One download per URL is in flight at a
// time; a URL already in the cache is answered from it.
//
// Reached through SingletonT<GameServiceClient>; engine thread only.
class GameServiceClient {
public:
    using TextureCallback = std::function<void(engine::Texture2D*)>;

    GameServiceClient();
    ~GameServiceClient();
    GameServiceClient(const GameServiceClient&) = delete;
    GameServiceClient& operator=(const GameServiceClient&) = delete;

    void requestTexture(const std::string& url, TextureCallback callback);

    // URLs whose download is under way.
    size_t getPendingCount() const { return _waiting.size(); }
    bool isPending(const std::string& url) const { return _waiting.count(url) > 0; }

private:
    void onResponse(const std::string& url, engine::HttpResponse* response);

    std::map<std::string, std::vector<TextureCallback>> _waiting;
    LifeToken _token;
};

}  // namespace kx
