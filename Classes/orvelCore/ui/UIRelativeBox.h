#pragma once

#include <string>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

// Control type 21: places itself, just before its enter action runs, at one
// of nine points of its parent element's rectangle or, under a form, of the
// screen, inset by half its own size and kept inside the screen along the
// edges its type names. Under a form its y follows the target by the
// vertical follow factor (1 all the way, 0 not at all).
//
// Parameters by position: 0 enter and 1 exit action, 2 position type,
// 3 (optional) the vertical follow factor.
class UIRelativeBox : public CreateSimpleT<UIRelativeBox, UIBase> {
public:
    enum PositionType : int {
        Position_Center = 0,
        Position_TopLeft = 1,
        Position_BottomLeft = 2,
        Position_TopRight = 3,
        Position_BottomRight = 4,
        Position_TopCenter = 5,
        Position_BottomCenter = 6,
        Position_LeftCenter = 7,
        Position_RightCenter = 8,
    };

    UIRelativeBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIRelativeBox() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    virtual void setType(int type) { _positionType = type; }
    int getType() const { return _positionType; }
    // Places the box; a parent that is no element leaves it where it is.
    void reLocate();

    void onChildCreateComplete() override {}
    void beforeRunEnterAction() override;

private:
    int _positionType = Position_Center;
};

}  // namespace kx
