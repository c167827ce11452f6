/*
 * Maps a frame in pixels to a design resolution and turns platform pointer input into engine
 * events. Changes to the frame size or design size lead to one set of scales and one viewport
 * rectangle, which the visible-area getters and the touch conversion then read. A touch is tracked
 * from its begin call until its end or cancel call, and the tracking list owns one reference to it
 * for that time. Events are built on the stack and dispatched synchronously through the director's
 * dispatcher.
 */
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

GLContextAttrs GLView::s_glContextAttrs;

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { s_glContextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return s_glContextAttrs; }

GLView::GLView() = default;

// Gives back the references of touches that are still down when the view goes away.
GLView::~GLView() { resetTouches(); }

// The view is autoreleased, so a caller that keeps it past the next pool drain must retain it.
GLView* GLView::create(const std::string& viewName) {
    auto* v = new GLView();
    v->_viewName = viewName;
    v->autorelease();
    return v;
}

// Only the size of rect is used, not its origin. An unusable zoom factor leaves the default of 1,
// and an unusable size leaves the default frame.
GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    GLView* v = create(viewName);
    if (frameZoomFactor > 0.f && std::isfinite(frameZoomFactor)) v->_frameZoomFactor = frameZoomFactor;
    v->setFrameSize(rect.size.width, rect.size.height);
    return v;
}

GLView* GLView::createWithFullScreen(const std::string& viewName) { return create(viewName); }

// NaN already fails the comparison with 0, so the finite test is there for infinity. Refusing
// these sizes keeps zero out of the scale divisions.
static bool validSize(float w, float h) { return w > 0.f && h > 0.f && std::isfinite(w) && std::isfinite(h); }

void GLView::setFrameSize(float width, float height) {
    if (!validSize(width, height)) return;
    _screenSize.setSize(width, height);
    // Until a policy is chosen the design size simply follows the frame at scale 1. Afterwards the
    // scales are worked out again from the requested size.
    if (_resolutionPolicy == ResolutionPolicy::UNKNOWN) {
        _designResolutionSize = _requestedDesignSize = _screenSize;
        _viewPortRect.setRect(0, 0, width, height);
        _scaleX = _scaleY = 1.f;
    } else {
        updateDesignResolutionSize();
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!validSize(width, height) || policy == ResolutionPolicy::UNKNOWN) return;
    // The request is stored apart from the effective design size because the FIXED_* policies
    // alter the latter. A later frame change must start from the request, not from an already
    // adjusted value.
    _requestedDesignSize.setSize(width, height);
    _resolutionPolicy = policy;
    updateDesignResolutionSize();
}

// ceil() that does not step up over a float error in an exact quotient
// (2048 / 1.6 computed as 1280.0001 must stay 1280).
static float tolerantCeil(double v) {
    double r = std::round(v);
    // With this tolerance 1280.0004 gives 1280, while 1280.4 still goes up to 1281.
    if (std::fabs(v - r) < 1e-3) return float(r);
    return float(std::ceil(v));
}

// Example: a 1080 x 2160 frame with a 720 x 1280 request gives sx = 1.5 and sy = 1.6875. SHOW_ALL
// takes 1.5, so the viewport is 1080 x 1920 at y = 120. NO_BORDER takes 1.6875, so it is 1215 x
// 2160 at x = -67.5. FIXED_WIDTH takes 1.5 and raises the design height to 2160 / 1.5 = 1440,
// which fills the frame.
void GLView::updateDesignResolutionSize() {
    Size design = _requestedDesignSize;
    double sx = double(_screenSize.width) / design.width;
    double sy = double(_screenSize.height) / design.height;
    switch (_resolutionPolicy) {
        case ResolutionPolicy::NO_BORDER: sx = sy = std::max(sx, sy); break;
        case ResolutionPolicy::SHOW_ALL: sx = sy = std::min(sx, sy); break;
        case ResolutionPolicy::FIXED_HEIGHT:
            sx = sy;
            design.width = tolerantCeil(_screenSize.width / sx);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            sy = sx;
            design.height = tolerantCeil(_screenSize.height / sy);
            break;
        default: break;
    }
    _designResolutionSize = design;
    _scaleX = float(sx);
    _scaleY = float(sy);
    float vpW = float(design.width * sx), vpH = float(design.height * sy);
    // The origin is negative on an axis where the scaled design is larger than the frame, as
    // NO_BORDER allows; rounding a FIXED_* size up can also cause this by a small amount.
    _viewPortRect.setRect((_screenSize.width - vpW) / 2.f, (_screenSize.height - vpH) / 2.f, vpW, vpH);
}

Size GLView::getVisibleSize() const {
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
        return Size(_screenSize.width / _scaleX, _screenSize.height / _scaleY);
    return _designResolutionSize;
}

// In the NO_BORDER example above, 1080 / 1.6875 = 640 of the 720 design units are visible across,
// so the visible area starts at x = (720 - 640) / 2 = 40.
Vec2 GLView::getVisibleOrigin() const {
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER)
        return Vec2((_designResolutionSize.width - _screenSize.width / _scaleX) / 2.f,
                    (_designResolutionSize.height - _screenSize.height / _scaleY) / 2.f);
    return Vec2();
}

Rect GLView::getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

// The result is not clamped: in the SHOW_ALL example a touch at y = 60 lies in the top bar and
// gives (60 - 120) / 1.5 = -40.
Vec2 GLView::convertScreenToDesign(float x, float y) const {
    return Vec2((x - _viewPortRect.origin.x) / _scaleX, (y - _viewPortRect.origin.y) / _scaleY);
}

// ---- Touches ------------------------------------------------------------------------

void GLView::resetTouches() {
    for (auto& t : _touches) t.touch->release();
    _touches.clear();
}

void GLView::handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    if (num <= 0 || !ids || !xs || !ys) return;
    std::vector<Touch*> began;
    for (int i = 0; i < num; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) continue;
        // Touches added earlier in this loop are already in the list, so an id repeated within one
        // call is also taken only once.
        bool known = std::any_of(_touches.begin(), _touches.end(),
                                 [&](const TrackedTouch& t) { return t.platformId == ids[i]; });
        if (known || int(_touches.size()) >= EventTouch::MAX_TOUCHES) continue;
        // The lowest free slot becomes the touch id.
        int slot = 0;
        // With ids 0 and 2 in use the new touch gets 1. The limit checked above ensures that a
        // slot below MAX_TOUCHES is free.
        while (std::any_of(_touches.begin(), _touches.end(),
                           [&](const TrackedTouch& t) { return t.touch->getID() == slot; }))
            ++slot;
        auto* touch = new Touch();
        Vec2 p = convertScreenToDesign(xs[i], ys[i]);
        touch->setTouchInfo(slot, p.x, p.y);
        // The list takes over the reference created by new; `began` only borrows the pointer for
        // the event.
        _touches.push_back({ids[i], touch});
        began.push_back(touch);
    }
    if (began.empty()) return;
    EventTouch event;
    event.setEventCode(EventTouch::EventCode::BEGAN);
    event.setTouches(began);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    if (num <= 0 || !ids || !xs || !ys) return;
    std::vector<Touch*> moved;
    for (int i = 0; i < num; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) continue;
        auto it = std::find_if(_touches.begin(), _touches.end(),
                               [&](const TrackedTouch& t) { return t.platformId == ids[i]; });
        if (it == _touches.end()) continue;
        Vec2 p = convertScreenToDesign(xs[i], ys[i]);
        // The same Touch object is updated under its old id, so listeners can follow a finger by
        // pointer or by id until it lifts.
        it->touch->setTouchInfo(it->touch->getID(), p.x, p.y);
        moved.push_back(it->touch);
    }
    if (moved.empty()) return;
    EventTouch event;
    event.setEventCode(EventTouch::EventCode::MOVED);
    event.setTouches(moved);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void GLView::handleTouchesOfEndOrCancel(bool cancel, int num, const intptr_t ids[], const float xs[],
                                        const float ys[]) {
    if (num <= 0 || !ids || !xs || !ys) return;
    std::vector<Touch*> ended;
    for (int i = 0; i < num; ++i) {
        auto it = std::find_if(_touches.begin(), _touches.end(),
                               [&](const TrackedTouch& t) { return t.platformId == ids[i]; });
        if (it == _touches.end()) continue;
        // Bad coordinates do not skip the touch here, unlike in a move. It still ends, at its last
        // known position, because otherwise its slot would stay taken.
        if (std::isfinite(xs[i]) && std::isfinite(ys[i])) {
            Vec2 p = convertScreenToDesign(xs[i], ys[i]);
            it->touch->setTouchInfo(it->touch->getID(), p.x, p.y);
        }
        ended.push_back(it->touch);  // the reference moves to `ended`
        // Erasing before the dispatch means the slot is already free while listeners run, and an
        // id repeated in this call is not found a second time.
        _touches.erase(it);
    }
    if (ended.empty()) return;
    EventTouch event;
    event.setEventCode(cancel ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED);
    event.setTouches(ended);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    // Released only after the dispatch, since the listeners are still handed these touches.
    for (Touch* t : ended) t->release();
}

void GLView::handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouchesOfEndOrCancel(false, num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouchesOfEndOrCancel(true, num, ids, xs, ys);
}

// No key state is kept, so repeated presses of one key are each dispatched.
void GLView::handleKey(int keyCode, bool pressed) {
    EventKeyboard event(static_cast<EventKeyboard::KeyCode>(keyCode), pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace engine
