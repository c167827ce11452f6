/*
 * Gathers the player's profile from the leaderboard client, the user data and the endless mode,
 * and converts it to and from JSON. praseJson refreshes before it serializes; write and to_string
 * leave the fields as they are.
 */
#include "online/UserInfoRemote.h"

#include "foundation/uiData.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/SingletonT.h"

namespace json = rapidjson::Utils;

// Overwrites all four fields, so it must not be run on another player's entry that is still to be
// shown.
void UserInfoRemote::updateData() {
    countryCode = RankBoardSystem::getInstance()->getCountryCode();
    nick = kx::SingletonT<uiData>::getInstance()->nickName;
    score = NormalGameMode::UserData.getHistoryScore(RankBoardSystem::kAllTimeBestIndex);
    durTime = NormalGameMode::UserData.gameTime;
}

std::string UserInfoRemote::praseJson() {
    updateData();
    return to_string();
}

bool UserInfoRemote::read(const rapidjson::Value& value) {
    json::read(value, "score", score);
    json::read(value, "countryCode", countryCode);
    json::read(value, "nick", nick);
    json::read(value, "durTime", durTime);
    return true;
}

bool UserInfoRemote::write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const {
    json::write(value, "score", score, allocator);
    json::write(value, "countryCode", countryCode, allocator);
    json::write(value, "nick", nick, allocator);
    json::write(value, "durTime", durTime, allocator);
    return true;
}
