#pragma once
#include <string>

namespace engine::ui {

class EditBox;

// Told about an edit box's editing, in this order: began; changed after each text change;
// then, when the editing ends, ended with how it ended, and, when it ended with the return
// key, return.
class EditBoxDelegate {
public:
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };

    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace engine::ui
