#include "engine/io/CurlHttpTransport.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

std::once_flag s_curlInit;

struct Sink {
    std::vector<char>* out;
    size_t cap;
    bool overflow = false;
};

size_t onData(char* p, size_t size, size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * n;
    if (sink->out->size() + bytes > sink->cap) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->out->insert(sink->out->end(), p, p + bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

bool hasControlCharacters(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

bool isHttpUrl(const std::string& url) {
    auto starts = [&](const char* scheme) {
        size_t n = std::strlen(scheme);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
    std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _worker = std::thread([this] { run(); });
}

CurlHttpTransport::~CurlHttpTransport() { shutdown(); }

void CurlHttpTransport::start(HttpTransfer transfer, Completion done) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_stop) return;
    _jobs.push_back(Job{std::move(transfer), std::move(done)});
    _wake.notify_one();
}

void CurlHttpTransport::shutdown() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        _jobs.clear();
        _wake.notify_all();
    }
    if (_worker.joinable()) _worker.join();
}

void CurlHttpTransport::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_stop) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        HttpResult result = perform(job.transfer, &_stop);
        if (_stop) return;
        if (job.done) job.done(std::move(result));
    }
}

HttpResult CurlHttpTransport::perform(const HttpTransfer& t, const std::atomic<bool>* cancel) {
    std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResult r;
    if (!isHttpUrl(t.url)) {
        r.error = "unsupported URL scheme (only http and https)";
        return r;
    }
    if (hasControlCharacters(t.url)) {
        r.error = "malformed URL";
        return r;
    }
    for (const auto& h : t.headers) {
        if (hasControlCharacters(h) || h.find(':') == std::string::npos) {
            r.error = "malformed request header";
            return r;
        }
    }
    const char* method = nullptr;
    switch (t.type) {
        case HttpRequest::Type::GET: break;
        case HttpRequest::Type::POST: method = "POST"; break;
        case HttpRequest::Type::PUT: method = "PUT"; break;
        case HttpRequest::Type::DELETE: method = "DELETE"; break;
        case HttpRequest::Type::UNKNOWN:
            r.error = "no request type";
            return r;
    }

    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start a transfer";
        return r;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    Sink body{&r.body, t.maxResponseSize};
    Sink headers{&r.headers, t.maxResponseSize};
    curl_slist* list = nullptr;
    for (const auto& h : t.headers) list = curl_slist_append(list, h.c_str());
    // No "100-continue" round trip before bodies.
    list = curl_slist_append(list, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, t.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(t.connectTimeoutSeconds > 0 ? t.connectTimeoutSeconds : 30));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(t.timeoutSeconds > 0 ? t.timeoutSeconds : 30));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxResponseSize));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    if (method) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
        if (t.type == HttpRequest::Type::POST) curl_easy_setopt(curl, CURLOPT_POST, 1L);
        if (t.type != HttpRequest::Type::DELETE || !t.body.empty()) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t.body.data());
        }
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        r.transferred = true;
        r.statusCode = status;
        if (status < 200 || status > 299) r.error = "HTTP status " + std::to_string(status);
    } else {
        r.statusCode = status;
        r.body.clear();  // nothing half-received is handed on
        r.headers.clear();
        if (body.overflow || code == CURLE_FILESIZE_EXCEEDED) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "response larger than %zu bytes", t.maxResponseSize);
            r.error = buf;
        } else if (headers.overflow) {
            r.error = "response headers too large";
        } else {
            r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
            if (code == CURLE_OPERATION_TIMEDOUT) r.error = "timed out: " + r.error;
        }
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace engine
