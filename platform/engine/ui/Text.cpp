/*
 * Wraps a single label in a widget: text, font, colour and layout calls are forwarded to the
 * label, which is created by initRenderer() while Widget::init() runs. Calls that can change the
 * label's extent end in updateSizeFromLabel(), where Widget either adopts the label's size or
 * re-applies the custom one. Placing the label is a separate step: a dirty flag is set, and
 * adaptRenderers() lays the label out and centres it when Widget next asks. The methods that use
 * the label check it for null, so calls without one do nothing or give a default.
 */
#include "engine/ui/Text.h"

#include "engine/io/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/text/TTFConfig.h"
#include "engine/text/Utf8.h"

namespace engine::ui {

namespace {
// Negative, so Widget::visitAll() draws the label before the widget's own draw() and before its
// regular children.
constexpr int kLabelZ = -1;

// The match is case-sensitive and needs a character before the suffix: "a.ttf" has 5 characters
// and goes on to the file check, ".ttf" has 4 and fails. The length test also keeps size() - 4
// from wrapping on short names, and the file lookup runs only for names that pass.
bool isTrueTypeFile(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0 && FileUtils::getInstance()->isFileExist(name);
}
}  // namespace

Text* Text::create() {
    auto* t = new Text();
    if (t->init()) {
        t->autorelease();
        return t;
    }
    t->release();
    return nullptr;
}

Text* Text::create(const std::string& textContent, const std::string& fontName, float fontSize) {
    auto* t = new Text();
    if (t->init(textContent, fontName, fontSize)) {
        t->autorelease();
        return t;
    }
    t->release();
    return nullptr;
}

// The label exists only after Widget::init() has called initRenderer(), so it is tested second;
// without a label the whole init fails.
bool Text::init() { return Widget::init() && _labelRenderer; }

bool Text::init(const std::string& textContent, const std::string& fontName, float fontSize) {
    if (!init()) return false;
    // The name goes first because it decides _type, which setFontSize() branches on. A size that
    // setFontSize() refuses leaves the default of 10.
    setFontName(fontName);
    setFontSize(fontSize);
    setString(textContent);
    return true;
}

void Text::initRenderer() {
    _labelRenderer = Label::create();
    if (_labelRenderer) addProtectedChild(_labelRenderer, kLabelZ, -1);
}

Node* Text::getVirtualRenderer() { return _labelRenderer; }

Size Text::getVirtualRendererSize() const { return _labelRenderer ? _labelRenderer->getContentSize() : Size::ZERO; }

void Text::updateSizeFromLabel() {
    updateContentSizeWithTextureSize(getVirtualRendererSize());
    // Widget's size change has already run adaptRenderers(), which clears the flag. Setting it
    // afterwards makes the next visit place the label again.
    _labelRendererAdaptDirty = true;
}

void Text::setString(const std::string& text) {
    if (!_labelRenderer || text == _labelRenderer->getString()) return;
    _labelRenderer->setString(text);
    updateSizeFromLabel();
}

const std::string& Text::getString() const {
    // The result is a reference, so the case without a label needs an object that outlives the
    // call.
    static const std::string empty;
    return _labelRenderer ? _labelRenderer->getString() : empty;
}

ssize_t Text::getStringLength() const { return ssize_t(utf8ToUtf32(getString()).size()); }

void Text::setFontSize(float size) {
    // Written as a negated comparison so that not-a-number is refused along with zero and negative
    // sizes.
    if (!_labelRenderer || !(size > 0.f)) return;
    _fontSize = size;
    if (_type == Type::TTF) {
        // The current configuration is changed and handed back, so its other settings survive.
        TTFConfig config = _labelRenderer->getTTFConfig();
        config.fontSize = size;
        _labelRenderer->setTTFConfig(config);
    } else {
        _labelRenderer->setSystemFontSize(size);
    }
    updateSizeFromLabel();
}

void Text::setFontName(const std::string& name) {
    if (!_labelRenderer) return;
    _fontName = name;
    if (isTrueTypeFile(name)) {
        TTFConfig config = _labelRenderer->getTTFConfig();
        config.fontFilePath = name;
        config.fontSize = _fontSize;
        // A file that exists but is refused by the label falls back to the system font in the
        // branch below.
        _type = _labelRenderer->setTTFConfig(config) ? Type::TTF : Type::SYSTEM;
    } else {
        _type = Type::SYSTEM;
    }
    if (_type == Type::SYSTEM) {
        _labelRenderer->setSystemFontName(name);
        // The size is sent along because setFontSize() gives it only to the kind of font in use;
        // one set under a TrueType font has not reached the system font yet.
        _labelRenderer->setSystemFontSize(_fontSize);
    }
    updateSizeFromLabel();
}

void Text::setTextColor(const Color4B& color) {
    if (_labelRenderer) _labelRenderer->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    static const Color4B white = Color4B::WHITE;
    return _labelRenderer ? _labelRenderer->getTextColor() : white;
}

void Text::setTextAreaSize(const Size& size) {
    if (!_labelRenderer) return;
    _labelRenderer->setDimensions(size.width, size.height);
    // Has to be stored before the size update: with a custom size, Widget re-applies _customSize,
    // and the old area would come back.
    if (!_ignoreSize) _customSize = size;
    updateSizeFromLabel();
}

const Size& Text::getTextAreaSize() const {
    static const Size zero;
    return _labelRenderer ? _labelRenderer->getDimensions() : zero;
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    if (_labelRenderer) _labelRenderer->setHorizontalAlignment(alignment);
}

TextHAlignment Text::getTextHorizontalAlignment() const {
    return _labelRenderer ? _labelRenderer->getHorizontalAlignment() : TextHAlignment::LEFT;
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    if (_labelRenderer) _labelRenderer->setVerticalAlignment(alignment);
}

TextVAlignment Text::getTextVerticalAlignment() const {
    return _labelRenderer ? _labelRenderer->getVerticalAlignment() : TextVAlignment::TOP;
}

void Text::enableShadow(const Color4B& shadowColor, const Size& offset, int blurRadius) {
    if (_labelRenderer) _labelRenderer->enableShadow(shadowColor, offset, blurRadius);
}

void Text::enableOutline(const Color4B& outlineColor, int outlineSize) {
    if (!_labelRenderer) return;
    _labelRenderer->enableOutline(outlineColor, outlineSize);
    // Unlike shadow and glow, an outline is followed by a size update, so a label that grows with
    // it also resizes an adapting widget.
    updateSizeFromLabel();
}

void Text::enableGlow(const Color4B& glowColor) {
    if (_labelRenderer) _labelRenderer->enableGlow(glowColor);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    // Going from a custom size back to adapting resets the layout area before Widget reads the
    // label's size. When the widget adapts already, an area given with setTextAreaSize() is kept.
    if (_labelRenderer && ignore && !_ignoreSize) _labelRenderer->setDimensions(0.f, 0.f);
    Widget::ignoreContentAdaptWithSize(ignore);
}

void Text::onSizeChanged() {
    // Set before the base call, which runs adaptRenderers(); with a clear flag that would return
    // without doing anything.
    _labelRendererAdaptDirty = true;
    Widget::onSizeChanged();
}

void Text::adaptRenderers() {
    if (!_labelRendererAdaptDirty) return;
    _labelRendererAdaptDirty = false;
    labelScaleChangedWithSize();
}

void Text::labelScaleChangedWithSize() {
    if (!_labelRenderer) return;
    // With a custom size the layout area follows the content size, and the comparison avoids
    // setting equal dimensions again. The label is then centred: a 100 by 40 widget puts it at
    // (50, 20).
    if (!_ignoreSize && _labelRenderer->getDimensions() != _contentSize)
        _labelRenderer->setDimensions(_contentSize.width, _contentSize.height);
    _labelRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    _labelRenderer->setPosition(Vec2(_contentSize.width / 2.f, _contentSize.height / 2.f));
}

Widget* Text::createCloneInstance() { return Text::create(); }

void Text::copySpecialProperties(Widget* model) {
    auto* t = dynamic_cast<Text*>(model);
    if (!t) return;
    // Uses the setters so that the label changes too, and _type is worked out anew from the name.
    // The copy still adapts at this point, so setTextAreaSize() touches only the label;
    // Widget::copyProperties() applies the size mode and custom size afterwards.
    setFontName(t->_fontName);
    setFontSize(t->_fontSize);
    setTextColor(t->getTextColor());
    setString(t->getString());
    setTextAreaSize(t->getTextAreaSize());
    setTextHorizontalAlignment(t->getTextHorizontalAlignment());
    setTextVerticalAlignment(t->getTextVerticalAlignment());
}

}  // namespace engine::ui
