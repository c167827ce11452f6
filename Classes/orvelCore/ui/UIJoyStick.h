#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "orvelCore/ui/UIAniPlayerLink.h"
#include "orvelCore/ui/UIJoyStickBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class Sprite;
}

namespace kx {

// Control type 10: a circular on-screen stick. A touch that begins inside
// it is followed; the thumb eases after the finger (half the remaining way
// each frame), kept inside the circle, and back to the centre on release.
// It reads as an angle, a direction and a strength (UIJoyStickTracker), and
// with a joystick index reports its touches to the control manager.
//
// Touches (see UIJoyStickBase): all at once only while bit 0 of the form
// system's touch-group mask is set; a double tap within 16 frames all at
// once, 20 one by one.
//
// Parameters by position: 1 enter action, 2 exit action, 3 joystick index
// in the control manager (-1 none). Layout values: 1 z-order, 2-4 the
// background (UI animation id, action, sequence; -1 holds sequence 0,
// another loops), 9-12 the rectangle (the radius is half its width), 19-21
// the thumb. The stick's own position is left alone: its circle and players
// stand at the rectangle's centre in the parent's coordinates.
class UIJoyStick : public UIJoyStickBase<UIJoyStick> {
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

    // The frame count, the thumb easing, and the touching callback while
    // pressed.
    void update(float delta) override;

    Player* getBackgroundPlayer() const { return _background; }
    Player* getThumbPlayer() const { return _thumb; }
    engine::Sprite* getThumbSprite() const { return _thumbSprite; }

protected:
    int doubleTapFrames(bool allAtOnce) const override {
        return allAtOnce ? kDoubleTapFramesAllAtOnce : kDoubleTapFramesOneByOne;
    }
    bool waitsForTouchGroup() const override { return true; }

private:
    void buildFromLayout(int formIndex, int elementIndex);
    // The circle over the rectangle, with the players or sprites at its
    // centre.
    void buildCircle(const engine::Rect& rect, const engine::Vec2& centre);

    Player* _background = nullptr;
    Player* _thumb = nullptr;
    engine::Sprite* _backgroundSprite = nullptr;
    engine::Sprite* _thumbSprite = nullptr;
};

// Instantiated with the stick's own code (UIJoyStickBase.cpp).
extern template class UIJoyStickBase<UIJoyStick>;

}  // namespace kx
