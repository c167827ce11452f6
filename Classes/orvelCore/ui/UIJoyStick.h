#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UIAniPlayerLink.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIJoyStickTracker.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Sprite;
class Touch;
}  // namespace engine

namespace kx {

// Control type 10: a circular on-screen stick. A touch that begins inside
// it is followed; the thumb eases after the finger (half the remaining way
// each frame), kept inside the circle, and back to the centre on release.
// It reads as an angle, a direction and a strength (UIJoyStickTracker), and
// with a joystick index reports its touches to the control manager.
//
// Touch modes: all at once (TouchMode_AllAtOnce, the default: the first
// touch beginning in the node-space rectangle (0, 0, width, height) is
// followed, while bit 0 of the form system's touch-group mask is set; 16
// frames make a double tap) or one by one (any other mode: a touch
// beginning in the circle, in GL coordinates, is claimed and swallowed; 20
// frames make a double tap). A cancelled touch is let go as an ended one.
//
// Parameters by position: 1 enter action, 2 exit action, 3 joystick index
// in the control manager (-1 none). Layout values: 1 z-order, 2-4 the
// background (UI animation id, action, sequence; -1 holds sequence 0,
// another loops), 9-12 the rectangle (the radius is half its width), 19-21
// the thumb. The stick's own position is left alone: its circle and players
// stand at the rectangle's centre in the parent's coordinates.
class UIJoyStick : public CreateT<UIJoyStick, UIBase> {
public:
    using Player = UIAniPlayerLink::Player;

    static constexpr int kDoubleTapFramesOneByOne = 20;
    static constexpr int kDoubleTapFramesAllAtOnce = 16;

    // For initWith (form index, element index, touch mode).
    UIJoyStick();
    UIJoyStick(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    // A stick of two sprites over the rectangle (origin, size), centred on
    // origin + half the size in whole units, without GL conversion.
    UIJoyStick(engine::Sprite* background, engine::Sprite* thumb, const engine::Vec2& origin, const engine::Size& size,
               int joyIndex);
    ~UIJoyStick() override;

    // The stick of the layout record at those indices, taking touches in
    // the given mode; no name, actions or joystick index.
    void initWith(int formIndex, int elementIndex, TouchMode touchMode);

    // Takes touches again (listener made and registered, nothing followed,
    // frame count 0); nothing while active.
    void Active();
    // Stops its updates and drops its listeners; nothing while inactive.
    void InActive();
    bool isActive() const { return _active; }

    float getDegree() const { return _tracker.getDegree(); }
    engine::Vec2 getDirection() const { return _tracker.getDirection(); }
    int getStrength() const { return _tracker.getStrength(); }

    // ---- Touches (one by one, then the lists of all-at-once mode) ----------------
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // The frame count, the thumb easing, and the touching callback while
    // pressed.
    void update(float delta) override;

    const UIJoyStickTracker& getTracker() const { return _tracker; }
    int getJoyIndex() const { return _joyIndex; }
    int getTouchMode() const { return _touchMode; }
    bool isPressed() const { return _tracker.isPressed(); }
    Player* getBackgroundPlayer() const { return _background; }
    Player* getThumbPlayer() const { return _thumb; }
    engine::Sprite* getThumbSprite() const { return _thumbSprite; }

private:
    void buildFromLayout(int formIndex, int elementIndex);
    // The circle over the rectangle, the players or sprites at its centre,
    // the listener, the updates and the content size.
    void buildCircle(const engine::Rect& rect, const engine::Vec2& centre);
    void onTap();

    UIJoyStickTracker _tracker;
    bool _active = false;
    int _touchMode = TouchMode_AllAtOnce;
    Player* _background = nullptr;
    Player* _thumb = nullptr;
    engine::Sprite* _backgroundSprite = nullptr;
    engine::Sprite* _thumbSprite = nullptr;
    engine::EventListenerTouchAllAtOnce* _allAtOnceListener = nullptr;
    int _joyIndex = -1;
};

}  // namespace kx
