/*
 * Keeps the circle, the target point and the followed touch, and works out the stick's readings
 * from them. Angle, direction and strength are computed on demand from the target's offset to the
 * centre, so they change as soon as a press or release moves it. The static helpers connect a
 * stick to the control manager and prepare its looks.
 */
#include "orvelCore/ui/UIJoyStickTracker.h"

#include <cmath>

#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/effects/AniPlayState.h"
#include "orvelCore/ui/ControlManager.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

void UIJoyStickTracker::setCircle(const engine::Vec2& centre, float radius) {
    _centre = centre;
    _radius = radius;
    // The stick reads strength 0 until the first press.
    _target = centre;
}

bool UIJoyStickTracker::isInCircle(const engine::Vec2& point) const {
    const engine::Vec2 d = point - _centre;
    // Compares squares, so no root is needed, and the edge counts as inside: offset (30, 40) with
    // radius 50 gives 2500 <= 2500.
    return d.x * d.x + d.y * d.y <= _radius * _radius;
}

engine::Vec2 UIJoyStickTracker::clampToCircle(const engine::Vec2& point) const {
    if (isInCircle(point)) return point;
    const engine::Vec2 d = point - _centre;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Offset (60, 80) with radius 50 has length 100 and becomes (30, 40).
    return _centre + engine::Vec2(d.x / length, d.y / length) * _radius;
}

void UIJoyStickTracker::press(const engine::Vec2& point) {
    _pressed = true;
    _target = point;
}

void UIJoyStickTracker::release() {
    _target = _centre;
    _pressed = false;
}

// _firstTap means that the next tap opens a new pair. With a limit of 16, taps at frames 100 and
// 115 make a double; a second tap at 116 is too late and becomes the first of a new pair. After a
// double the pair starts over, so a quick third tap does not make another.
bool UIJoyStickTracker::tapMakesDouble(int limitFrames) {
    if (_firstTap) {
        _lastTapFrame = _frames;
        _firstTap = false;
        return false;
    }
    if (_frames - _lastTapFrame < limitFrames) {
        _firstTap = true;
        return true;
    }
    _lastTapFrame = _frames;
    return false;
}

float UIJoyStickTracker::getDegree() const {
    const engine::Vec2 d = _target - _centre;
    // With x before y, 0 lies along +y and the angle grows towards +x: offset (1, 0) gives 90, and
    // (-1, 0) gives -90, returned as 270. At the centre it is 0.
    const float degree = std::atan2(d.x, d.y) * 180.f / kPi;
    return degree < 0 ? degree + 360.f : degree;
}

engine::Vec2 UIJoyStickTracker::getDirection() const {
    const engine::Vec2 d = _target - _centre;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // At the centre there is no direction, and dividing by the length would fail.
    if (length == 0) return engine::Vec2::ZERO;
    return engine::Vec2(d.x / length, d.y / length);
}

int UIJoyStickTracker::getStrength() const {
    if (_radius <= 0) return 0;
    const engine::Vec2 d = _target - _centre;
    // Grows with the square of the distance: 25 out of a radius of 50 gives 25, the edge 100.
    return static_cast<int>((d.x * d.x + d.y * d.y) * 100.f / (_radius * _radius));
}

void UIJoyStickTracker::reportToControlManager(UIBase& stick, int index, const UIJoyStickTracker& tracker) {
    using S = ControlManager;
    // The callbacks keep this pointer and read the tracker when they run, so it must live as long
    // as they can be called.
    const UIJoyStickTracker* t = &tracker;
    auto write = [index, t](int state, bool set) {
        SingletonT<ControlManager>::getInstance()->setJoyState(index, state, set, static_cast<int>(t->getDegree()),
                                                               t->getStrength());
    };
    stick.setTouchDoubleCallback([write](UIBase*) { write(S::DoubleTap, true); });
    stick.setTouchEnterCallback([write](UIBase*) {
        write(S::Pressed, true);
        write(S::Holding, true);
    });
    stick.setTouchingCallback([write](UIBase*) { write(S::Holding, true); });
    stick.setTouchEndCallback([write, index](UIBase*) {
        // Holding is cleared with zeros; Released then carries what the tracker still reads.
        SingletonT<ControlManager>::getInstance()->setJoyState(index, S::Holding, false, 0, 0);
        write(S::Released, true);
    });
}

UIAniPlayerLink::Player* UIJoyStickTracker::makePlayer(int uiAniId, int action, int sequence) {
    if (uiAniId < 0) return nullptr;
    // -1 is a marker, not a sequence: it becomes sequence 0, paused.
    const bool hold = sequence == -1;
    return UIAniPlayerLink::create(SingletonT<UIManager>::getInstance()->getAniFileNameByUIAniID(uiAniId), action,
                                   hold ? 0 : sequence, true, hold ? PlayPaused : PlayLoop, PlayForward);
}

engine::Vec2 UIJoyStickTracker::layoutCentre(const engine::Rect& rect) {
    return Tools::ConvertPointFromGL(engine::Vec2(rect.origin.x + std::trunc(rect.size.width / 2),
                                                  rect.origin.y + std::trunc(rect.size.height / 2)));
}

engine::Touch* UIJoyStickTracker::firstTouchInContent(const engine::Node& stick,
                                                      const std::vector<engine::Touch*>& touches) const {
    // While one touch is followed, a second finger cannot take over.
    if (_followedTouch != kNoTouch) return nullptr;
    const engine::Size& size = stick.getContentSize();
    const engine::Rect content(0, 0, size.width, size.height);
    for (engine::Touch* touch : touches)
        if (touch && content.containsPoint(stick.convertToNodeSpace(touch->getLocation()))) return touch;
    return nullptr;
}

engine::Touch* UIJoyStickTracker::followedTouch(const std::vector<engine::Touch*>& touches) const {
    if (_followedTouch == kNoTouch) return nullptr;
    for (engine::Touch* touch : touches)
        if (touch && touch->getID() == _followedTouch) return touch;
    return nullptr;
}

}  // namespace kx
