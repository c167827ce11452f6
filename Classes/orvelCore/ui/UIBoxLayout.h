#pragma once

namespace kx {

class UIBase;

// The building steps the decorative boxes share, for an element already
// named after its layout record: the editor rectangle from layout values 9
// to 12, the local z-order from value 1, the rectangle's centre (converted
// from the editor's top-left coordinates) as position and placed position,
// the rectangle's size as content size and anchor type 0; and, at the end
// of building, hiding the element when its layout value 7 is 1.
class UIBoxLayout {
public:
    static void place(UIBase& element);
    static void hideWhenAsked(UIBase& element);
};

}  // namespace kx
