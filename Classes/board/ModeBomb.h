#pragma once

#include "board/StoredCount.h"

class BoardContext;

// The bomb tool beside the tray: a switch the bomb button toggles to show or
// hide the bomb marks over the tray; nothing in play reads it. Its uses are
// counted in the settings store.
class ModeBomb {
public:
    // The tool's count in the settings store ("BombPropCount").
    struct UserGameData : StoredCount<UserGameData> {
        static constexpr const char* kKey = "BombPropCount";
    };

    static UserGameData UserData;

    void init(BoardContext* layer) { _layer = layer; }
    BoardContext* getLayer() const { return _layer; }
    bool isOn() const { return _on; }
    void on() { _on = true; }
    void off() { _on = false; }
    void switchState() { _on = !_on; }
    // Always false: nothing bombs.
    bool isModeBooming() const { return _booming; }

private:
    BoardContext* _layer = nullptr;
    bool _on = false;
    bool _booming = false;
};
