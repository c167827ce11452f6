#pragma once

#include <map>
#include <memory>
#include <vector>

#include "board/StoredCount.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

class BoardContext;
class ObjMode;

// The rotate tool beside the tray. While it is on, a tap on a tray piece turns
// the piece by 90 degrees clockwise. A turn lives only on the screen (the
// piece's two containers rotate) and in the slot's angle: every user of the
// turned shape maps a shape cell through RotateXY. Its uses are counted in the
// settings store.
class ModeRotate {
public:
    // The tool's count in the settings store ("RotatePropCount").
    struct UserGameData : StoredCount<UserGameData> {
        static constexpr const char* kKey = "RotatePropCount";
    };

    static UserGameData UserData;
    // Angle -> the extra turn of each shadow image, so shadows stand upright
    // when a turn ends.
    static const std::map<int, int> ModeShadowScale;

    static constexpr float kTurnTime = 0.16f;
    static constexpr int kTurnTag = 0x7071;

    ModeRotate();
    ~ModeRotate();
    ModeRotate(const ModeRotate&) = delete;
    ModeRotate& operator=(const ModeRotate&) = delete;

    // One angle (0) and no turn per tray slot.
    void init(BoardContext* layer);
    bool isOn() const { return _on; }
    void on() { _on = true; }
    // Turns every tray piece back with animation and clears the flag.
    void off();
    void switchState();
    void reset(int index);
    // Turns the slot's piece 90 degrees further (whatever the on flag says).
    void rotate(int index);
    // Shows a piece at an angle; nothing while that slot's turn runs.
    void rotateMode(ObjMode* piece, int index, int angle, bool animated);
    void resetMode(ObjMode* piece, int index) { rotateMode(piece, index, 0, true); }
    void resetAllRotate();
    // 0 outside the slots.
    int getRotateValue(int index) const;
    bool isCanRotateWithIndex(int index) const;
    bool isCanRotateWithType(int type) const;
    // Where shape cell (col, row) lies after turning by `angle`: 90 gives
    // (-row, col), 180 (-col, -row), 270 (row, -col), anything else (col, row).
    static engine::Vec2 RotateXY(int angle, int col, int row);
    engine::Vec2 rotateModeXY(int index, int col, int row) const;
    // A turn runs for a slot whose piece is the one that started it.
    bool isModeRotateing();
    bool isValidIndex(int index) const;
    static bool IsNoNeedRotateType(int type);

private:
    struct Turn {
        engine::RefPtr<ObjMode> piece;  // the piece that started the turn
    };
    ObjMode* pieceAt(int index) const;
    static int shadowTurn(int angle);

    BoardContext* _layer = nullptr;
    bool _on = false;
    std::vector<int> _angles;
    std::vector<Turn> _turns;
    std::shared_ptr<char> _life = std::make_shared<char>();
};
