#pragma once
// The game's leaderboard client, one instance, engine thread only.
//
// It knows the player by a user id (SDKConfig::uuid), a country code and the
// board tag "Rank"; it finds the country once per run through an
// IP-geolocation lookup, registers the player with the rank server once per
// run, pushes the endless mode's all-time best whenever it differs from the
// last one the server accepted, and pulls the month's global board and the
// board of the player's country. The global board reaches the leaderboard
// screen through the deferred refresh "UIFormRankBoardGlobalInitList"; the
// country board is kept and announced as "UIFormRankBoardLocalInitList",
// which no screen listens to.
//
// Who calls in: the loading scene calls load() once (its user-data step);
// the title form UIFormCover calls updateUserInfo() each time it is built,
// and the endless mode at the end of a game that beat the all-time best;
// the nickname form calls
// setFirstPopNickName(true) once a nickname is stored; the leaderboard
// screen uses the rest.
//
// The rank server and the lookup are peers outside the game: every reply is
// read with bounded, iterative parses, a country code is taken only as two
// capital letters, a board keeps at most kMaxBoardEntries entries, and a
// "&" inside a request value is sent as "%26" (the server splits bodies at
// "&" and decodes nothing), so no value can add or cut a field.
//
// One request of each command may be in flight; asking for another one
// calls its callback at once, inside the call and with the flag still set,
// with false and the command's refusal text. Nothing is retried; the engine
// client's whole-transfer time-out ends every request, so the flags always
// clear.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/RankBoardType.h"
#include "online/RankBoardUserInfo.h"
#include "online/RequestCommand.h"

namespace engine {
class HttpResponse;
}

class RankBoardSystem {
public:
    // ok: the server accepted the request; text: the reply body, the HTTP
    // client's error text or the refusal text.
    using Callback = std::function<void(bool ok, const std::string& text)>;

    // The index of the all-time best among the endless mode's five bests.
    static constexpr int kAllTimeBestIndex = 4;
    // Entries a board keeps after the player's own (places 0 to 99 are asked for).
    static constexpr size_t kMaxBoardEntries = 100;
    // The connect time-out of the country lookup.
    static constexpr int kLookupConnectTimeoutSeconds = 5;
    static constexpr const char* kGlobalListRefresh = "UIFormRankBoardGlobalInitList";
    static constexpr const char* kLocalListRefresh = "UIFormRankBoardLocalInitList";

    // Made on first use and kept for the whole run.
    static RankBoardSystem* getInstance();
    // Tests only: forgets the instance (the next getInstance makes a fresh
    // one); responses of requests it sent are dropped when they arrive.
    static void destroyInstance();

    // Start-up: the default names, the nickname flag, the user id, then one
    // country lookup.
    void load();
    // Reads the asset "name.txt": names separated by ";" (empty pieces
    // dropped; a missing asset gives none).
    void initDefaultNameList();
    // Sends one country lookup (a GET to SDKConfig::lookupUrl). There is no
    // in-flight guard: each answer is handled by itself, and the first
    // answered one ends the lookups of the run and registers the player when
    // that has not happened yet.
    void initCountryCode();

    bool rankBoardOpen() const { return true; }
    // Starts a country lookup while none has been answered; then whether the
    // Java side reports a network and a lookup has been answered.
    bool hasNetwork();
    // Whether the id is the player's own; never for an empty text.
    bool isSelf(const std::string& uid) const;

    const std::vector<RankBoardUserInfo>& getAllUserInfo() const { return _allUserInfo; }
    const std::vector<RankBoardUserInfo>& getCountryUserInfo() const { return _countryUserInfo; }
    bool getFirstPopNickName() const { return _isFirstPopNickName; }
    // Sets the flag here and in the user data (which the caller saves).
    void setFirstPopNickName(bool value);

    // Registers the player until a registration of the run was accepted,
    // then pushes the best or pulls the boards (pushRankBoardData()).
    void updateUserInfo();
    // Pushes the all-time best when it differs from the last accepted push,
    // then pulls both boards (after the push's answer); otherwise pulls at once.
    void pushRankBoardData();
    // A lookup while none has been answered, then a pull of the global
    // (country) board with the callback that stores it.
    void pullGlobalInfo();
    void pullLocalInfo();
    // A pull of the country board (true) or the global one, without a lookup.
    void pullRankBoardData(bool country);
    // A registration whose acceptance marks the player registered.
    void registerUserInfo();

    // The four command senders. Registration and push need a user id:
    // without one they send nothing and call no callback.
    void registerUserInfo(const Callback& callback);
    void pushRankBoardData(const Callback& callback);
    void pullRankBoardGlobalData(const Callback& callback);
    void pullRankBoardLocalData(const Callback& callback);

    // One of the default names, each as likely (the engine's random
    // generator); "" when there are none.
    std::string randomFormDefaultName() const;

    // ---- The wire (RankBoardSystemProtocol.cpp) ----
    // SDKConfig::serverUrl + the command's path + "?appid=" + SDKConfig::appid
    // (no path for a value outside the four commands).
    std::string getUrl(RequestCommand command) const;
    // The form body of the command ("" for a value outside the four); the
    // profile it carries is refreshed from the local data first.
    std::string getMessage(RequestCommand command);
    // The board key: {"month":"YYYYMM"} from the local clock, {"allrak":"allrak"}.
    std::string getExData(RankBoardType type) const;
    // Whether a reply says the request was accepted: an object whose
    // "status" is the integer 1. An unparsable reply is logged.
    bool checkResponseData(const std::string& reply) const;
    // Reads a pull reply: the target list (country or global) is emptied,
    // the first entry of "data" becomes the player's own, the next ones (at
    // most kMaxBoardEntries) the list. False for an unparsable reply (logged)
    // or one without "status", "msg" and an array "data".
    bool parseUserInfo(const std::string& reply, bool country);

    // ---- State, for the profile and for tests ----
    const std::string& getCountryCode() const { return _countryCode; }
    const std::string& getUid() const { return _uid; }
    const std::string& getTag() const { return _tag; }
    const RankBoardUserInfo& getSelfInfo() const { return _selfInfo; }
    const std::vector<std::string>& getDefaultNames() const { return _defaultNames; }
    bool hasRegist() const { return _hasRegist; }
    bool hasCountryCode() const { return _hasCountryCode; }
    bool isInFlight(RequestCommand command) const;
    int32_t getLastPushScore() const { return _lastPushScore; }

    // Handles one lookup's answer (null: the transfer ended without a
    // response); the lookup's response callback calls it.
    void onCountryCodeAnswer(engine::HttpResponse* response);
    // Whether a lookup's code is usable: exactly two capital letters A to Z.
    static bool isCountryCode(const std::string& code);
    // A request value as it goes into a body: every "&" written as "%26",
    // every other byte as it is.
    static std::string fieldValue(const std::string& value);

private:
    RankBoardSystem();
    RankBoardSystem(const RankBoardSystem&) = delete;
    RankBoardSystem& operator=(const RankBoardSystem&) = delete;

    // The in-flight flag of a command; null for a value outside the four.
    bool* inFlightFlag(RequestCommand command);
    void send(RequestCommand command, const Callback& callback);
    void onRegistered(bool ok, const std::string& text);
    void onGlobalPulled(bool ok, const std::string& text);
    void onLocalPulled(bool ok, const std::string& text);
    // Steps (a) to (d) after a push: lookups while none was answered, and
    // both pulls.
    void pullBothBoards();

    std::vector<std::string> _defaultNames;
    std::vector<RankBoardUserInfo> _allUserInfo;
    std::vector<RankBoardUserInfo> _countryUserInfo;
    RankBoardUserInfo _selfInfo;
    std::string _countryCode = "WW";
    std::string _uid;
    std::string _tag = "Rank";
    bool _hasRegist = false;
    bool _hasCountryCode = false;
    bool _isPush = false;
    bool _isLocalPull = false;
    bool _isGlobalPull = false;
    bool _isRegist = false;
    bool _isFirstPopNickName = false;
    int32_t _lastPushScore = 0;
    // Said once per run: registration and push need a user id.
    bool _noUidLogged = false;
    // Responses and answers hold a weak reference: once the instance is
    // gone (tests), they find nothing to act on.
    std::shared_ptr<char> _alive = std::make_shared<char>();

    static RankBoardSystem* _instance;
};
