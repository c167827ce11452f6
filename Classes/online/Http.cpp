/*
 * Sends POST requests whose responses are filtered by a shared set of tags. send records the tag
 * before the request leaves, and the response callback passes the response on only if hasTag can
 * still take that tag out of the set.
 */
#include "online/Http.h"

#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"

std::set<std::string> Http::_tags;

void Http::send(const std::string& url, const std::string& body, const std::string& tag, const Callback& callback) {
    _tags.insert(tag);

    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setUrl(url);
    request->setRequestData(body.data(), body.size());
    // Delivers only while the tag is recorded, and consumes it.
    request->setResponseCallback([callback, tag](engine::HttpClient* client, engine::HttpResponse* response) {
        // Tested before the tag, because hasTag would consume it.
        if (!callback) return;
        if (!tag.empty() && !Http::hasTag(tag)) return;
        callback(client, response);
    });

    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    client->send(request);
    // Gives up the reference this function got from new.
    request->release();
}

bool Http::hasTag(const std::string& tag) { return _tags.erase(tag) > 0; }

void Http::removeTag(const std::string& tag) { _tags.erase(tag); }
