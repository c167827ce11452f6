#pragma once
// A text input widget shown as one label: the text (or the password style text once per
// character) or, while empty, the placeholder in its own colour. As with the edit box there is
// no keyboard here: attachWithIME() / didNotSelectSelf() open and close the input, and the
// platform side types with insertText() and deleteBackward() (kept as valid UTF-8, cut at the
// maximum length in characters when that is enabled). A tap on the field attaches it.
// Events: ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT after typed text was taken,
// DELETE_BACKWARD after a character was removed.

#include <sys/types.h>

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/TextFieldDelegate.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, int fontSize);
    bool init() override;

    void setPlaceHolder(const std::string& value);
    const std::string& getPlaceHolder() const { return _placeHolder; }
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return _placeHolderColor; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void setFontSize(int size);
    int getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    ssize_t getStringLength() const;

    void setMaxLengthEnabled(bool enabled) { _maxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length) { _maxLength = length; }
    int getMaxLength() const { return _maxLength; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return _passwordEnabled; }
    // The first character of the text is used.
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const { return _passwordStyleText.c_str(); }

    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);

    void attachWithIME();
    void didNotSelectSelf();
    bool getAttachWithIME() const { return _attached; }
    bool insertText(const std::string& text);
    bool deleteBackward();

    void addEventListener(const ccTextFieldCallback& callback) { _eventCallback = callback; }
    // Asked before the input attaches and before it detaches (not owned).
    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return _delegate; }
    // Whether a cursor is shown while the input is attached (recorded).
    void setCursorEnabled(bool enabled) { _cursorEnabled = enabled; }
    bool isCursorEnabled() const { return _cursorEnabled; }

    // What the label shows.
    std::string getDisplayedText() const;
    Label* getLabel() const { return _renderer; }
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    TextField() = default;

    void initRenderer() override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void adaptRenderers() override;
    void refresh();
    void fire(EventType event);
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    Label* _renderer = nullptr;
    std::string _text;
    std::string _placeHolder;
    std::string _fontName = "Thonburi";
    int _fontSize = 10;
    Color4B _textColor = Color4B::WHITE;
    Color4B _placeHolderColor = Color4B(127, 127, 127, 255);
    bool _maxLengthEnabled = false;
    int _maxLength = 10;
    bool _passwordEnabled = false;
    std::string _passwordStyleText = "*";
    bool _attached = false;
    ccTextFieldCallback _eventCallback;
    TextFieldDelegate* _delegate = nullptr;
    bool _cursorEnabled = false;
};

}  // namespace engine::ui
