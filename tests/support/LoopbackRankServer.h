#pragma once
// A rank server and a country lookup on 127.0.0.1 for tests of the
// leaderboard client, over the harness's LoopbackHttpServer.
//
// It reads request bodies the way the real server does: the raw body is
// split at every "&", each piece at its first "=", and nothing is decoded.
// Players are kept in memory by user id. It answers the four commands
//   POST /api/rank/setUserInfo   uinfo, uid, tag, type           registers (or updates) the player
//   POST /api/rank/setRaktype    uid, tag, score, uinfo, type    keeps the player's best
//   POST /api/rank/getUserRakInfo uid, tag, type, start, end [, country]
//                                 {"status":1,"msg":"ok","data":[own entry, board from place start to end]}
// with {"status":1,"msg":"ok"} when accepted and {"status":0,"msg":why}
// otherwise, and the lookup GET /json/ with a scripted answer (by default
// {"status":"success","countryCode":"US"}).
//
// Faults are scripted per endpoint, for the next requests in order:
//
//   testsupport::LoopbackRankServer server;
//   ASSERT_TRUE(server.start());
//   server.script(Endpoint::Push, Fault::ServerError);   // the next push answers 500
//   SDKConfig::serverUrl = server.baseUrl();
//   SDKConfig::lookupUrl = server.lookupUrl();

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace testsupport {

class LoopbackRankServer {
public:
    enum class Endpoint { Register, Pull, Push, Lookup };
    enum class Fault {
        None,         // the normal answer
        Refuse,       // {"status":0,"msg":"refused"}
        NoAnswer,     // accepts the request and never answers (until the server stops)
        ServerError,  // status 500
        Garbage,      // status 200 with a body that is not JSON
        DeepNesting,  // status 200 with JSON nested far deeper than any stack allows
        HugeList,     // a pull answer with hugeListSize() board entries
        Slow,         // the normal answer after slowDelayMs()
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct Call {
        Endpoint endpoint = Endpoint::Lookup;
        std::string method;
        std::string path;
        std::string query;
        std::string body;
        Fields fields;  // the body split as the server splits it
        // The first value of a field, "" when absent.
        std::string field(const std::string& name) const;
        bool hasField(const std::string& name) const;
    };
    struct Player {
        std::string uid;
        std::string uinfo;    // the profile text as it arrived
        std::string country;  // the profile's "countryCode"
        long long score = 0;
    };

    LoopbackRankServer();
    ~LoopbackRankServer();
    LoopbackRankServer(const LoopbackRankServer&) = delete;
    LoopbackRankServer& operator=(const LoopbackRankServer&) = delete;

    bool start();
    void stop();

    // "http://127.0.0.1:<port>": SDKConfig::serverUrl.
    std::string baseUrl() const;
    // baseUrl() + "/json/": SDKConfig::lookupUrl.
    std::string lookupUrl() const;

    // The next `times` requests of the endpoint get the fault (times < 0:
    // every request from now on). Scripts of one endpoint run in order.
    void script(Endpoint endpoint, Fault fault, int times = 1);
    // What the lookup answers when no fault is scripted.
    void setLookupAnswer(int status, const std::string& body);
    void setHugeListSize(int entries) { _hugeListSize = entries; }
    int hugeListSize() const { return _hugeListSize; }
    void setSlowDelayMs(int ms) { _slowDelayMs = ms; }
    int slowDelayMs() const { return _slowDelayMs; }

    void addPlayer(const Player& player);
    bool hasPlayer(const std::string& uid) const;
    Player player(const std::string& uid) const;

    // Every request so far, in the order they arrived.
    std::vector<Call> calls() const;
    std::vector<Call> calls(Endpoint endpoint) const;
    size_t callCount() const;

    // The server's reading of a body: split at every "&", then at the first "=".
    static Fields splitBody(const std::string& body);
    static const char* pathOf(Endpoint endpoint);

private:
    LoopbackHttpServer::Reply answer(Endpoint endpoint, const LoopbackHttpServer::Request& request);
    Fault nextFault(Endpoint endpoint);
    LoopbackHttpServer::Reply registerPlayer(const Call& call);
    LoopbackHttpServer::Reply pushScore(const Call& call);
    LoopbackHttpServer::Reply pullBoard(const Call& call, bool huge);

    LoopbackHttpServer _http;
    mutable std::mutex _mutex;
    std::vector<Call> _calls;
    std::map<std::string, Player> _players;
    std::map<Endpoint, std::deque<Fault>> _scripts;
    std::map<Endpoint, Fault> _forever;
    int _lookupStatus = 200;
    std::string _lookupBody = "{\"status\":\"success\",\"countryCode\":\"US\"}";
    std::atomic<int> _hugeListSize{5000};
    std::atomic<int> _slowDelayMs{300};
};

}  // namespace testsupport
