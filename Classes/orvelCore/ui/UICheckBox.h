#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/GameActionID.h"
#include "orvelCore/ui/UIAniPlayerLink.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace kx {

// Control type 5: a two-state element with an unchecked look (z-order 0), a
// checked look (z-order 1) and a third look (hidden; shown while the box is
// not selectable), each an animation player. A tap toggles it (toggle mode
// 0) or only checks it (toggle mode 1, as the groups set it). A change runs
// the checked or unchecked game action (touches are refused while it runs)
// and calls the change delegate unless it is silent.
//
// Look modes: 0 the unchecked look shows exactly while unchecked and the
// checked look exactly while checked; 1 the unchecked look always shows,
// the checked one over it while checked; other values never switch them.
//
// Parameters by position: 0 anchor type, 1 enter action, 2 exit action,
// 3 starts checked when 1, 4 checked action (-1 none), 5 unchecked action,
// 6 user touch enabled when 1, 7 look mode, 8 language-dependent images,
// 9 the touch listener swallows when 1 (a definition without parameters 1,
// 2, 4, 5, 6 or 9 has no actions there, takes touches and swallows). Layout
// values: 1 z-order, 2-4,
// 19-21 and 22-24 the three looks (UI animation id, action, sequence; a
// negative action makes no look), 7 start hidden, 9-12 the rectangle.
class UICheckBox : public CreateSimpleT<UICheckBox, UIBase> {
public:
    using Player = UIAniPlayerLink::Player;

    enum Look : int {
        Look_Unchecked = 0,
        Look_Checked = 1,
    };
    enum ToggleMode : int {
        Toggle_Flip = 0,
        Toggle_CheckOnly = 1,
    };

    UICheckBox();
    UICheckBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UICheckBox() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // The state change (nothing while not selectable): the looks, the change
    // delegate unless silent, then the state's game action. The second flag
    // has no effect. A delegate that changes the state again (a group
    // checking the box back) has run that change's action; the outer call
    // then runs none.
    void setChecked(bool checked, bool unused, bool silent);
    // Nothing when the state is already that.
    void setChecked(bool checked);
    // The same without the delegate.
    void setCheckedWithoutChangeCallFunc(bool checked);
    // The change even when the state is already that.
    void setCheckedForce(bool checked);
    bool isChecked() const { return _checked; }

    // true: the looks of the current state show and the third look hides;
    // false: both looks hide and the third shows. The state can change only
    // while selectable.
    void setSelect(bool selectable);
    bool isSelectable() const { return _selectable; }

    // Replaces the player of a look (Look_Unchecked or Look_Checked; other
    // values do nothing): the old one leaves on the engine thread's next run,
    // the new one takes its place and its visibility.
    void setAnimationID(const AnimationID& id, int look);

    // ---- Touch handlers ------------------------------------------------------------
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // ---- Overrides --------------------------------------------------------------------
    // Also kept as the placed position (every form of setPosition ends here).
    using UIBase::setPosition;
    void setPosition(float x, float y) override;
    // The anchor table (UIAnchorTable) for the box and its two looks.
    void setAnchorType(int type) override;

    ElementDelegate& getChangeDelegate() { return _changeDelegate; }
    int getToggleMode() const { return _toggleMode; }
    void setToggleMode(int mode) { _toggleMode = mode; }
    int getLookMode() const { return _lookMode; }
    Player* getUncheckedLook() const { return _uncheckedLook; }
    Player* getCheckedLook() const { return _checkedLook; }
    Player* getThirdLook() const { return _thirdLook; }
    GameActionID getCheckedActionId() const { return _checkedActionId; }
    GameActionID getUncheckedActionId() const { return _uncheckedActionId; }
    bool isPressed() const { return _pressed; }

private:
    // The look of one layout triple, or null when its action is negative.
    Player* makeLook(int fileValue, int actionValue, int frameValue);
    void showLooksOfState();
    void runStateAction();

    int _lookMode = 0;
    Player* _uncheckedLook = nullptr;
    Player* _checkedLook = nullptr;
    Player* _thirdLook = nullptr;
    bool _checked = false;
    engine::Vec2 _pressPosition;
    bool _pressed = false;
    GameActionID _checkedActionId = GameActionID_None;
    GameActionID _uncheckedActionId = GameActionID_None;
    ElementDelegate _changeDelegate;
    int _toggleMode = Toggle_Flip;
    bool _selectable = true;
    bool _languageImages = false;
    // Counts state changes, so that setChecked sees one made by its delegate.
    unsigned int _changeSerial = 0;
};

}  // namespace kx
