/*
 * Runs the player's side of the leaderboard: find the country, register, push the best score, pull
 * the two boards. The steps are chained through callbacks, so each one starts from the answer of
 * the one before it, and the update methods decide where in the chain to enter. All four rank
 * commands pass through send, which raises one in-flight flag per command and lowers it when the
 * response has been handled. Pending callbacks hold a weak reference to _alive and do nothing once
 * the instance is gone. load has to run first, since registration and push need the user id it
 * sets.
 */
#include "online/RankBoardSystem.h"

#include "engine/base/Log.h"
#include "engine/base/RandomHelper.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"
#include "foundation/RapidJsonUtils.h"
#include "foundation/SDKConfig.h"
#include "foundation/Tools.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/NormalGameMode.h"
#include "online/Http.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"

RankBoardSystem* RankBoardSystem::_instance = nullptr;

namespace {

// Per command: the Http tag and the text a refused request answers with.
struct CommandSending {
    const char* tag;
    const char* refusal;
};

// The entries are static, so the returned pointer stays valid after the call. A value outside the
// four commands gives null, which send takes as nothing to do.
const CommandSending* sendingOf(RequestCommand command) {
    static const CommandSending registerUser{"registUser", "-------------------------_isRegist = true"};
    static const CommandSending pullGlobal{"pullGlobalRankData", "-------------------------_isGlobalPull = true"};
    static const CommandSending pullLocal{"pullLocalRankData", "-------------------------_isLocalPull = true"};
    static const CommandSending pushScore{"pushRankData", "-------------------------_isPush = true"};
    switch (command) {
        case RequestCommand::RegisterUser: return &registerUser;
        case RequestCommand::PullGlobal: return &pullGlobal;
        case RequestCommand::PullLocal: return &pullLocal;
        case RequestCommand::PushScore: return &pushScore;
    }
    return nullptr;
}

// The pulls are left out, so a player without an id can still see the boards.
bool needsUid(RequestCommand command) {
    return command == RequestCommand::RegisterUser || command == RequestCommand::PushScore;
}

int allTimeBest() { return NormalGameMode::UserData.getHistoryScore(RankBoardSystem::kAllTimeBestIndex); }

}  // namespace

RankBoardSystem::RankBoardSystem() = default;

RankBoardSystem* RankBoardSystem::getInstance() {
    if (!_instance) _instance = new RankBoardSystem();
    return _instance;
}

// Deleting the instance also destroys _alive, which is how the callbacks of requests still pending
// learn that their this pointer is dead.
void RankBoardSystem::destroyInstance() {
    delete _instance;
    _instance = nullptr;
}

// ---- Start-up and the country lookup ----------------------------------------

void RankBoardSystem::load() {
    initDefaultNameList();
    _isFirstPopNickName = kx::SingletonT<uiData>::getInstance()->isFirstPopNickName;
    _uid = SDKConfig::uuid;
    // Comes last because its answer may register the player, and a registration sends nothing
    // while _uid is empty.
    initCountryCode();
}

void RankBoardSystem::initDefaultNameList() {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile("name.txt");
    _defaultNames = Tools::split(text, ";");
}

void RankBoardSystem::initCountryCode() {
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(SDKConfig::lookupUrl);
    request->setTag("getCountryCode");
    // The lambda keeps a raw this pointer, so it must test this reference before it touches any
    // member.
    std::weak_ptr<char> alive = _alive;
    request->setResponseCallback([this, alive](engine::HttpClient*, engine::HttpResponse* response) {
        if (alive.expired()) return;
        onCountryCodeAnswer(response);
    });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kLookupConnectTimeoutSeconds);
    client->send(request);
    request->release();
}

// The length is tested first, so both indexes exist. "DE" passes; "de", "DEU" and "D1" do not.
bool RankBoardSystem::isCountryCode(const std::string& code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

// A failed transfer or an unparsable body returns early and leaves _hasCountryCode false, so a
// later call looks the country up again. An empty body, or an answer without a usable code, runs
// to the end: the lookup counts as answered and _countryCode keeps its value, "WW" at first.
void RankBoardSystem::onCountryCodeAnswer(engine::HttpResponse* response) {
    if (!response) {
        engine::log("getCountryCode failed ,no Response");
        return;
    }
    if (!response->isSucceed()) {
        engine::log("getCountryCode failed : %s", response->getErrorBuffer());
        return;
    }
    const std::vector<char>& body = *response->getResponseData();
    if (!body.empty()) {
        const std::string text(body.begin(), body.end());
        rapidjson::Document document;
        if (!rapidjson::Utils::read(text, document)) {
            engine::log("getCountryCode GetParseError %u\n", static_cast<unsigned>(document.GetParseError()));
            return;
        }
        // The service is not ours: its code goes into request bodies, the
        // stored settings, the log and a flag frame name, so only two
        // capital letters are taken; any other answer counts as one without
        // a code.
        std::string code;
        if (rapidjson::Utils::read(document, "countryCode", code) && isCountryCode(code)) {
            engine::log("getCountryCode CountryCode Success :  %s", code.c_str());
            _countryCode = code;
        }
    }
    kx::SingletonT<uiData>::getInstance()->countryCode = _countryCode;
    _hasCountryCode = true;
    // Lookups may overlap and each answer can get here. While a registration is in flight a second
    // one is refused by its flag, and after an accepted one this test stops it.
    if (!_hasRegist) registerUserInfo();
}

// The lookup answers through a callback, so the call that starts one normally still gives false
// and a later call sees the result.
bool RankBoardSystem::hasNetwork() {
    if (!_hasCountryCode) initCountryCode();
    return VantaSDK::isNetworkConnected() && _hasCountryCode;
}

// Before load, _uid is empty too, so without the first test an entry without an id would count as
// the player.
bool RankBoardSystem::isSelf(const std::string& uid) const { return !uid.empty() && uid == _uid; }

void RankBoardSystem::setFirstPopNickName(bool value) {
    _isFirstPopNickName = value;
    kx::SingletonT<uiData>::getInstance()->isFirstPopNickName = value;
}

std::string RankBoardSystem::randomFormDefaultName() const {
    // With no names the last index below would be -1, which is no valid range to draw from.
    if (_defaultNames.empty()) return std::string();
    const int last = static_cast<int>(_defaultNames.size()) - 1;
    return _defaultNames[static_cast<size_t>(engine::RandomHelper::random_int(0, last))];
}

// ---- Register, push, pull ---------------------------------------------------

void RankBoardSystem::updateUserInfo() {
    if (!_hasCountryCode) initCountryCode();
    if (_hasRegist) {
        pushRankBoardData();
        return;
    }
    registerUserInfo([this](bool ok, const std::string& text) {
        if (!ok) {
            engine::log("----------RankBoardSystem : %s", text.c_str());
            return;
        }
        _hasRegist = true;
        // Runs while the registration's flag is still set. The push has a flag of its own, so it
        // is not refused for that.
        pushRankBoardData();
    });
}

void RankBoardSystem::registerUserInfo() {
    // Only marks the player as registered; unlike updateUserInfo it starts no push or pull
    // afterwards.
    registerUserInfo([this](bool ok, const std::string& text) { onRegistered(ok, text); });
}

void RankBoardSystem::onRegistered(bool ok, const std::string& text) {
    if (ok)
        _hasRegist = true;
    else
        engine::log("----------RankBoardSystem : %s", text.c_str());
}

void RankBoardSystem::pushRankBoardData() {
    const int best = allTimeBest();
    // _lastPushScore is not stored and starts at 0, so a best of 0 is never pushed first, and any
    // higher best is pushed again in each run.
    if (_lastPushScore == best) {
        pullBothBoards();
        return;
    }
    // Only a push the server accepted records the best it carried; a refused
    // or failed one leaves the next update to push again.
    pushRankBoardData([this, best](bool ok, const std::string&) {
        // This is the best read before the send. If it was 5200 and a game reached 5400 meanwhile,
        // 5200 is recorded and the next update sees a difference and pushes again.
        if (ok) _lastPushScore = best;
        // Outside the test on purpose of order: a failed or refused push is still followed by the
        // pulls. Without a user id the callback is not called, so no pull follows.
        pullBothBoards();
    });
}

void RankBoardSystem::pullBothBoards() {
    if (!_hasCountryCode) initCountryCode();
    // The two pulls have separate flags, so a refused global pull does not hold back the country
    // one.
    pullRankBoardGlobalData([this](bool ok, const std::string& text) { onGlobalPulled(ok, text); });
    if (!_hasCountryCode) initCountryCode();
    pullRankBoardLocalData([this](bool ok, const std::string& text) { onLocalPulled(ok, text); });
}

void RankBoardSystem::pullGlobalInfo() {
    if (!_hasCountryCode) initCountryCode();
    pullRankBoardData(false);
}

void RankBoardSystem::pullLocalInfo() {
    if (!_hasCountryCode) initCountryCode();
    pullRankBoardData(true);
}

void RankBoardSystem::pullRankBoardData(bool country) {
    if (country)
        pullRankBoardLocalData([this](bool ok, const std::string& text) { onLocalPulled(ok, text); });
    else
        pullRankBoardGlobalData([this](bool ok, const std::string& text) { onGlobalPulled(ok, text); });
}

void RankBoardSystem::onGlobalPulled(bool ok, const std::string& text) {
    if (!ok) {
        engine::log("----------RankBoardSystem : %s", text.c_str());
        return;
    }
    // The screen is refreshed only when the list has entries. A reply holding just the player's
    // own entry updates the stored data without a refresh.
    if (parseUserInfo(text, false) && !_allUserInfo.empty())
        kx::SingletonT<kx::UIManager>::getInstance()->callUIRefreshFunctionsWithName(kGlobalListRefresh, true);
}

void RankBoardSystem::onLocalPulled(bool ok, const std::string& text) {
    if (!ok) {
        engine::log("----------RankBoardSystem : %s", text.c_str());
        return;
    }
    if (parseUserInfo(text, true) && !_countryUserInfo.empty())
        kx::SingletonT<kx::UIManager>::getInstance()->callUIRefreshFunctionsWithName(kLocalListRefresh, true);
}

void RankBoardSystem::registerUserInfo(const Callback& callback) { send(RequestCommand::RegisterUser, callback); }

void RankBoardSystem::pushRankBoardData(const Callback& callback) { send(RequestCommand::PushScore, callback); }

void RankBoardSystem::pullRankBoardGlobalData(const Callback& callback) { send(RequestCommand::PullGlobal, callback); }

void RankBoardSystem::pullRankBoardLocalData(const Callback& callback) { send(RequestCommand::PullLocal, callback); }

// Hands out a pointer into this object, which send keeps in its response callback; it may be used
// only while the instance lives.
bool* RankBoardSystem::inFlightFlag(RequestCommand command) {
    switch (command) {
        case RequestCommand::RegisterUser: return &_isRegist;
        case RequestCommand::PullGlobal: return &_isGlobalPull;
        case RequestCommand::PullLocal: return &_isLocalPull;
        case RequestCommand::PushScore: return &_isPush;
    }
    return nullptr;
}

// The read-only twin of inFlightFlag; a new command needs a case in both, and in sendingOf.
bool RankBoardSystem::isInFlight(RequestCommand command) const {
    switch (command) {
        case RequestCommand::RegisterUser: return _isRegist;
        case RequestCommand::PullGlobal: return _isGlobalPull;
        case RequestCommand::PullLocal: return _isLocalPull;
        case RequestCommand::PushScore: return _isPush;
    }
    return false;
}

// Ends in one of three ways: nothing at all for an unknown command or a missing user id, an
// immediate refusal, or a request whose response calls the callback later. A caller must not count
// on its callback being called.
void RankBoardSystem::send(RequestCommand command, const Callback& callback) {
    bool* flag = inFlightFlag(command);
    const CommandSending* sending = sendingOf(command);
    if (!flag || !sending) return;
    if (*flag) {
        if (callback) callback(false, sending->refusal);
        return;
    }
    // Without a user id every such player would register and push as one
    // shared identity.
    if (needsUid(command) && _uid.empty()) {
        if (!_noUidLogged) {
            engine::log("RankBoardSystem: no user id, the player is neither registered nor pushed");
            _noUidLogged = true;
        }
        // Returns before the flag is raised. No response would come to lower it, and the command
        // would be refused from then on.
        return;
    }
    *flag = true;
    const std::string url = getUrl(command);
    const std::string body = getMessage(command);
    std::weak_ptr<char> alive = _alive;
    // Since one request per command is in flight, its tag is not shared with another rank request.
    // Removing the tag through Http::removeTag would keep this callback from running, and the flag
    // would stay raised.
    Http::send(url, body, sending->tag,
               [this, alive, flag, callback](engine::HttpClient*, engine::HttpResponse* response) {
                   // Both this and flag point into the instance, so nothing may be touched before
                   // this test. It is repeated at the end because the callback itself may have
                   // destroyed the instance.
                   if (alive.expired()) return;
                   if (callback) {
                       if (response && response->isSucceed()) {
                           const std::vector<char>& data = *response->getResponseData();
                           const std::string text(data.begin(), data.end());
                           // A successful transfer is not enough: the reply's own status decides
                           // ok, and the caller gets the text either way.
                           callback(checkResponseData(text), text);
                       } else {
                           // A transfer that ended without a response counts as
                           // failed, with no error text.
                           callback(false, response ? response->getErrorBuffer() : "");
                       }
                   }
                   // A callback that asked for the same command again was refused.
                   if (!alive.expired()) *flag = false;
               });
}
