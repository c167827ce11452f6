#pragma once

#include <array>
#include <string>
#include <vector>

#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UIAniPlayerLink.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIJoyStickTracker.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Touch;
}  // namespace engine

namespace kx {

// Control type 14: the circular stick of UIJoyStick without a moving thumb;
// instead four parts light up while the stick is pushed, hard enough, into
// each part's angular sector. Part k has a centre angle Ck and a half width
// Hk in degrees (0 up, clockwise) and a minimum strength Tk; part 0's sector
// wraps through 0 degrees: it is lit unless C0 + H0 <= d <= 360 - C0 - H0,
// the others unless d <= Ck - Hk or d >= Ck + Hk (or the strength is below
// Tk). Double taps: 5 frames all at once, 8 one by one. Unlike the
// joystick, all-at-once mode does not look at the touch-group mask.
//
// Parameters by position: 1 enter action, 2 exit action, 3 joystick index
// (-1 none), 4-11 C0, H0 to C3, H3, 12-15 T0 to T3. Layout values: 1
// z-order, 2 the parts' animation (UI animation id) with actions a (value
// 3) to a + 7: part k idle on a + 2k and lit on a + 2k + 1; 4 the parts'
// sequence (-1 holds sequence 0, another loops); 9-12 the rectangle.
class UIJoyStickWithFourButton : public CreateT<UIJoyStickWithFourButton, UIBase> {
public:
    using Player = UIAniPlayerLink::Player;

    static constexpr int kPartCount = 4;
    static constexpr int kDoubleTapFramesOneByOne = 8;
    static constexpr int kDoubleTapFramesAllAtOnce = 5;

    struct Sector {
        float centre = 0;     // Ck
        float halfWidth = 0;  // Hk
        float minStrength = 0;  // Tk
    };

    UIJoyStickWithFourButton(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data);
    ~UIJoyStickWithFourButton() override;

    void Active();
    void InActive();
    bool isActive() const { return _active; }

    float getDegree() const { return _tracker.getDegree(); }
    engine::Vec2 getDirection() const { return _tracker.getDirection(); }
    int getStrength() const { return _tracker.getStrength(); }

    // Whether part k lights at degree d and strength s.
    bool isPartLit(int part, float degree, int strength) const;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

    // The frame count, each part's look, and the touching callback while
    // pressed.
    void update(float delta) override;

    const UIJoyStickTracker& getTracker() const { return _tracker; }
    int getJoyIndex() const { return _joyIndex; }
    bool isPressed() const { return _tracker.isPressed(); }
    Player* getPart(int k) const { return k >= 0 && k < kPartCount ? _parts[static_cast<size_t>(k)] : nullptr; }
    const Sector& getSector(int k) const { return _sectors[static_cast<size_t>(k)]; }
    int getFirstActionId() const { return _firstAction; }

private:
    void onTap();
    void showPart(int k, bool lit);

    UIJoyStickTracker _tracker;
    bool _active = false;
    int _touchMode = TouchMode_AllAtOnce;
    int _firstAction = 0;
    std::array<Player*, kPartCount> _parts{};
    std::array<Sector, kPartCount> _sectors{};
    engine::EventListenerTouchAllAtOnce* _allAtOnceListener = nullptr;
    int _joyIndex = -1;
};

}  // namespace kx
