#pragma once

namespace engine::ui {

class TextField;

// Told about a text field's input: returning false from a notification keeps
// the field as it is (the input does not attach or detach).
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextField* sender) { return true; }
    virtual bool onTextFieldDetachWithIME(TextField* sender) { return true; }
};

}  // namespace engine::ui
