/*
 * Implements the text field as a state machine around one editing flag per box and one file-wide
 * pointer to the box that has the keyboard. Opening, typing, deleting and ending all pass through
 * that flag, and calls made while it is off change nothing. Each text change goes to the stored
 * string first, then to the two labels, then to the delegate. Delegate calls may run code that
 * drops the box, so they are wrapped in retain() and release(), and state is settled before the
 * delegate hears of it.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/render/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"

namespace engine::ui {

namespace {
// The three pictures share one layer below the text; which of them shows is decided by visibility,
// not by order.
constexpr int kBackgroundZ = -3;
constexpr int kLabelZ = 1;

// An empty name gives null, which setBackground() skips, so pictures that are left out need no
// special case in create().
Scale9Sprite* loadSprite(const std::string& file, Widget::TextureResType type) {
    if (file.empty()) return nullptr;
    return type == Widget::TextureResType::LOCAL ? Scale9Sprite::create(file)
                                                 : Scale9Sprite::createWithSpriteFrameName(file);
}

Color4B opaque(const Color3B& c) { return Color4B(c.r, c.g, c.b, 255); }

// The box being edited (not retained: a box lets go of it when its editing ends, when it
// leaves the scene and when it goes).
EditBox* g_editingBox = nullptr;
}  // namespace

EditBox::EditBox() = default;
EditBox::~EditBox() {
    // The global pointer holds no reference, so it would dangle if a box went while it was being
    // edited.
    if (g_editingBox == this) g_editingBox = nullptr;
}

EditBox* EditBox::getEditingBox() { return g_editingBox; }

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType texType) {
    return create(size, normalImage, "", "", texType);
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, const std::string& pressedImage,
                         const std::string& disabledImage, TextureResType texType) {
    return create(size, loadSprite(normalImage, texType), loadSprite(pressedImage, texType),
                  loadSprite(disabledImage, texType));
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalSprite, Scale9Sprite* pressedSprite,
                         Scale9Sprite* disabledSprite) {
    auto* box = new EditBox();
    if (box->initWithSizeAndBackgroundSprite(size, normalSprite, pressedSprite, disabledSprite)) {
        box->autorelease();
        return box;
    }
    // The new object starts with one reference, held here; releasing it destroys the half-made
    // box.
    box->release();
    return nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                                              Scale9Sprite* disabled) {
    if (!Widget::init()) return false;
    _textLabel = Label::createWithSystemFont("", _fontName, float(_fontSize));
    _placeholderLabel = Label::createWithSystemFont("", _placeholderFontName, float(_placeholderFontSize));
    // The labels are the only parts the box cannot do without; missing pictures are accepted.
    if (!_textLabel || !_placeholderLabel) return false;
    for (Label* l : {_textLabel, _placeholderLabel}) {
        l->setAnchorPoint(Vec2(0.f, 0.5f));
        addProtectedChild(l, kLabelZ, -1);
    }
    setBackground(normal, _backgroundSprite, kBackgroundZ);
    setBackground(pressed, _pressedSprite, kBackgroundZ);
    setBackground(disabled, _disabledSprite, kBackgroundZ);
    // The box starts in its normal look, so the other two pictures stay hidden until a state
    // change shows them.
    if (_pressedSprite) _pressedSprite->setVisible(false);
    if (_disabledSprite) _disabledSprite->setVisible(false);
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
    setTouchEnabled(true);
    refreshLabels();
    return true;
}

// Fills the slot only when the sprite is taken. A null sprite, or one that already has a parent,
// is ignored and the slot keeps its value, so the same sprite passed for two states serves only
// the first.
void EditBox::setBackground(Scale9Sprite* sprite, Scale9Sprite*& slot, int z) {
    if (!sprite || sprite->getParent()) return;
    slot = sprite;
    sprite->setScale9Enabled(true);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(sprite, z, -1);
}

// Fits the pictures to the box and puts both labels at the same place, so the text does not jump
// when it replaces the placeholder.
void EditBox::adaptRenderers() {
    const Size s = _contentSize;
    for (Scale9Sprite* bg : {_backgroundSprite, _pressedSprite, _disabledSprite}) {
        if (!bg) continue;
        bg->setPosition(Vec2(s.width / 2.f, s.height / 2.f));
        // Sets the size only on a real change, so that repeated calls do not resize the picture
        // for nothing.
        if (bg->getPreferredSize() != s) bg->setPreferredSize(s);
    }
    for (Label* l : {_textLabel, _placeholderLabel}) {
        if (!l) continue;
        switch (_alignment) {
            case TextHAlignment::CENTER:
                l->setAnchorPoint(Vec2(0.5f, 0.5f));
                l->setPosition(Vec2(s.width / 2.f, s.height / 2.f));
                break;
            case TextHAlignment::RIGHT:
                // The anchor moves to the aligned edge, so the text grows away from it: in a box
                // 200 wide the right edge of the text stays at x = 195 whatever its length.
                l->setAnchorPoint(Vec2(1.f, 0.5f));
                l->setPosition(Vec2(s.width - kTextPadding, s.height / 2.f));
                break;
            default:
                l->setAnchorPoint(Vec2(0.f, 0.5f));
                l->setPosition(Vec2(kTextPadding, s.height / 2.f));
                break;
        }
    }
}

// ---- Text ----------------------------------------------------------------------------------------

std::string EditBox::getDisplayedText() const {
    if (_inputFlag != InputFlag::PASSWORD) return _text;
    // Counts code points, not bytes, so a two-byte letter shows as one star.
    return std::string(utf8ToUtf32(_text).size(), '*');
}

// Brings both labels in line with the stored strings; exactly one of them is visible afterwards.
// Anything that changes the text, the placeholder or the input flag must call it.
void EditBox::refreshLabels() {
    if (!_textLabel || !_placeholderLabel) return;
    _textLabel->setString(getDisplayedText());
    _placeholderLabel->setString(_placeHolder);
    _textLabel->setVisible(!_text.empty());
    _placeholderLabel->setVisible(_text.empty());
}

void EditBox::setText(const char* text) { setText(std::string(text ? text : "")); }

// Skips the maximum length and does not tell the delegate, so a delegate may call it from its
// text-changed callback without looping.
void EditBox::setText(const std::string& text) {
    _text = text;
    refreshLabels();
}

void EditBox::setPlaceHolder(const char* text) {
    _placeHolder = text ? text : "";
    refreshLabels();
}

void EditBox::setFont(const char* fontName, int fontSize) {
    setFontName(fontName);
    setFontSize(fontSize);
}

void EditBox::setFontName(const char* fontName) {
    _fontName = fontName ? fontName : "";
    if (_textLabel) _textLabel->setSystemFontName(_fontName);
}

void EditBox::setFontSize(int fontSize) {
    _fontSize = fontSize;
    // A size below 1 is stored and returned by the getter, but the label keeps the last size it
    // was given.
    if (_textLabel && fontSize > 0) _textLabel->setSystemFontSize(float(fontSize));
}

void EditBox::setFontColor(const Color3B& color) { setFontColor(opaque(color)); }

void EditBox::setFontColor(const Color4B& color) {
    _fontColor = color;
    if (_textLabel) _textLabel->setTextColor(color);
}

void EditBox::setPlaceholderFont(const char* fontName, int fontSize) {
    setPlaceholderFontName(fontName);
    setPlaceholderFontSize(fontSize);
}

void EditBox::setPlaceholderFontName(const char* fontName) {
    _placeholderFontName = fontName ? fontName : "";
    if (_placeholderLabel) _placeholderLabel->setSystemFontName(_placeholderFontName);
}

void EditBox::setPlaceholderFontSize(int fontSize) {
    _placeholderFontSize = fontSize;
    if (_placeholderLabel && fontSize > 0) _placeholderLabel->setSystemFontSize(float(fontSize));
}

void EditBox::setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(opaque(color)); }

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    _placeholderFontColor = color;
    if (_placeholderLabel) _placeholderLabel->setTextColor(color);
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment) {
    _alignment = alignment;
    adaptRenderers();
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    refreshLabels();
}

// ---- Keyboard ---------------------------------------------------------------------------------------

void EditBox::openKeyboard() {
    if (_editing || !_enabled) return;
    // Closing the other box runs its delegate, which may drop this box; the extra reference keeps
    // it alive until the end of the call.
    retain();
    if (g_editingBox && g_editingBox != this) g_editingBox->closeKeyboard();
    // The other box's delegate may have opened this one or disabled it.
    if (_editing || !_enabled) {
        release();
        return;
    }
    // Both are set before the delegate is told, so it already sees the box as editing and may type
    // into it or close it from the callback.
    _editing = true;
    g_editingBox = this;
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
    release();
}

void EditBox::closeKeyboard() {
    if (_editing) endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN);
}

void EditBox::sendReturn() {
    if (_editing) endEditing(EditBoxDelegate::EditBoxEndAction::RETURN);
}

void EditBox::endEditing(EditBoxDelegate::EditBoxEndAction action) {
    // Cleared before the delegate is called, so a closeKeyboard() or sendReturn() from the
    // callback does nothing and the end is not reported twice.
    _editing = false;
    if (g_editingBox == this) g_editingBox = nullptr;
    retain();
    if (_delegate) _delegate->editBoxEditingDidEndWithAction(this, action);
    // The delegate is read again because the first callback may have replaced it or set it to
    // null.
    if (action == EditBoxDelegate::EditBoxEndAction::RETURN && _delegate) _delegate->editBoxReturn(this);
    release();
}

bool EditBox::insertText(const std::string& text) {
    if (!_editing) return false;
    std::u32string typed = utf8ToUtf32(text);
    bool newline = false;
    // Only the text before the first line break is used and the rest is dropped: "ab\ncd" adds
    // "ab" and ends the editing.
    const auto cut = std::find_if(typed.begin(), typed.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (cut != typed.end()) {
        newline = true;
        typed.erase(cut, typed.end());
    }
    std::size_t take = typed.size();
    if (_maxLength > 0) {
        const std::size_t have = utf8ToUtf32(_text).size();
        // Text set by code may already be longer than the limit, and the subtraction would then
        // wrap around. With a limit of 5 and 3 characters present there is room for 2, so typing
        // "wxyz" adds "wx".
        const std::size_t room = have >= std::size_t(_maxLength) ? 0 : std::size_t(_maxLength) - have;
        take = std::min(take, room);
    }
    retain();
    if (take > 0) {
        _text += utf32ToUtf8(typed.substr(0, take));
        refreshLabels();
        if (_delegate) _delegate->editBoxTextChanged(this, _text);
    }
    // The text-changed callback may already have ended the editing, in which case there is no
    // return to report.
    if (newline && _editing) sendReturn();
    release();
    return take > 0 || newline;
}

bool EditBox::deleteBackward() {
    if (!_editing || _text.empty()) return false;
    // Works on code points so that a multi-byte character goes as a whole. Encoding the rest again
    // also turns malformed bytes in text set by code into U+FFFD.
    std::u32string chars = utf8ToUtf32(_text);
    chars.pop_back();
    _text = utf32ToUtf8(chars);
    refreshLabels();
    retain();
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
    release();
    return true;
}

// ---- States ---------------------------------------------------------------------------------------------

void EditBox::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base handler, which may change it. The enabled state is read after that
    // handler, so a box disabled meanwhile does not open.
    const bool tap = _highlight;
    retain();
    Widget::onTouchEnded(touch, event);
    if (tap && _enabled) openKeyboard();
    release();
}

void EditBox::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    // A box that is being edited ends with the UNKNOWN action, and its delegate is told; otherwise
    // this does nothing.
    if (!enabled) closeKeyboard();
}

void EditBox::onExit() {
    // The keyboard goes away with the box; nobody is told, the owner may be going too.
    _editing = false;
    if (g_editingBox == this) g_editingBox = nullptr;
    Widget::onExit();
}

void EditBox::onPressStateChangedToNormal() {
    if (_backgroundSprite) _backgroundSprite->setVisible(true);
    if (_pressedSprite) _pressedSprite->setVisible(false);
    if (_disabledSprite) _disabledSprite->setVisible(false);
}

void EditBox::onPressStateChangedToPressed() {
    // Without a pressed picture the current look stays, so the box never goes blank; the disabled
    // state below does the same.
    if (!_pressedSprite) return;
    if (_backgroundSprite) _backgroundSprite->setVisible(false);
    _pressedSprite->setVisible(true);
    if (_disabledSprite) _disabledSprite->setVisible(false);
}

void EditBox::onPressStateChangedToDisabled() {
    if (!_disabledSprite) return;
    if (_backgroundSprite) _backgroundSprite->setVisible(false);
    if (_pressedSprite) _pressedSprite->setVisible(false);
    _disabledSprite->setVisible(true);
}

}  // namespace engine::ui
