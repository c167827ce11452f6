#pragma once

#include "board/StoredCount.h"

// The rotate tool beside the tray; its uses are counted in the settings store.
class ModeRotate {
public:
    // The tool's count in the settings store ("RotatePropCount").
    struct UserGameData : StoredCount<UserGameData> {
        static constexpr const char* kKey = "RotatePropCount";
    };

    static UserGameData UserData;
};
