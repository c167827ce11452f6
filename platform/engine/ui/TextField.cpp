/*
 * Keeps the real text in _text and derives what one label shows from it: changes of text,
 * placeholder, colour, font or password mode end in refresh(), which picks string and colour and
 * passes the label's size to Widget. Input is a small state machine around _attached: a tap or
 * attachWithIME() opens it, didNotSelectSelf() closes it, and typing and deleting work only in
 * between. State is changed before fire() reports it, so a listener sees the finished result.
 * Lengths are counted in UTF-32 characters while the text is stored as UTF-8.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/text/Label.h"
#include "engine/text/Utf8.h"

namespace engine::ui {

TextField* TextField::create() {
    auto* t = new TextField();
    if (t->init()) {
        t->autorelease();
        return t;
    }
    t->release();
    return nullptr;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, int fontSize) {
    // Initialisation comes first, as the font setters return early while there is no label.
    TextField* t = create();
    if (!t) return nullptr;
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setPlaceHolder(placeholder);
    return t;
}

bool TextField::init() {
    if (!Widget::init() || !_renderer) return false;
    // Touch is switched on so that taps reach onTouchEnded(). The refresh() after it gives the
    // still empty field its placeholder colour and first size.
    setTouchEnabled(true);
    refresh();
    return true;
}

void TextField::initRenderer() {
    _renderer = Label::createWithSystemFont("", _fontName, float(_fontSize));
    if (_renderer) addProtectedChild(_renderer, -1, -1);
}

Node* TextField::getVirtualRenderer() { return _renderer; }

Size TextField::getVirtualRendererSize() const { return _renderer ? _renderer->getContentSize() : Size::ZERO; }

// In password mode the mark is repeated per character, not per byte: 3 characters stored in 4
// bytes show three marks. A style text that decodes to nothing falls back to "*".
std::string TextField::getDisplayedText() const {
    if (_text.empty()) return _placeHolder;
    if (!_passwordEnabled) return _text;
    std::string shown;
    const std::u32string style = utf8ToUtf32(_passwordStyleText);
    const std::string one = style.empty() ? std::string("*") : utf32ToUtf8(style.substr(0, 1));
    for (std::size_t i = utf8ToUtf32(_text).size(); i > 0; --i) shown += one;
    return shown;
}

void TextField::refresh() {
    if (!_renderer) return;
    _renderer->setString(getDisplayedText());
    _renderer->setTextColor(_text.empty() ? _placeHolderColor : _textColor);
    // While adapting, the field is as large as the string shown, placeholder and password marks
    // included; otherwise its custom size is applied again.
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void TextField::adaptRenderers() {
    if (!_renderer) return;
    _renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    _renderer->setPosition(Vec2(_contentSize.width / 2.f, _contentSize.height / 2.f));
}

void TextField::setPlaceHolder(const std::string& value) {
    _placeHolder = value;
    refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    _placeHolderColor = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color) {
    _textColor = color;
    refresh();
}

void TextField::setFontSize(int size) {
    // Refused sizes leave _fontSize at its last accepted value.
    if (size <= 0 || !_renderer) return;
    _fontSize = size;
    _renderer->setSystemFontSize(float(size));
    refresh();
}

void TextField::setFontName(const std::string& name) {
    if (!_renderer) return;
    _fontName = name;
    _renderer->setSystemFontName(name);
    refresh();
}

// Cuts the text without notice to the first _maxLength characters: with a limit of 5, "abcdefg" is
// kept as "abcde". A limit of 0 or less counts as none. It works detached as well and fires no
// event. Changing the limit does not trim text already held; that happens at the next call here.
void TextField::setString(const std::string& text) {
    _text = text;
    if (_maxLengthEnabled && _maxLength > 0) {
        const std::u32string chars = utf8ToUtf32(_text);
        if (chars.size() > std::size_t(_maxLength)) _text = utf32ToUtf8(chars.substr(0, std::size_t(_maxLength)));
    }
    refresh();
}

ssize_t TextField::getStringLength() const { return ssize_t(utf8ToUtf32(_text).size()); }

void TextField::setPasswordEnabled(bool enabled) {
    _passwordEnabled = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const char* styleText) {
    // Null and empty are ignored, so the previous mark stays in use.
    if (!styleText || !*styleText) return;
    _passwordStyleText = styleText;
    refresh();
}

void TextField::setTextAreaSize(const Size& size) {
    if (_renderer) _renderer->setDimensions(size.width, size.height);
    refresh();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) {
    if (_renderer) _renderer->setHorizontalAlignment(alignment);
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment) {
    if (_renderer) _renderer->setVerticalAlignment(alignment);
}

void TextField::fire(EventType event) {
    if (!_eventCallback) return;
    // The listener may drop the last other reference to the field, for example by removing it from
    // its parent; this one keeps it alive until the call returns.
    retain();
    _eventCallback(this, event);
    release();
}

void TextField::attachWithIME() {
    // An attached field returns here, so a repeated call neither asks the delegate nor fires a
    // second event.
    if (_attached || !_enabled) return;
    if (_delegate && !_delegate->onTextFieldAttachWithIME(this)) return;
    _attached = true;
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::didNotSelectSelf() {
    // _enabled is not consulted, so a field disabled while attached can still be closed.
    if (!_attached) return;
    if (_delegate && !_delegate->onTextFieldDetachWithIME(this)) return;
    _attached = false;
    fire(EventType::DETACH_WITH_IME);
}

bool TextField::insertText(const std::string& text) {
    if (!_attached) return false;
    std::u32string typed = utf8ToUtf32(text);
    // Line breaks go before the limit is applied, so they use up no room. With a limit of 10 and 8
    // characters held, "ab", a line break and "c" leave three characters, of which "ab" is taken.
    typed.erase(std::remove_if(typed.begin(), typed.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }),
                typed.end());
    std::size_t take = typed.size();
    if (_maxLengthEnabled && _maxLength > 0) {
        const std::size_t have = utf8ToUtf32(_text).size();
        // Compared before subtracting, because the difference is unsigned and would wrap if the
        // text is already longer than the limit, as after a call to setMaxLength() with a smaller
        // value.
        take = std::min(take, have >= std::size_t(_maxLength) ? 0 : std::size_t(_maxLength) - have);
    }
    if (take == 0) return false;
    _text += utf32ToUtf8(typed.substr(0, take));
    refresh();
    fire(EventType::INSERT_TEXT);
    return true;
}

bool TextField::deleteBackward() {
    if (!_attached || _text.empty()) return false;
    // Decoded so that one whole character goes; dropping a single byte could leave a broken UTF-8
    // sequence.
    std::u32string chars = utf8ToUtf32(_text);
    chars.pop_back();
    _text = utf32ToUtf8(chars);
    refresh();
    fire(EventType::DELETE_BACKWARD);
    return true;
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base call, which clears _highlight. A finger that slid off the field has
    // already turned it off, so lifting it outside does not attach.
    const bool tap = _highlight;
    retain();
    Widget::onTouchEnded(touch, event);
    if (tap) attachWithIME();
    release();
}

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* model) {
    auto* t = dynamic_cast<TextField*>(model);
    if (!t) return;
    // Fields are assigned directly and shown by the one setString() at the end. It has to stay
    // last, since it applies the limit, colours and password mode copied above. The copy starts
    // detached.
    _fontName = t->_fontName;
    _fontSize = t->_fontSize;
    if (_renderer) {
        _renderer->setSystemFontName(_fontName);
        _renderer->setSystemFontSize(float(_fontSize));
    }
    _placeHolder = t->_placeHolder;
    _placeHolderColor = t->_placeHolderColor;
    _textColor = t->_textColor;
    _maxLengthEnabled = t->_maxLengthEnabled;
    _maxLength = t->_maxLength;
    _passwordEnabled = t->_passwordEnabled;
    _passwordStyleText = t->_passwordStyleText;
    _eventCallback = t->_eventCallback;
    setString(t->_text);
}

}  // namespace engine::ui
