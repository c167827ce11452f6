#pragma once

// The bomb tool beside the tray; its uses are counted in the settings store.
class ModeBomb {
public:
    // The tool's count in the settings store ("BombPropCount").
    struct UserGameData {
        static constexpr const char* kKey = "BombPropCount";

        int count = 0;

        // Reads the count (0 when absent).
        void load();
        // Writes the count.
        void save() const;
        // The count becomes max(0, count + delta) and is written at once.
        void changeCount(int delta);
    };

    static UserGameData UserData;
};
