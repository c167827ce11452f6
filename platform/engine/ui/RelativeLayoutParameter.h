/*
 * Stores how one child is to be placed: an alignment and two names. The setters only record
 * values; they neither check that a named sibling exists nor start a layout.
 */
#pragma once
#include <string>

#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

// Parameter of the relative layout: the child is aligned to its parent, or placed beside the
// sibling whose relative name equals the relative-to name.
class RelativeLayoutParameter : public LayoutParameter {
public:
    // The PARENT values and CENTER_IN_PARENT align to the parent, while the LOCATION values need a
    // sibling. With LOCATION_BELOW_LEFTALIGN and the relative-to name "title", the child goes
    // below the sibling whose relative name is "title", their left edges lined up.
    enum class RelativeAlign {
        NONE,
        PARENT_TOP_LEFT,
        PARENT_TOP_CENTER_HORIZONTAL,
        PARENT_TOP_RIGHT,
        PARENT_LEFT_CENTER_VERTICAL,
        CENTER_IN_PARENT,
        PARENT_RIGHT_CENTER_VERTICAL,
        PARENT_LEFT_BOTTOM,
        PARENT_BOTTOM_CENTER_HORIZONTAL,
        PARENT_RIGHT_BOTTOM,
        LOCATION_ABOVE_LEFTALIGN,
        LOCATION_ABOVE_CENTER,
        LOCATION_ABOVE_RIGHTALIGN,
        LOCATION_LEFT_OF_TOPALIGN,
        LOCATION_LEFT_OF_CENTER,
        LOCATION_LEFT_OF_BOTTOMALIGN,
        LOCATION_RIGHT_OF_TOPALIGN,
        LOCATION_RIGHT_OF_CENTER,
        LOCATION_RIGHT_OF_BOTTOMALIGN,
        LOCATION_BELOW_LEFTALIGN,
        LOCATION_BELOW_CENTER,
        LOCATION_BELOW_RIGHTALIGN,
    };

    static RelativeLayoutParameter* create();

    void setAlign(RelativeAlign align) { _relativeAlign = align; }
    RelativeAlign getAlign() const { return _relativeAlign; }
    void setRelativeToWidgetName(const std::string& name) { _relativeWidgetName = name; }
    const std::string& getRelativeToWidgetName() const { return _relativeWidgetName; }
    void setRelativeName(const std::string& name) { _relativeLayoutName = name; }
    const std::string& getRelativeName() const { return _relativeLayoutName; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

protected:
    RelativeLayoutParameter() { _layoutParameterType = Type::RELATIVE; }

    RelativeAlign _relativeAlign = RelativeAlign::NONE;
    // The name of the sibling to be placed against; the next field is the name by which siblings
    // refer to this child.
    std::string _relativeWidgetName;
    std::string _relativeLayoutName;
};

}  // namespace engine::ui
