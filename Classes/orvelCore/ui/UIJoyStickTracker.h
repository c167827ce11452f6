#pragma once

#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "orvelCore/ui/UIAniPlayerLink.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

namespace kx {

class UIBase;

// What both on-screen sticks (UIJoyStick, UIJoyStickWithFourButton) keep of
// the finger: the circle (centre and radius), whether it is pressed, where
// the thumb is heading, the touch followed in all-at-once mode, the frame
// count of the stick's updates and the double-tap timing; and the readings
// game code takes from them.
class UIJoyStickTracker {
public:
    static constexpr int kNoTouch = -1;
    // The angle's degrees per radian use this value, not pi: every reading
    // comes out slightly stretched (straight right reads about 90.046).
    static constexpr float kPi = 3.14f;

    void setCircle(const engine::Vec2& centre, float radius);
    const engine::Vec2& getCentre() const { return _centre; }
    float getRadius() const { return _radius; }
    const engine::Vec2& getTarget() const { return _target; }

    // A point at most the radius away from the centre (edge included).
    bool isInCircle(const engine::Vec2& point) const;
    // The point, or the circle's edge in its direction from the centre.
    engine::Vec2 clampToCircle(const engine::Vec2& point) const;

    // Pressed with the thumb heading for the point.
    void press(const engine::Vec2& point);
    // The thumb heads for the point, kept inside the circle.
    void follow(const engine::Vec2& point) { _target = clampToCircle(point); }
    // Released with the thumb heading back to the centre.
    void release();
    bool isPressed() const { return _pressed; }

    int getFollowedTouch() const { return _followedTouch; }
    void setFollowedTouch(int id) { _followedTouch = id; }

    void tick() { ++_frames; }
    void resetFrames() { _frames = 0; }
    int getFrames() const { return _frames; }
    // A claimed touch: true when it is the second of a double tap, the two
    // fewer than `limitFrames` frames apart.
    bool tapMakesDouble(int limitFrames);

    // 0 points up, growing clockwise, in [0, 360).
    float getDegree() const;
    // The unit vector from the centre towards the target; (0, 0) at the
    // centre.
    engine::Vec2 getDirection() const;
    // The squared distance of the target in hundredths of the squared
    // radius, truncated (0 at the centre, 100 at the edge); 0 without a
    // radius.
    int getStrength() const;

    // Sets the stick's touch callbacks to write its touches into the control
    // manager's joystick `index` with the degree and strength read when each
    // is called: a double tap; a press (pressed, then holding); holding while
    // touched; a release (holding cleared, then released). The tracker must
    // be the stick's own.
    static void reportToControlManager(UIBase& stick, int index, const UIJoyStickTracker& tracker);

    // A stick's player of the UI animation id's file: a sequence of -1
    // holds sequence 0, another loops; null for a negative id or a file that
    // does not load.
    static UIAniPlayerLink::Player* makePlayer(int uiAniId, int action, int sequence);
    // The centre of an editor rectangle (halves truncated to whole units)
    // in GL coordinates.
    static engine::Vec2 layoutCentre(const engine::Rect& editorRect);

    // While no touch is followed, the first touch of the list whose point
    // lies in the stick's node-space rectangle (0, 0, width, height); null
    // otherwise.
    engine::Touch* firstTouchInContent(const engine::Node& stick, const std::vector<engine::Touch*>& touches) const;
    // The followed touch when the list holds it.
    engine::Touch* followedTouch(const std::vector<engine::Touch*>& touches) const;

private:
    engine::Vec2 _centre;
    engine::Vec2 _target;
    float _radius = 0;
    bool _pressed = false;
    int _followedTouch = kNoTouch;
    int _frames = 0;
    int _lastTapFrame = 0;
    bool _firstTap = true;
};

}  // namespace kx
