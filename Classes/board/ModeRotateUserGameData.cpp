#include "board/ModeRotate.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/io/UserDefault.h"

ModeRotate::UserGameData ModeRotate::UserData;

void ModeRotate::UserGameData::load() { count = engine::UserDefault::getInstance()->getIntegerForKey(kKey, 0); }

void ModeRotate::UserGameData::save() const { engine::UserDefault::getInstance()->setIntegerForKey(kKey, count); }

void ModeRotate::UserGameData::changeCount(int delta) {
    const int64_t next = std::clamp<int64_t>(int64_t(count) + delta, 0, INT_MAX);
    count = static_cast<int>(next);
    save();
}
