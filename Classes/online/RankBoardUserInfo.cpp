/*
 * Converts one board entry between its JSON members and its fields. The profile travels as JSON
 * text inside a string, so reading parses it a second time and hands the result to UserInfoRemote,
 * while writing turns it back into text.
 */
#include "online/RankBoardUserInfo.h"

namespace json = rapidjson::Utils;

bool RankBoardUserInfo::read(const rapidjson::Value& value) {
    json::read(value, "r", rank);
    if (value.IsObject()) {
        auto u = value.FindMember("u");
        if (u != value.MemberEnd()) {
            if (u->value.IsString()) {
                json::read(u->value, uid);
            } else if (u->value.IsInt64()) {
                // Signed is tried first; the unsigned branch gets only ids above the signed range,
                // such as 9223372036854775808.
                uid = std::to_string(u->value.GetInt64());
            } else if (u->value.IsUint64()) {
                uid = std::to_string(u->value.GetUint64());
            }
        }
        auto i = value.FindMember("i");
        if (i != value.MemberEnd() && i->value.IsString() && i->value.GetStringLength() > 0) {
            // Built with the explicit length, so a zero byte inside the text doesn't cut it short.
            const std::string text(i->value.GetString(), i->value.GetStringLength());
            rapidjson::Document profile;
            if (json::read(text, profile) && profile.IsObject()) info.read(profile);
        }
    }
    json::read(value, "s", score);
    return true;
}

bool RankBoardUserInfo::write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const {
    json::write(value, "r", rank, allocator);
    json::write(value, "u", uid, allocator);
    json::write(value, "i", info.to_string(), allocator);
    return true;
}
