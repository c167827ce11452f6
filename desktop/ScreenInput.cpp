/*
 * Passes touches and key codes to the GL view the director holds at that moment, and converts GL
 * points to the screen pixels such touches need. The view is looked up anew on each call and its
 * absence makes the call do nothing, so no pointer to it is kept between events. A single touch
 * and a group end in the same dispatch by phase.
 */
#include "desktop/ScreenInput.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace desktop {

namespace {
engine::GLView* view() { return engine::Director::getInstance()->getOpenGLView(); }

void deliver(engine::GLView* v, ScreenInput::Phase phase, int n, const intptr_t* ids, const float* xs, const float* ys) {
    switch (phase) {
        case ScreenInput::Phase::BEGIN: v->handleTouchesBegin(n, ids, xs, ys); break;
        case ScreenInput::Phase::MOVE: v->handleTouchesMove(n, ids, xs, ys); break;
        case ScreenInput::Phase::END: v->handleTouchesEnd(n, ids, xs, ys); break;
        case ScreenInput::Phase::CANCEL: v->handleTouchesCancel(n, ids, xs, ys); break;
    }
}
}  // namespace

void ScreenInput::touch(Phase phase, const engine::Vec2& p, intptr_t id) {
    engine::GLView* v = view();
    if (!v) return;
    const float xs[1] = {p.x}, ys[1] = {p.y};
    const intptr_t ids[1] = {id};
    deliver(v, phase, 1, ids, xs, ys);
}

void ScreenInput::touches(Phase phase, const std::vector<engine::Vec2>& points, const std::vector<intptr_t>& ids) {
    engine::GLView* v = view();
    // The count comes from points alone, while the view gets three raw arrays of that length, so a
    // shorter ids would be read past its end.
    if (!v || points.empty() || points.size() != ids.size()) return;
    std::vector<float> xs, ys;
    for (const auto& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    deliver(v, phase, static_cast<int>(points.size()), ids.data(), xs.data(), ys.data());
}

void ScreenInput::key(int keyCode, bool pressed) {
    if (engine::GLView* v = view()) v->handleKey(keyCode, pressed);
}

void ScreenInput::pressKey(int keyCode) {
    key(keyCode, true);
    key(keyCode, false);
}

engine::Vec2 ScreenInput::toScreen(const engine::Vec2& glPoint) {
    engine::GLView* v = view();
    if (!v) return glPoint;
    // First to design units from the top left, then scaled and shifted by the viewport: a UI point
    // (100, 50) with scale 2 and viewport origin (0, 40) gives (200, 140).
    engine::Vec2 ui = engine::Director::getInstance()->convertToUI(glPoint);
    const engine::Rect& vp = v->getViewPortRect();
    return engine::Vec2(ui.x * v->getScaleX() + vp.origin.x, ui.y * v->getScaleY() + vp.origin.y);
}

}  // namespace desktop
