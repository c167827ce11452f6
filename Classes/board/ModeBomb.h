#pragma once

#include "board/StoredCount.h"

// The bomb tool beside the tray; its uses are counted in the settings store.
class ModeBomb {
public:
    // The tool's count in the settings store ("BombPropCount").
    struct UserGameData : StoredCount<UserGameData> {
        static constexpr const char* kKey = "BombPropCount";
    };

    static UserGameData UserData;
};
