/*
 * Plays a small rank service on top of LoopbackHttpServer. The constructor binds the four
 * endpoints to answer(), which logs the call, takes the next scripted fault and then either
 * returns a canned reply or hands the call to registerPlayer, pushScore, pullBoard or the lookup
 * answer. Handlers run on server threads while the test scripts faults and reads calls, so the
 * calls, players, scripts and lookup answer share one non-recursive mutex; the list size and delay
 * are atomics instead. Methods that lock must not be called with that mutex held.
 */
#include "support/LoopbackRankServer.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

namespace {

using Reply = LoopbackHttpServer::Reply;

// Long enough for any client time-out of a test; cut short when the server stops.
constexpr int kNoAnswerMs = 10 * 60 * 1000;
constexpr int kDeepNesting = 200000;

Reply json(int status, const std::string& body) { return Reply{status, body, "application/json"}; }

// A refusal also travels as HTTP 200; the verdict is the "status" number in the JSON, so a client
// has to read the body to see it.
Reply status(int value, const std::string& msg) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("status");
    w.Int(value);
    w.Key("msg");
    w.String(msg.c_str(), static_cast<rapidjson::SizeType>(msg.size()));
    w.EndObject();
    return json(200, buffer.GetString());
}

// The whole text has to be a number: "12" gives 12, while "12x" and "" give the fallback. Values
// out of range are clamped by strtoll to the limits of long long.
long long number(const std::string& text, long long fallback) {
    if (text.empty()) return fallback;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0' ? v : fallback;
}

std::string countryOf(const std::string& uinfo) {
    rapidjson::Document d;
    // The iterative parser keeps its state on the heap, so a deeply nested profile sent by a
    // client cannot exhaust the call stack.
    d.Parse<rapidjson::kParseIterativeFlag>(uinfo.data(), uinfo.size());
    if (d.HasParseError() || !d.IsObject()) return std::string();
    auto it = d.FindMember("countryCode");
    return it != d.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

// The profile goes out as a JSON string, not as a nested object, so a client has to parse "i" a
// second time to get at its members.
void writeEntry(rapidjson::Writer<rapidjson::StringBuffer>& w, long long rank, const std::string& uid,
                const std::string& uinfo, long long score) {
    w.StartObject();
    w.Key("r");
    w.Int64(rank);
    w.Key("u");
    w.String(uid.c_str(), static_cast<rapidjson::SizeType>(uid.size()));
    w.Key("i");
    w.String(uinfo.c_str(), static_cast<rapidjson::SizeType>(uinfo.size()));
    w.Key("s");
    w.Int64(score);
    w.EndObject();
}

}  // namespace

std::string LoopbackRankServer::Call::field(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return std::string();
}

bool LoopbackRankServer::Call::hasField(const std::string& name) const {
    for (const auto& kv : fields)
        if (kv.first == name) return true;
    return false;
}

LoopbackRankServer::LoopbackRankServer() {
    for (Endpoint e : {Endpoint::Register, Endpoint::Pull, Endpoint::Push, Endpoint::Lookup}) {
        _http.handle(e == Endpoint::Lookup ? "GET" : "POST", pathOf(e),
                     [this, e](const LoopbackHttpServer::Request& request) { return answer(e, request); });
    }
}

// _http is the first data member and so is destroyed last. Without this stop, a handler could
// still be using the mutex and maps after they are gone.
LoopbackRankServer::~LoopbackRankServer() { stop(); }

bool LoopbackRankServer::start() { return _http.start(); }

void LoopbackRankServer::stop() { _http.stop(); }

std::string LoopbackRankServer::baseUrl() const { return _http.url(""); }

std::string LoopbackRankServer::lookupUrl() const { return _http.url(pathOf(Endpoint::Lookup)); }

const char* LoopbackRankServer::pathOf(Endpoint endpoint) {
    switch (endpoint) {
        case Endpoint::Register: return "/api/rank/setUserInfo";
        case Endpoint::Pull: return "/api/rank/getUserRakInfo";
        case Endpoint::Push: return "/api/rank/setRaktype";
        case Endpoint::Lookup: return "/json/";
    }
    return "";
}

LoopbackRankServer::Fields LoopbackRankServer::splitBody(const std::string& body) {
    Fields fields;
    size_t at = 0;
    // The bound includes body.size() so that the text after the last "&" is handled; the next step
    // then moves past the end. "a=1&&b=x=y&c" gives (a, "1"), (b, "x=y") and (c, ""): empty pieces
    // are dropped, and a piece without "=" becomes a field with an empty value.
    while (at <= body.size()) {
        size_t amp = body.find('&', at);
        if (amp == std::string::npos) amp = body.size();
        const std::string piece = body.substr(at, amp - at);
        const size_t eq = piece.find('=');
        if (!piece.empty()) {
            if (eq == std::string::npos)
                fields.emplace_back(piece, "");
            else
                fields.emplace_back(piece.substr(0, eq), piece.substr(eq + 1));
        }
        at = amp + 1;
    }
    return fields;
}

void LoopbackRankServer::script(Endpoint endpoint, Fault fault, int times) {
    std::lock_guard<std::mutex> lock(_mutex);
    // A standing fault replaces the endpoint's earlier one and leaves its queue alone. Scripting
    // Fault::None with a negative count therefore ends a standing fault, and a count of 0 changes
    // nothing.
    if (times < 0) {
        _forever[endpoint] = fault;
        return;
    }
    for (int i = 0; i < times; ++i) _scripts[endpoint].push_back(fault);
}

void LoopbackRankServer::setLookupAnswer(int status, const std::string& body) {
    std::lock_guard<std::mutex> lock(_mutex);
    _lookupStatus = status;
    _lookupBody = body;
}

void LoopbackRankServer::addPlayer(const Player& player) {
    std::lock_guard<std::mutex> lock(_mutex);
    _players[player.uid] = player;
}

bool LoopbackRankServer::hasPlayer(const std::string& uid) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _players.count(uid) > 0;
}

LoopbackRankServer::Player LoopbackRankServer::player(const std::string& uid) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _players.find(uid);
    return it == _players.end() ? Player{} : it->second;
}

std::vector<LoopbackRankServer::Call> LoopbackRankServer::calls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<LoopbackRankServer::Call> LoopbackRankServer::calls(Endpoint endpoint) const {
    std::vector<Call> out;
    // calls() takes the lock and returns a copy, so its elements can be moved from without
    // touching the log.
    for (Call& c : calls())
        if (c.endpoint == endpoint) out.push_back(std::move(c));
    return out;
}

size_t LoopbackRankServer::callCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls.size();
}

LoopbackRankServer::Fault LoopbackRankServer::nextFault(Endpoint endpoint) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Queued faults are used up first, one per request; the standing fault applies only once the
    // queue is empty.
    auto& queue = _scripts[endpoint];
    if (!queue.empty()) {
        Fault f = queue.front();
        queue.pop_front();
        return f;
    }
    auto it = _forever.find(endpoint);
    return it == _forever.end() ? Fault::None : it->second;
}

LoopbackHttpServer::Reply LoopbackRankServer::answer(Endpoint endpoint, const LoopbackHttpServer::Request& request) {
    Call call;
    call.endpoint = endpoint;
    call.method = request.method;
    call.path = request.path;
    call.query = request.query;
    call.body = request.body;
    call.fields = splitBody(request.body);
    {
        // Logged before the fault is chosen, so requests that get a fault count in calls() too.
        // The block ends before nextFault(), which locks the same mutex.
        std::lock_guard<std::mutex> lock(_mutex);
        _calls.push_back(call);
    }
    const Fault fault = nextFault(endpoint);
    switch (fault) {
        case Fault::Refuse: return status(0, "refused");
        // The "late" reply is held back by the delay; stopping the server ends the wait and drops
        // it.
        case Fault::NoAnswer: {
            Reply r = status(1, "late");
            r.delayMs = kNoAnswerMs;
            return r;
        }
        case Fault::ServerError: return Reply{500, "internal error"};
        case Fault::Garbage: return Reply{200, "<html>rank server</html>\x01\xff", "text/html"};
        case Fault::DeepNesting: {
            std::string body = "{\"status\":1,\"msg\":\"\",\"data\":";
            // The brackets are never closed, so the text is incomplete as well as deep; a parser
            // meets the depth first.
            body.append(kDeepNesting, '[');
            return json(200, body);
        }
        // These go on to the normal handling. HugeList alters nothing but a pull, and Slow delays
        // the reply only after the work is done: a slow push has stored its score even if the
        // client gives up waiting.
        case Fault::None:
        case Fault::HugeList:
        case Fault::Slow: break;
    }
    Reply reply;
    switch (endpoint) {
        case Endpoint::Register: reply = registerPlayer(call); break;
        case Endpoint::Push: reply = pushScore(call); break;
        case Endpoint::Pull: reply = pullBoard(call, fault == Fault::HugeList); break;
        case Endpoint::Lookup: {
            std::lock_guard<std::mutex> lock(_mutex);
            reply = json(_lookupStatus, _lookupBody);
            break;
        }
    }
    if (fault == Fault::Slow) reply.delayMs = _slowDelayMs;
    return reply;
}

LoopbackHttpServer::Reply LoopbackRankServer::registerPlayer(const Call& call) {
    for (const char* name : {"uinfo", "uid", "tag", "type"})
        if (!call.hasField(name)) return status(0, std::string("missing ") + name);
    const std::string uid = call.field("uid");
    if (uid.empty()) return status(0, "empty uid");
    std::lock_guard<std::mutex> lock(_mutex);
    // Creates the player or updates the existing one; the score is not touched, so registering
    // again keeps the best. "tag" and "type" must be present, but their values are not used.
    Player& p = _players[uid];
    p.uid = uid;
    p.uinfo = call.field("uinfo");
    p.country = countryOf(p.uinfo);
    return status(1, "ok");
}

LoopbackHttpServer::Reply LoopbackRankServer::pushScore(const Call& call) {
    for (const char* name : {"uid", "tag", "score", "uinfo", "type"})
        if (!call.hasField(name)) return status(0, std::string("missing ") + name);
    const std::string uid = call.field("uid");
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _players.find(uid);
    if (it == _players.end()) return status(0, "not registered");
    Player& p = it->second;
    // Only a higher score counts: with 500 stored, a push of 300 leaves 500. Text that is not a
    // number counts as 0. The profile and country are replaced either way.
    p.score = std::max(p.score, number(call.field("score"), 0));
    p.uinfo = call.field("uinfo");
    p.country = countryOf(p.uinfo);
    return status(1, "ok");
}

LoopbackHttpServer::Reply LoopbackRankServer::pullBoard(const Call& call, bool huge) {
    for (const char* name : {"uid", "tag", "type", "start", "end"})
        if (!call.hasField(name)) return status(0, std::string("missing ") + name);
    const std::string uid = call.field("uid");
    const bool byCountry = call.hasField("country");
    const std::string country = call.field("country");
    // Places are zero-based and both ends are included: start 2 and end 4 give ranks 3, 4 and 5.
    // Without usable numbers the range is 0 to 99, the first hundred places.
    const long long start = std::max(0LL, number(call.field("start"), 0));
    const long long end = number(call.field("end"), 99);

    std::vector<Player> board;
    Player own;
    bool known = false;
    {
        // Players are copied under the lock, so sorting and writing the answer hold up no other
        // request.
        std::lock_guard<std::mutex> lock(_mutex);
        for (const auto& [id, p] : _players)
            if (!byCountry || p.country == country) board.push_back(p);
        auto it = _players.find(uid);
        if (it != _players.end()) {
            own = it->second;
            known = true;
        }
    }
    // Equal scores are ordered by uid, which is unique here, so ranks are the same on every pull.
    std::sort(board.begin(), board.end(), [](const Player& a, const Player& b) {
        return a.score != b.score ? a.score > b.score : a.uid < b.uid;
    });
    if (huge) {
        board.clear();
        // Scores fall by one per entry, so the generated list is already in rank order and needs
        // no sorting.
        for (int i = 0; i < _hugeListSize; ++i)
            board.push_back(Player{"bulk-" + std::to_string(i), "{\"nick\":\"n\"}", country, 100000 - i});
    }

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("status");
    w.Int(1);
    w.Key("msg");
    w.String("ok");
    w.Key("data");
    w.StartArray();
    // Stays -1 when the player is unknown or not on this board, for example when filtered out by
    // country. The own entry is still written first, so board entries begin at the second element
    // of "data".
    long long ownRank = -1;
    for (size_t i = 0; i < board.size(); ++i)
        if (known && board[i].uid == uid) ownRank = static_cast<long long>(i) + 1;
    writeEntry(w, ownRank, uid, known ? own.uinfo : std::string(), known ? own.score : 0);
    // A huge list ignores the places asked for.
    const long long first = huge ? 0 : start;
    // The last index is included, hence the minus one: 5000 entries end at 4999, and an empty list
    // gives -1, which skips the loop.
    const long long last = huge ? static_cast<long long>(board.size()) - 1 : end;
    for (long long i = first; i <= last && i < static_cast<long long>(board.size()); ++i)
        writeEntry(w, i + 1, board[size_t(i)].uid, board[size_t(i)].uinfo, board[size_t(i)].score);
    w.EndArray();
    w.EndObject();
    return json(200, buffer.GetString());
}

}  // namespace testsupport
