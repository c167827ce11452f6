#pragma once
// The phone's input path: touches in screen pixels (origin top left, y down) and key codes go
// to the director's GL view, as the platform's glue hands them to the engine. The runner's
// script and the tests' InputInjector both use it. Without a view nothing happens. Points
// outside the frame are passed through as they are (the view decides what they hit).

#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"

namespace desktop {

class ScreenInput {
public:
    enum class Phase { BEGIN, MOVE, END, CANCEL };
    // The Android back key and the keyboard's return key.
    static constexpr int kBackKey = 6;

    static void touch(Phase phase, const engine::Vec2& screenPoint, intptr_t pointerId);
    // Several pointers in one event; ignored when the sizes differ or are 0.
    static void touches(Phase phase, const std::vector<engine::Vec2>& screenPoints, const std::vector<intptr_t>& pointerIds);
    static void key(int keyCode, bool pressed);
    // Pressed and released.
    static void pressKey(int keyCode);

    // Screen pixels of a GL-space point (design units, origin bottom left) under the current view.
    static engine::Vec2 toScreen(const engine::Vec2& glPoint);
};

}  // namespace desktop
