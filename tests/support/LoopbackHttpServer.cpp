/*
 * Wraps a cpp-httplib server so that a test can answer requests from a table of handlers. start()
 * and startTls() differ in the server object they create; both then go through serve(), which
 * binds, listens on its own thread and routes GET, POST, PUT and DELETE into Impl::serve. There
 * the request is recorded, its handler looked up and the Reply turned into a response. One mutex
 * guards the record, the table and the stop flag between test and server threads.
 */
#include "support/LoopbackHttpServer.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <strings.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

struct LoopbackHttpServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::vector<Request> seen;
    std::map<std::pair<std::string, std::string>, Handler> handlers;

    void serve(const httplib::Request& in, httplib::Response& out) {
        Request r;
        r.method = in.method;
        r.path = in.path;
        r.body = in.body;
        for (const auto& [k, v] : in.headers) r.headers.emplace(k, v);
        // httplib keeps the query out of path, so the raw text is cut from the target: "/a?x=1"
        // gives "x=1".
        auto q = in.target.find('?');
        if (q != std::string::npos) r.query = in.target.substr(q + 1);
        // The handler is copied out under the lock and called after its release, so a slow handler
        // holds up no other request and may itself call requests() or handle().
        Handler h;
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(r);
            auto it = handlers.find({r.method, r.path});
            if (it != handlers.end()) h = it->second;
        }
        if (!h) {
            out.status = 404;
            return;
        }
        Reply reply = h(r);
        if (reply.delayMs > 0) {
            std::unique_lock<std::mutex> lock(mutex);
            // The wait gives up the mutex while it sleeps. The predicate ignores spurious wake-ups
            // and ends the wait at once when stop() has already set the flag.
            stopping.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopped; });
            if (stopped) return;
        }
        out.status = reply.status;
        for (const auto& [k, v] : reply.headers) out.set_header(k, v);
        out.set_content(reply.body, reply.contentType.c_str());
    }
};

std::string LoopbackHttpServer::Request::header(const std::string& name) const {
    // A scan, because the multimap's own lookup is case-sensitive while HTTP header names are not.
    for (const auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return std::string();
}

LoopbackHttpServer::LoopbackHttpServer() : _impl(std::make_unique<Impl>()) {}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::handle(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->handlers[{method, path}] = std::move(handler);
}

namespace {

// A self-signed certificate for 127.0.0.1 and its key; the caller frees both.
bool makeCertificate(X509*& cert, EVP_PKEY*& key, std::string& pem) {
    key = EVP_RSA_gen(2048);
    cert = X509_new();
    if (!key || !cert) return false;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                               -1, 0);
    // Issuer equal to subject makes the certificate self-signed; the extension context below names
    // it in both roles for the same reason.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    for (const char* ext : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
        std::string text = ext;
        auto eq = text.find('=');
        X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
        if (!e) return false;
        X509_add_ext(cert, e, -1);
        X509_EXTENSION_free(e);
    }
    // Signing comes last because the signature covers every field and extension set above.
    if (!X509_sign(cert, key, EVP_sha256())) return false;
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    pem.assign(data, static_cast<size_t>(len));
    BIO_free(bio);
    return true;
}

}  // namespace

bool LoopbackHttpServer::start() {
    _impl->server = std::make_unique<httplib::Server>();
    return serve(false);
}

bool LoopbackHttpServer::startTls() {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;
    bool made = makeCertificate(cert, key, _certificatePem);
    if (made) _impl->server = std::make_unique<httplib::SSLServer>(cert, key);
    // The TLS server's context holds its own references, so these go at once. Both calls accept
    // null, which covers a certificate that was only partly made.
    X509_free(cert);
    EVP_PKEY_free(key);
    return made && serve(true);
}

bool LoopbackHttpServer::serve(bool tls) {
    _tls = tls;
    Impl* impl = _impl.get();
    httplib::Server& server = *impl->server;
    auto route = [impl](const httplib::Request& in, httplib::Response& out) { impl->serve(in, out); };
    server.Get(".*", route);
    server.Post(".*", route);
    server.Put(".*", route);
    server.Delete(".*", route);
    // One request per connection: an idle kept-alive connection of a client
    // would hold stop() up for the server's keep-alive time-out.
    server.set_keep_alive_max_count(1);
    // Binding happens before the thread starts, so the port is known to url() and a failed bind
    // leaves no thread to join.
    _port = server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    impl->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() only reaches a server that is already running.
    for (int i = 0; i < 5000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server.is_running();
}

void LoopbackHttpServer::stop() {
    if (!_impl) return;
    {
        // Setting the flag under the mutex keeps a reply that is just about to wait from missing
        // the notification. The wake-up must come before the join, or the join would last as long
        // as the longest delay. A repeated call finds no joinable thread and returns.
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->stopped = true;
    }
    _impl->stopping.notify_all();
    if (_impl->server) _impl->server->stop();
    if (_impl->thread.joinable()) _impl->thread.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return (_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(_port) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->seen;
}

}  // namespace testsupport
