#pragma once

#include <string>

#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine::ui {
class EditBox;
}

namespace kx {

class UIControlParameters;

// Control type 13: the platform's single-line text input field inside a
// form. The element itself takes no touches; the field handles its own
// (a tap opens the keyboard). The field's text is the player's free input:
// whoever stores or sends it escapes or encodes it.
//
// Parameters by position: 0 anchor type, 1 enter action, 2 exit action,
// 3 the field's background image (a local file, drawn stretched to the
// rectangle; empty: no field), 4 initial text, 5 placeholder, 6 text colour
// and 7 placeholder colour (0xAARRGGBB), 8 text and 9 placeholder font
// size, 10 maximum length (only when 1 or more), 11 input mode, 12 input
// flag and 13 keyboard return type as numbered by engine::ui::EditBox (a
// number outside its enumeration keeps the field's default). Layout values:
// 1 z-order (kept, not applied), 7 start hidden, 9-12 the rectangle.
class UIEditBox : public CreateT<UIEditBox, UIBase> {
public:
    UIEditBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIEditBox() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // Places the element by the anchor table (see UIAnchorTable) as placed
    // position and the field at the rectangle's centre, whatever the type.
    void setAnchorType(int type) override;

    // The input field, a child of the element; game code reads and writes
    // its text and placeholder. Null when parameter 3 is empty.
    engine::ui::EditBox* editBox = nullptr;

private:
    void makeField(const engine::Size& size, const UIControlParameters& p);
};

}  // namespace kx
