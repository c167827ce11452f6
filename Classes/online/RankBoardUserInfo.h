#pragma once

#include <cstdint>
#include <string>

#include "foundation/RapidJsonUtils.h"
#include "online/UserInfoRemote.h"

// One entry of a leaderboard reply: {"r": place, "u": user id, "i": the
// profile as JSON text, "s": score}.
class RankBoardUserInfo : public rapidjson::Utils::Serialize {
public:
    int32_t rank = -1;  // the place on the board, 1 for the first
    std::string uid;
    UserInfoRemote info;
    int32_t score = 0;

    ~RankBoardUserInfo() override = default;

    // "u" is taken as text when it is a string and as its decimal text when
    // it is a whole number (so 42 and "42" are one id); "i" is parsed (the
    // length of its text bounds the parse) and read into `info` when it holds
    // a JSON object. Missing or mistyped members keep the field's value.
    bool read(const rapidjson::Value& value) override;
    // "r", "u" and "i" (the profile's compact JSON text, as it is); no "s".
    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override;
};
