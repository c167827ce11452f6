#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "orvelCore/ui/UIAniPlayerLink.h"
#include "orvelCore/ui/UIJoyStickBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

// Control type 14: the circular stick of UIJoyStick without a moving thumb;
// instead four parts light up while the stick is pushed, hard enough, into
// each part's angular sector. Part k has a centre angle Ck and a half width
// Hk in degrees (0 up, clockwise) and a minimum strength Tk; part 0's sector
// wraps through 0 degrees: it is lit unless C0 + H0 <= d <= 360 - C0 - H0,
// the others unless d <= Ck - Hk or d >= Ck + Hk (or the strength is below
// Tk). Touches as UIJoyStickBase says; a double tap within 5 frames all at
// once, 8 one by one; unlike the joystick's, all-at-once touches do not look
// at the touch-group mask.
//
// Parameters by position: 1 enter action, 2 exit action, 3 joystick index
// (-1 none), 4-11 C0, H0 to C3, H3, 12-15 T0 to T3. Layout values: 1
// z-order, 2 the parts' animation (UI animation id) with actions a (value
// 3) to a + 7: part k idle on a + 2k and lit on a + 2k + 1; 4 the parts'
// sequence (-1 holds sequence 0, another loops); 9-12 the rectangle.
class UIJoyStickWithFourButton : public UIJoyStickBase<UIJoyStickWithFourButton> {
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

    // Whether part k lights at degree d and strength s.
    bool isPartLit(int part, float degree, int strength) const;

    // The frame count, each part's look, and the touching callback while
    // pressed.
    void update(float delta) override;

    // Null, or an empty sector, for k outside 0 to 3.
    Player* getPart(int k) const { return k >= 0 && k < kPartCount ? _parts[static_cast<std::size_t>(k)] : nullptr; }
    const Sector& getSector(int k) const;
    int getFirstActionId() const { return _firstAction; }

protected:
    int doubleTapFrames(bool allAtOnce) const override {
        return allAtOnce ? kDoubleTapFramesAllAtOnce : kDoubleTapFramesOneByOne;
    }
    bool waitsForTouchGroup() const override { return false; }

private:
    void showPart(int k, bool lit);

    int _firstAction = 0;
    std::array<Player*, kPartCount> _parts{};
    std::array<Sector, kPartCount> _sectors{};
};

// Instantiated with the stick's own code (UIJoyStickBase.cpp).
extern template class UIJoyStickBase<UIJoyStickWithFourButton>;

}  // namespace kx
