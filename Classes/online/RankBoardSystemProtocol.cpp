// The rank server's wire: request addresses and bodies, the board key, and
// the readers of its replies.
#include <cstdio>
#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "foundation/RapidJsonUtils.h"
#include "foundation/SDKConfig.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/Tools.h"

namespace {

// Both pulls go to one address; the country field that getMessage adds to the body tells them
// apart. A value outside the enum gives an empty path.
const char* pathOf(RequestCommand command) {
    switch (command) {
        case RequestCommand::RegisterUser: return "/api/rank/setUserInfo";
        case RequestCommand::PullGlobal:
        case RequestCommand::PullLocal: return "/api/rank/getUserRakInfo";
        case RequestCommand::PushScore: return "/api/rank/setRaktype";
    }
    return "";
}

// The places a pull asks for.
constexpr int kFirstPlace = 0;
constexpr int kLastPlace = 99;

}  // namespace

// Escapes the separator so that a value can't end its own field early: "a&b" goes out as "a%26b".
std::string RankBoardSystem::fieldValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '&')
            out += "%26";
        else
            out += c;
    }
    return out;
}

std::string RankBoardSystem::getUrl(RequestCommand command) const {
    return SDKConfig::serverUrl + pathOf(command) + "?appid=" + SDKConfig::appid;
}

// Not const, because building a registration or a push refreshes _selfInfo.info through praseJson.
// A command outside the enum gives an empty body.
std::string RankBoardSystem::getMessage(RequestCommand command) {
    const std::string uid = fieldValue(_uid);
    const std::string tag = fieldValue(_tag);
    switch (command) {
        case RequestCommand::RegisterUser: {
            // praseJson overwrites the profile with local data first, so a profile that
            // parseUserInfo took from a reply is not sent back.
            const std::string profile = fieldValue(_selfInfo.info.praseJson());
            return "uinfo=" + profile + "&uid=" + uid + "&tag=" + tag + "&type=" +
                   fieldValue(getExData(RankBoardType::Month));
        }
        case RequestCommand::PullGlobal:
        case RequestCommand::PullLocal: {
            std::string body = "uid=" + uid + "&tag=" + tag + "&type=" + fieldValue(getExData(RankBoardType::Month)) +
                               "&start=" + std::to_string(kFirstPlace) + "&end=" + std::to_string(kLastPlace);
            // The country limits only the local pull; the rest of the body is the same for both.
            if (command == RequestCommand::PullLocal) body += "&country=" + fieldValue(_countryCode);
            return body;
        }
        case RequestCommand::PushScore: {
            // Read from the same history index as the profile's score, so "score" and the one
            // inside "uinfo" agree.
            const std::string best =
                kx::Tools::toString(NormalGameMode::UserData.getHistoryScore(kAllTimeBestIndex));
            const std::string profile = fieldValue(_selfInfo.info.praseJson());
            return "uid=" + uid + "&tag=" + tag + "&score=" + fieldValue(best) + "&uinfo=" + profile + "&type=" +
                   fieldValue(getExData(RankBoardType::Month));
        }
    }
    return std::string();
}

std::string RankBoardSystem::getExData(RankBoardType type) const {
    switch (type) {
        case RankBoardType::Month: {
            const std::tm now = engine::Clock::localTime(engine::Clock::nowSeconds());
            char key[48];
            // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give {"month":"202401"}.
            // The zero padding keeps the month at two digits.
            std::snprintf(key, sizeof key, "{\"month\":\"%d%02d\"}", now.tm_year + 1900, now.tm_mon + 1);
            return key;
        }
        case RankBoardType::AllTime: return "{\"allrak\":\"allrak\"}";
    }
    return std::string();
}

bool RankBoardSystem::checkResponseData(const std::string& reply) const {
    rapidjson::Document document;
    if (!rapidjson::Utils::read(reply, document)) {
        engine::log("userInfo error: %s:%s", _uid.c_str(), reply.c_str());
        return false;
    }
    if (!document.IsObject()) return false;
    auto status = document.FindMember("status");
    if (status == document.MemberEnd()) return false;
    return status->value.IsInt() && status->value.GetInt() == 1;
}

// The list is emptied before the reply is parsed, so a failed pull leaves it empty. "status" and
// "msg" only have to be present here; their values are not looked at.
bool RankBoardSystem::parseUserInfo(const std::string& reply, bool country) {
    std::vector<RankBoardUserInfo>& list = country ? _countryUserInfo : _allUserInfo;
    list.clear();
    rapidjson::Document document;
    if (!rapidjson::Utils::read(reply, document)) {
        engine::log("userInfo error: %s:%s", _uid.c_str(), reply.c_str());
        return false;
    }
    if (!document.IsObject() || !document.HasMember("status") || !document.HasMember("msg")) return false;
    auto data = document.FindMember("data");
    if (data == document.MemberEnd() || !data->value.IsArray()) return false;
    bool own = true;
    for (const rapidjson::Value& element : data->value.GetArray()) {
        // The first element is the player's own entry. The flag drops before the element is
        // checked, so in [null, {..}] the second still goes to the list and _selfInfo stays as it
        // was.
        const bool isOwn = own;
        own = false;
        // The own entry is outside the limit: it is read even when the list may hold nothing.
        if (!isOwn && list.size() >= kMaxBoardEntries) break;
        if (!element.IsObject()) continue;
        RankBoardUserInfo entry;
        entry.read(element);
        if (isOwn)
            _selfInfo = std::move(entry);
        else
            list.push_back(std::move(entry));
    }
    return true;
}
