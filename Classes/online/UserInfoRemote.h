#pragma once

#include <cstdint>
#include <string>

#include "foundation/RapidJsonUtils.h"

// The player's public profile as the rank server keeps it, sent inside the
// registration and the push as the compact JSON object
// {"score":..,"countryCode":"..","nick":"..","durTime":..} (members in this
// order), and read back from every board entry.
class UserInfoRemote : public rapidjson::Utils::Serialize {
public:
    std::string countryCode;  // two capital letters, "WW" while no country is known
    std::string nick;
    int32_t score = 0;    // the endless mode's all-time best
    int32_t durTime = 0;  // the endless mode's stored game time

    ~UserInfoRemote() override = default;

    // Fills the profile from the local data: the leaderboard client's
    // country code, the user data's nickname, the endless all-time best and
    // game time.
    void updateData();
    // updateData, then the profile as compact JSON text.
    std::string praseJson();

    // Members that are missing or of the wrong type keep the field's value.
    bool read(const rapidjson::Value& value) override;
    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override;
};
