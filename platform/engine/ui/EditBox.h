#pragma once
// A single-line text input field: a stretched background picture, the text (or, while the text
// is empty, the placeholder) in a system-font label, and the platform keyboard while editing.
//
// There is no keyboard here: the platform side (tests, the desktop runner) drives the editing
// with openKeyboard(), insertText(), deleteBackward(), sendReturn() and closeKeyboard(). A tap
// on the enabled box opens the keyboard as well. Typed text is kept as valid UTF-8 (a malformed
// sequence becomes U+FFFD) and stops at the maximum length, counted in characters; a newline
// typed ends the editing like the return key. Text set by code is kept as it is.
//
// The input mode, input flag and return type are kept for the platform keyboard; only the
// password flag changes what is shown (one '*' per character).

#include <string>

#include "engine/base/Color.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class EditBox : public Widget {
public:
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };

    static constexpr float kTextPadding = 5.f;

    // Null when the box cannot be made (a background that cannot be loaded only leaves it
    // without a picture).
    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType texType = TextureResType::LOCAL);
    static EditBox* create(const Size& size, const std::string& normalImage, const std::string& pressedImage,
                           const std::string& disabledImage = "", TextureResType texType = TextureResType::LOCAL);
    static EditBox* create(const Size& size, Scale9Sprite* normalSprite, Scale9Sprite* pressedSprite = nullptr,
                           Scale9Sprite* disabledSprite = nullptr);
    ~EditBox() override;

    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                                         Scale9Sprite* disabled);

    // ---- Text -------------------------------------------------------------------------------
    void setText(const char* text);
    void setText(const std::string& text);
    const char* getText() const { return _text.c_str(); }
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return _placeHolder.c_str(); }

    void setFont(const char* fontName, int fontSize);
    void setFontName(const char* fontName);
    const char* getFontName() const { return _fontName.c_str(); }
    void setFontSize(int fontSize);
    int getFontSize() const { return _fontSize; }
    void setFontColor(const Color3B& color);
    void setFontColor(const Color4B& color);
    const Color4B& getFontColor() const { return _fontColor; }
    void setPlaceholderFont(const char* fontName, int fontSize);
    void setPlaceholderFontName(const char* fontName);
    const char* getPlaceholderFontName() const { return _placeholderFontName.c_str(); }
    void setPlaceholderFontSize(int fontSize);
    int getPlaceholderFontSize() const { return _placeholderFontSize; }
    void setPlaceholderFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getPlaceholderFontColor() const { return _placeholderFontColor; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _alignment; }

    // A limit below 1 means none (the default).
    void setMaxLength(int maxLength) { _maxLength = maxLength; }
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }

    // Not retained.
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // ---- The keyboard (driven by the platform side) ------------------------------------------
    // There is one keyboard: opening it on a box ends the editing of the box that had it.
    void openKeyboard();
    // The box the keyboard types into (null while none is being edited): where the platform
    // side sends what is typed.
    static EditBox* getEditingBox();
    // Ends the editing without the return key.
    void closeKeyboard();
    bool isEditing() const { return _editing; }
    // Typed text, while editing; false when nothing was taken.
    bool insertText(const std::string& text);
    // Removes the last character, while editing.
    bool deleteBackward();
    // The return key: ends the editing.
    void sendReturn();

    // What the label shows.
    std::string getDisplayedText() const;
    Label* getTextLabel() const { return _textLabel; }
    Label* getPlaceholderLabel() const { return _placeholderLabel; }
    Scale9Sprite* getBackgroundSprite() const { return _backgroundSprite; }

    void setEnabled(bool enabled) override;
    void onExit() override;

protected:
    EditBox();

    void adaptRenderers() override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void refreshLabels();
    void endEditing(EditBoxDelegate::EditBoxEndAction action);
    void setBackground(Scale9Sprite* sprite, Scale9Sprite*& slot, int z);

    std::string _text;
    std::string _placeHolder;
    std::string _fontName = "Arial";
    std::string _placeholderFontName = "Arial";
    int _fontSize = 20;
    int _placeholderFontSize = 20;
    Color4B _fontColor = Color4B::WHITE;
    Color4B _placeholderFontColor = Color4B(128, 128, 128, 255);
    TextHAlignment _alignment = TextHAlignment::LEFT;
    int _maxLength = -1;
    InputMode _inputMode = InputMode::SINGLE_LINE;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;

    Scale9Sprite* _backgroundSprite = nullptr;
    Scale9Sprite* _pressedSprite = nullptr;
    Scale9Sprite* _disabledSprite = nullptr;
    Label* _textLabel = nullptr;
    Label* _placeholderLabel = nullptr;
};

}  // namespace engine::ui
