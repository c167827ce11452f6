#pragma once

#include "engine/base/Vec2.h"

class GameLayer;
namespace engine {
class Sprite;
}

// The moving finger of the two tutorials, from a tray piece to the cell it
// must go to.
class GuideFinger {
public:
    static constexpr const char* kFrame = "img/finger.png";
    static constexpr float kFade = 0.1f;
    static constexpr float kMove = 1.5f;
    // The fade-out starts this long into the move.
    static constexpr float kFadeOutAt = 1.4f;

    // Shows the finger at `from`, transparent, and runs for ever: a pause,
    // a fade-in, then together the move to `to` and the fade-out at its end,
    // and a jump back to `from`. The points are in the finger's parent.
    static void loop(engine::Sprite* finger, const engine::Vec2& from, const engine::Vec2& to, float pause);
    // Where a step's finger starts (play-layer space): the slot's piece; an
    // empty slot's place in the tray; for a slot outside the tray, `target`.
    static engine::Vec2 startOf(const GameLayer& layer, int slot, const engine::Vec2& target);
};
