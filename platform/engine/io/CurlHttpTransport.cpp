/*
 * Runs HTTP transfers through libcurl in two ways: start() queues one for a worker thread that
 * drives many at once, and perform() runs one on the calling thread until it ends. Both wrap the
 * transfer in an Easy, whose prepare() checks it and sets up the handle and whose finish() turns
 * libcurl's outcome into an HttpResult. The queue and the stop flag are what callers and worker
 * share; libcurl's wakeup call ends the worker's sleep when either changes. Once shutdown() has
 * returned, the worker delivers no more completions.
 */
#include "engine/io/CurlHttpTransport.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include <strings.h>

namespace engine {
namespace {

// Several transports or perform() calls may begin on different threads, and libcurl's global
// set-up must happen once, before any handle is made.
std::once_flag s_curlInit;

void initCurl() {
    std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where onData() collects bytes, and how many it may hold. Body and headers each have their own,
// so each is measured against the limit separately.
struct Sink {
    std::vector<char>* out = nullptr;
    size_t cap = 0;
    bool overflow = false;
};

size_t onData(char* p, size_t size, size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * n;
    // Filling up to the cap exactly is allowed: with a cap of 10 and 8 bytes held, 2 more fit and
    // 3 are refused whole. The flag lets finish() tell this from other write errors.
    if (sink->out->size() + bytes > sink->cap) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->out->insert(sink->out->end(), p, p + bytes);
    return bytes;
}

// libcurl calls this regularly during a transfer; a non-zero answer aborts it. The flag must
// therefore outlive the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

// A line break inside a header would begin another header on the wire. Tab and DEL are refused as
// well; bytes from 0x80 up pass, which is why the loop reads unsigned characters.
bool hasControlCharacters(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// The scheme must be passed in lower case, as only the URL's side is lowered. The URL has to be
// longer than the prefix, so a bare scheme without a host does not match.
bool hasScheme(const std::string& url, const char* scheme) {
    size_t n = std::strlen(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// The address a redirect reply pointed at: libcurl's idea of it, or else
// the last "Location:" line among the reply headers.
std::string redirectTarget(CURL* curl, const std::vector<char>& headers) {
    char* url = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &url) == CURLE_OK && url && *url) return url;
    std::string text(headers.begin(), headers.end());
    // Overwritten by each match, since the collected headers hold the replies of every hop and the
    // last one is the redirect in question.
    std::string found;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() > 9 && strncasecmp(line.c_str(), "location:", 9) == 0) {
            size_t b = line.find_first_not_of(" \t", 9);
            size_t e = line.find_last_not_of(" \t\r");
            found = b == std::string::npos ? std::string() : line.substr(b, e - b + 1);
        }
    }
    return found;
}

}  // namespace

// One transfer's libcurl handle and everything it points into.
struct CurlHttpTransport::Easy {
    // libcurl keeps pointers to this transfer's body and to the buffers and sinks below, so an
    // Easy must stay at one address from prepare() until its handle is gone. Copying is deleted
    // for that reason, which also rules out moving.
    HttpTransfer transfer;
    Completion done;
    CURL* curl = nullptr;
    curl_slist* headerList = nullptr;
    char errbuf[CURL_ERROR_SIZE] = {0};
    HttpResult result;
    Sink body;
    Sink headers;
    bool https = false;

    Easy() = default;
    Easy(const Easy&) = delete;
    Easy& operator=(const Easy&) = delete;
    ~Easy() {
        // The handle goes first because it still refers to the header list.
        if (curl) curl_easy_cleanup(curl);
        if (headerList) curl_slist_free_all(headerList);
    }

    // Checks the transfer and sets up the handle; false (with the reason in
    // result.error) when the transfer is refused before it starts.
    bool prepare(const std::atomic<bool>* cancel) {
        const HttpTransfer& t = transfer;
        https = hasScheme(t.url, "https://");
        if (!https && !hasScheme(t.url, "http://")) {
            result.error = "unsupported URL scheme (only http and https)";
            return false;
        }
        if (hasControlCharacters(t.url)) {
            result.error = "malformed URL";
            return false;
        }
        for (const auto& h : t.headers) {
            if (hasControlCharacters(h) || h.find(':') == std::string::npos) {
                result.error = "malformed request header";
                return false;
            }
        }
        // Stays null for GET, which selects the plain branch at the end.
        const char* method = nullptr;
        switch (t.type) {
            case HttpRequest::Type::GET: break;
            case HttpRequest::Type::POST: method = "POST"; break;
            case HttpRequest::Type::PUT: method = "PUT"; break;
            case HttpRequest::Type::DELETE: method = "DELETE"; break;
            case HttpRequest::Type::UNKNOWN:
                result.error = "no request type";
                return false;
        }
        curl = curl_easy_init();
        if (!curl) {
            result.error = "cannot start a transfer";
            return false;
        }
        // The sinks point into result, so result must not be moved away while the transfer is
        // running.
        body = Sink{&result.body, t.maxResponseSize};
        headers = Sink{&result.headers, t.maxResponseSize};
        for (const auto& h : t.headers) headerList = curl_slist_append(headerList, h.c_str());
        // No "100-continue" round trip before bodies.
        headerList = curl_slist_append(headerList, "Expect:");

        curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // What started encrypted stays encrypted.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        // A sixth redirect ends the transfer with an error, which also breaks redirect loops.
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Without a file, libcurl's default certificate store stays in use.
        if (!t.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, t.caFile.c_str());
        // Keeps libcurl from using signals for time-outs, which would not be suitable in a process
        // with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
        // Zero and negative values become 30 seconds here and for the total time below. Passing 0
        // on would mean libcurl's own default for connecting and no limit at all for the whole
        // transfer.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                         static_cast<long>(t.connectTimeoutSeconds > 0 ? t.connectTimeoutSeconds : 30));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(t.timeoutSeconds > 0 ? t.timeoutSeconds : 30));
        // Turns down a reply whose announced length is already too large; onData() covers replies
        // that announce none.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxResponseSize));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onData);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &headers);
        if (cancel) {
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
        }
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
        if (method) {
            // Sets only the method word. PUT, and DELETE with a body, send their bytes through the
            // POST options below, which would otherwise make the request a POST.
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
            if (t.type == HttpRequest::Type::POST) curl_easy_setopt(curl, CURLOPT_POST, 1L);
            if (t.type != HttpRequest::Type::DELETE || !t.body.empty()) {
                // The explicit size lets a body contain zero bytes. libcurl does not copy the
                // data, so it reads straight from transfer.body while sending.
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, t.body.data());
            }
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        return true;
    }

    // Turns libcurl's outcome into the result.
    void finish(CURLcode code) {
        HttpResult& r = result;
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        r.statusCode = status;
        if (code == CURLE_OK) {
            r.transferred = true;
            if (status < 200 || status > 299) r.error = "HTTP status " + std::to_string(status);
            return;
        }
        std::string target;
        // The target has to be looked up before the headers are cleared, since they are the
        // fallback source for it. It stays empty unless an https transfer got a 3xx reply leading
        // to a protocol that is not allowed.
        if (https && code == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status <= 399)
            target = redirectTarget(curl, r.headers);
        r.body.clear();  // nothing half-received is handed on
        r.headers.clear();
        if (!target.empty()) {
            const size_t colon = target.find("://");
            const std::string scheme = colon == std::string::npos ? "another scheme" : target.substr(0, colon);
            r.error = "refused redirect from https to " + scheme + ": " + target;
        } else if (body.overflow || code == CURLE_FILESIZE_EXCEEDED) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "response larger than %zu bytes", transfer.maxResponseSize);
            r.error = buf;
        } else if (headers.overflow) {
            // Reached only when the body was within bounds; libcurl itself would report just a
            // failed write.
            r.error = "response headers too large";
        } else {
            // The buffer holds the more detailed text but may be empty, in which case the general
            // text for the code is used.
            r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
            if (code == CURLE_OPERATION_TIMEDOUT) r.error = "timed out: " + r.error;
        }
    }
};

CurlHttpTransport::CurlHttpTransport() {
    initCurl();
    _multi = curl_multi_init();
    // The worker starts last because run() reads _multi at once. Without a multi handle there is
    // no worker, and start() fails each transfer itself.
    if (_multi) _worker = std::thread([this] { run(); });
}

CurlHttpTransport::~CurlHttpTransport() {
    // The worker must have been joined before the multi handle it uses is freed.
    shutdown();
    if (_multi) curl_multi_cleanup(_multi);
}

// Returns without waiting for the transfer. The completion runs on the worker thread, or on the
// caller's own thread when there is no multi handle. After shutdown the transfer is dropped and
// its completion does not run.
void CurlHttpTransport::start(HttpTransfer transfer, Completion done) {
    if (!_multi) {
        // libcurl could not be set up: the transfer fails at once.
        HttpResult r;
        r.error = "cannot start a transfer";
        if (done && !_stop) done(std::move(r));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stop) return;
        _jobs.push_back(Job{std::move(transfer), std::move(done)});
    }
    // A wakeup sent while the worker is busy makes its next poll return at once, so a job queued
    // just before the worker sleeps is not left waiting.
    curl_multi_wakeup(_multi);
}

// Must not be called from a completion on the worker, which would then wait for itself. A repeated
// call is harmless, as the thread is no longer joinable.
void CurlHttpTransport::shutdown() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock, so a concurrent start() either sees the flag or has its job cleared
        // here.
        _stop = true;
        _jobs.clear();
    }
    if (_multi) curl_multi_wakeup(_multi);
    if (_worker.joinable()) _worker.join();
}

void CurlHttpTransport::run() {
    CURLM* multi = _multi;
    // Owns each Easy while the multi handle refers to it, keyed by the handle that libcurl reports
    // back. Handles must leave the multi before their Easy is destroyed.
    std::map<CURL*, std::unique_ptr<Easy>> running;
    auto complete = [](std::unique_ptr<Easy> easy) {
        if (easy->done) easy->done(std::move(easy->result));
    };
    while (!_stop) {
        std::deque<Job> jobs;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Takes the whole queue in one step, so completions run without the lock and may call
            // start() themselves.
            jobs.swap(_jobs);
        }
        for (Job& job : jobs) {
            auto easy = std::make_unique<Easy>();
            easy->transfer = std::move(job.transfer);
            easy->done = std::move(job.done);
            // Queued transfers have no cancel flag; they end early only through shutdown().
            if (!easy->prepare(nullptr)) {
                complete(std::move(easy));
                continue;
            }
            if (curl_multi_add_handle(multi, easy->curl) != CURLM_OK) {
                easy->result.error = "cannot start a transfer";
                complete(std::move(easy));
                continue;
            }
            running.emplace(easy->curl, std::move(easy));
        }
        if (_stop) break;

        int stillRunning = 0;
        // Does whatever work is possible now for all running transfers, without waiting; those
        // that ended are then reported as messages.
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            std::unique_ptr<Easy> easy = std::move(it->second);
            running.erase(it);
            const CURLcode code = msg->data.result;  // read before the handle leaves the multi
            curl_multi_remove_handle(multi, easy->curl);
            easy->finish(code);
            // The stop flag may have been set in the meantime; the finished result is then dropped
            // along with its Easy.
            if (_stop) break;
            complete(std::move(easy));
        }
        if (_stop) break;
        // Sleeps until a socket is ready, a time-out is due, or start() or
        // shutdown() wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Abandoned: no completion runs after shutdown.
    for (auto& [curl, easy] : running) curl_multi_remove_handle(multi, curl);
}

// Blocks until the transfer ends and uses neither queue nor worker, so shutdown() does not
// interrupt it; setting the cancel flag does. A null flag means it cannot be cancelled.
HttpResult CurlHttpTransport::perform(const HttpTransfer& transfer, const std::atomic<bool>* cancel) {
    initCurl();
    Easy easy;
    easy.transfer = transfer;
    if (!easy.prepare(cancel)) return std::move(easy.result);
    easy.finish(curl_easy_perform(easy.curl));
    // The explicit move is needed because a member of a local object would otherwise be copied,
    // body included.
    return std::move(easy.result);
}

}  // namespace engine
