#include "support/InputInjector.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace testsupport {

namespace {
engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }

void send(int phase, const engine::Vec2& glPoint, intptr_t id) {
    engine::GLView* v = view();
    if (!v) return;
    engine::Vec2 s = InputInjector::toScreen(glPoint);
    float xs[1] = {s.x}, ys[1] = {s.y};
    intptr_t ids[1] = {id};
    switch (phase) {
        case 0: v->handleTouchesBegin(1, ids, xs, ys); break;
        case 1: v->handleTouchesMove(1, ids, xs, ys); break;
        case 2: v->handleTouchesEnd(1, ids, xs, ys); break;
        default: v->handleTouchesCancel(1, ids, xs, ys); break;
    }
}

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.f / 60.f);
}
}  // namespace

engine::Vec2 InputInjector::toScreen(const engine::Vec2& glPoint) {
    engine::GLView* v = view();
    if (!v) return glPoint;
    engine::Vec2 ui = engine::Director::getInstance()->convertToUI(glPoint);
    const engine::Rect& vp = v->getViewPortRect();
    return engine::Vec2(ui.x * v->getScaleX() + vp.origin.x, ui.y * v->getScaleY() + vp.origin.y);
}

void InputInjector::touchDown(const engine::Vec2& p, intptr_t id) { send(0, p, id); }
void InputInjector::touchMove(const engine::Vec2& p, intptr_t id) { send(1, p, id); }
void InputInjector::touchUp(const engine::Vec2& p, intptr_t id) { send(2, p, id); }
void InputInjector::touchCancel(const engine::Vec2& p, intptr_t id) { send(3, p, id); }

void InputInjector::touchesDown(const std::vector<engine::Vec2>& points, const std::vector<intptr_t>& pointerIds) {
    engine::GLView* v = view();
    if (!v || points.size() != pointerIds.size() || points.empty()) return;
    std::vector<float> xs, ys;
    for (const auto& p : points) {
        engine::Vec2 s = toScreen(p);
        xs.push_back(s.x);
        ys.push_back(s.y);
    }
    v->handleTouchesBegin(int(points.size()), pointerIds.data(), xs.data(), ys.data());
}

void InputInjector::tap(const engine::Vec2& p, int framesHeld, intptr_t id) {
    touchDown(p, id);
    frames(framesHeld);
    touchUp(p, id);
}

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

void InputInjector::keyDown(int keyCode) {
    if (engine::GLView* v = view()) v->handleKey(keyCode, true);
}

void InputInjector::keyUp(int keyCode) {
    if (engine::GLView* v = view()) v->handleKey(keyCode, false);
}

void InputInjector::pressKey(int keyCode) {
    keyDown(keyCode);
    keyUp(keyCode);
}

}  // namespace testsupport
