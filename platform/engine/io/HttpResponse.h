#pragma once
// The outcome of one HttpRequest, handed to the request's callback.
//
// isSucceed() is true only when a reply arrived and its status code is 2xx;
// a transfer failure (no connection, time-out, size cap, refused URL) and any
// other status give false, with the reason in getErrorBuffer(). The body and
// the header lines of a reply are kept whatever its status.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/io/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
public:
    // Retains the request until the response goes away.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _succeed; }
    std::vector<char>* getResponseData() { return &_data; }
    // The raw header lines of the reply ("Name: value\r\n" each).
    std::vector<char>* getResponseHeader() { return &_headers; }
    // The HTTP status code; 0 when no reply arrived.
    long getResponseCode() const { return _code; }
    const char* getErrorBuffer() const { return _error.c_str(); }

    void setSucceed(bool v) { _succeed = v; }
    void setResponseData(std::vector<char> data) { _data = std::move(data); }
    void setResponseHeader(std::vector<char> headers) { _headers = std::move(headers); }
    void setResponseCode(long code) { _code = code; }
    void setErrorBuffer(const std::string& text) { _error = text; }

private:
    HttpRequest* _request = nullptr;
    bool _succeed = false;
    std::vector<char> _data;
    std::vector<char> _headers;
    long _code = 0;
    std::string _error;
};

}  // namespace engine
