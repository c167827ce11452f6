#pragma once
// One HTTP request for HttpClient. Made with `new` (reference count 1); the
// client retains it while it is in flight, so the maker releases its own
// reference right after HttpClient::send.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// Runs on the engine thread. The response is null only when the transfer
// ended without any response object (a transport may report that).
using HttpRequestCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };

    HttpRequest() = default;

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    // The body; copied.
    void setRequestData(const char* buffer, size_t len) {
        if (buffer && len > 0)
            _data.assign(buffer, buffer + len);
        else
            _data.clear();
    }
    const char* getRequestData() const { return _data.empty() ? nullptr : _data.data(); }
    size_t getRequestDataSize() const { return _data.size(); }
    // Header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    void setResponseCallback(const HttpRequestCallback& callback) { _callback = callback; }
    const HttpRequestCallback& getCallback() const { return _callback; }

private:
    Type _type = Type::UNKNOWN;
    std::string _url;
    std::vector<char> _data;
    std::vector<std::string> _headers;
    std::string _tag;
    void* _userData = nullptr;
    HttpRequestCallback _callback;
};

}  // namespace engine
