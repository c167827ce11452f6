/*
 * Holds one reference to the request, when there is one, for the response's lifetime.
 */
#include "engine/io/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) {
    if (_request) _request->retain();
}

HttpResponse::~HttpResponse() {
    if (_request) _request->release();
}

}  // namespace engine
