#pragma once
// Touch and key injection through the director's GL view, the way the platform delivers input
// (desktop/ScreenInput, the path the runner's script takes too): points are given in GL space
// (design units, origin bottom left, the space of node positions) and converted to screen
// pixels by the view's resolution policy before entering handleTouches*.

#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"

namespace testsupport {

class InputInjector {
public:
    // Screen pixels (origin top left) of a GL-space point under the current view.
    static engine::Vec2 toScreen(const engine::Vec2& glPoint);

    static void touchDown(const engine::Vec2& glPoint, intptr_t pointerId = 0);
    static void touchMove(const engine::Vec2& glPoint, intptr_t pointerId = 0);
    static void touchUp(const engine::Vec2& glPoint, intptr_t pointerId = 0);
    static void touchCancel(const engine::Vec2& glPoint, intptr_t pointerId = 0);
    // Several pointers at once (one event).
    static void touchesDown(const std::vector<engine::Vec2>& glPoints, const std::vector<intptr_t>& pointerIds);

    // Down and up at the point, with `framesHeld` frames stepped in between.
    static void tap(const engine::Vec2& glPoint, int framesHeld = 0, intptr_t pointerId = 0);
    // Down at the first point, one move per further point with
    // `framesPerStep` frames stepped before each move, then up at the last.
    static void drag(const std::vector<engine::Vec2>& glPath, int framesPerStep = 1, intptr_t pointerId = 0);

    static void keyDown(int keyCode);
    static void keyUp(int keyCode);
    // Press and release.
    static void pressKey(int keyCode);
    // The Android back key (code 6).
    static void pressBack() { pressKey(6); }
};

}  // namespace testsupport
