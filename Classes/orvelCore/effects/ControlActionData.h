#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "orvelCore/effects/ActionData.h"

namespace kx {

// One game-action id of "gameaction.bin": an optional initial state applied
// to the node before its action runs, and the root of its action tree.
struct ControlActionData {
    bool hasInitData = false;
    // Added to the node's position on every run.
    engine::Vec2 offset{0.f, 0.f};
    float scaleX = 1.f;
    float scaleY = 1.f;
    // Degrees.
    engine::Vec3 rotation{0.f, 0.f, 0.f};
    engine::Color4B color{255, 255, 255, 255};
    // Type -1 when the id has no action.
    ActionData action;
};

}  // namespace kx
