/*
 * Turns GL-space points and key codes into desktop::ScreenInput calls. Single touches go through
 * send, which converts the point, while tap and drag are built from those touches with director
 * frames run in between. All of it happens synchronously on the calling thread.
 */
#include "support/InputInjector.h"

#include "desktop/ScreenInput.h"
#include "engine/scene/Director.h"

namespace testsupport {

namespace {
using Phase = desktop::ScreenInput::Phase;

void send(Phase phase, const engine::Vec2& glPoint, intptr_t id) {
    desktop::ScreenInput::touch(phase, InputInjector::toScreen(glPoint), id);
}

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.f / 60.f);
}
}  // namespace

engine::Vec2 InputInjector::toScreen(const engine::Vec2& glPoint) { return desktop::ScreenInput::toScreen(glPoint); }

void InputInjector::touchDown(const engine::Vec2& p, intptr_t id) { send(Phase::BEGIN, p, id); }
void InputInjector::touchMove(const engine::Vec2& p, intptr_t id) { send(Phase::MOVE, p, id); }
void InputInjector::touchUp(const engine::Vec2& p, intptr_t id) { send(Phase::END, p, id); }
void InputInjector::touchCancel(const engine::Vec2& p, intptr_t id) { send(Phase::CANCEL, p, id); }

// Converts all the points first and then makes a single call, so the pointers arrive together and
// not as separate touches.
void InputInjector::touchesDown(const std::vector<engine::Vec2>& points, const std::vector<intptr_t>& pointerIds) {
    std::vector<engine::Vec2> screen;
    for (const auto& p : points) screen.push_back(toScreen(p));
    desktop::ScreenInput::touches(Phase::BEGIN, screen, pointerIds);
}

// With framesHeld at 0 no frame runs between down and up.
void InputInjector::tap(const engine::Vec2& p, int framesHeld, intptr_t id) {
    touchDown(p, id);
    frames(framesHeld);
    touchUp(p, id);
}

// Frames also run before the final up: three points at one frame per step give down, frame, move,
// frame, move, frame, up. A single point gives down, frame, up, and an empty path sends nothing.
void InputInjector::drag(const std::vector<engine::Vec2>& path, int framesPerStep, intptr_t id) {
    if (path.empty()) return;
    touchDown(path.front(), id);
    for (std::size_t i = 1; i < path.size(); ++i) {
        frames(framesPerStep);
        touchMove(path[i], id);
    }
    frames(framesPerStep);
    touchUp(path.back(), id);
}

void InputInjector::keyDown(int keyCode) { desktop::ScreenInput::key(keyCode, true); }
void InputInjector::keyUp(int keyCode) { desktop::ScreenInput::key(keyCode, false); }
void InputInjector::pressKey(int keyCode) { desktop::ScreenInput::pressKey(keyCode); }

}  // namespace testsupport
