// The rich-text widget: construction, the markup, the element list, the
// defaults and the colour texts. The layout is in RichTextLayout.cpp.
#include "orvelCore/ui/richtext/RichText.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/Device.h"
#include "engine/io/SAXParser.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/richtext/MyXMLVisitor.h"
#include "orvelCore/ui/richtext/RichElement.h"

namespace kx {

// #name turns the identifier itself into the text, so KEY_URL holds "KEY_URL" and
// VALUE_TEXT_LINE_DEL holds "VALUE_TEXT_LINE_DEL". Renaming a constant therefore changes the key
// that maps must use. The strings are built during static initialisation, so initialisers in other
// source files can't rely on them yet.
#define KX_RICH_TEXT_KEY(name) const std::string RichText::name = #name;
KX_RICH_TEXT_KEY(KEY_VERTICAL_SPACE)
KX_RICH_TEXT_KEY(KEY_WRAP_MODE)
KX_RICH_TEXT_KEY(KEY_FONT_COLOR_STRING)
KX_RICH_TEXT_KEY(KEY_FONT_SIZE)
KX_RICH_TEXT_KEY(KEY_FONT_SMALL)
KX_RICH_TEXT_KEY(KEY_FONT_BIG)
KX_RICH_TEXT_KEY(KEY_FONT_FACE)
KX_RICH_TEXT_KEY(KEY_TEXT_BOLD)
KX_RICH_TEXT_KEY(KEY_TEXT_ITALIC)
KX_RICH_TEXT_KEY(KEY_TEXT_LINE)
KX_RICH_TEXT_KEY(VALUE_TEXT_LINE_NONE)
KX_RICH_TEXT_KEY(VALUE_TEXT_LINE_DEL)
KX_RICH_TEXT_KEY(VALUE_TEXT_LINE_UNDER)
KX_RICH_TEXT_KEY(KEY_TEXT_STYLE)
KX_RICH_TEXT_KEY(VALUE_TEXT_STYLE_NONE)
KX_RICH_TEXT_KEY(VALUE_TEXT_STYLE_OUTLINE)
KX_RICH_TEXT_KEY(VALUE_TEXT_STYLE_SHADOW)
KX_RICH_TEXT_KEY(VALUE_TEXT_STYLE_GLOW)
KX_RICH_TEXT_KEY(KEY_TEXT_OUTLINE_COLOR)
KX_RICH_TEXT_KEY(KEY_TEXT_OUTLINE_SIZE)
KX_RICH_TEXT_KEY(KEY_TEXT_SHADOW_COLOR)
KX_RICH_TEXT_KEY(KEY_TEXT_SHADOW_OFFSET_WIDTH)
KX_RICH_TEXT_KEY(KEY_TEXT_SHADOW_OFFSET_HEIGHT)
KX_RICH_TEXT_KEY(KEY_TEXT_SHADOW_BLUR_RADIUS)
KX_RICH_TEXT_KEY(KEY_TEXT_GLOW_COLOR)
KX_RICH_TEXT_KEY(KEY_URL)
KX_RICH_TEXT_KEY(KEY_ANCHOR_FONT_COLOR_STRING)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_BOLD)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_ITALIC)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_LINE)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_STYLE)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_OUTLINE_COLOR)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_OUTLINE_SIZE)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_SHADOW_COLOR)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_SHADOW_OFFSET_WIDTH)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_SHADOW_OFFSET_HEIGHT)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_SHADOW_BLUR_RADIUS)
KX_RICH_TEXT_KEY(KEY_ANCHOR_TEXT_GLOW_COLOR)
#undef KX_RICH_TEXT_KEY

namespace {

using engine::Value;
using engine::ValueMap;

// The keys setDefaults takes.
const std::string* const kDefaultKeys[] = {
    &RichText::KEY_VERTICAL_SPACE,
    &RichText::KEY_WRAP_MODE,
    &RichText::KEY_FONT_COLOR_STRING,
    &RichText::KEY_FONT_SIZE,
    &RichText::KEY_FONT_FACE,
    &RichText::KEY_ANCHOR_FONT_COLOR_STRING,
    &RichText::KEY_ANCHOR_TEXT_BOLD,
    &RichText::KEY_ANCHOR_TEXT_ITALIC,
    &RichText::KEY_ANCHOR_TEXT_LINE,
    &RichText::KEY_ANCHOR_TEXT_STYLE,
    &RichText::KEY_ANCHOR_TEXT_OUTLINE_COLOR,
    &RichText::KEY_ANCHOR_TEXT_OUTLINE_SIZE,
    &RichText::KEY_ANCHOR_TEXT_SHADOW_COLOR,
    &RichText::KEY_ANCHOR_TEXT_SHADOW_OFFSET_WIDTH,
    &RichText::KEY_ANCHOR_TEXT_SHADOW_OFFSET_HEIGHT,
    &RichText::KEY_ANCHOR_TEXT_SHADOW_BLUR_RADIUS,
    &RichText::KEY_ANCHOR_TEXT_GLOW_COLOR,
};

// Null means the key is absent, which lets a getter tell a missing entry from one that holds 0,
// false or an empty text. The pointer refers into the map and is good only while that entry stays
// there.
const Value* find(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// A missing key reads as an empty text, which equals none of the VALUE_* texts, so the
// is...Enabled checks built on this come out false.
std::string textOf(const ValueMap& map, const std::string& key) {
    const Value* v = find(map, key);
    return v ? v->asString() : std::string();
}

// Takes both letter cases: 'f' and 'F' give 15. The -1 for any other character is how
// color3BWithString notices a malformed colour.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// XML attribute text: the markup wraps the defaults in a font tag.
std::string attributeText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Works in one pass over the input, so the & of an entity just written is not escaped again:
    // a&"b becomes a&amp;&quot;b. The single quote can stay as it is because initWithXML puts its
    // attributes in double quotes.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// Only the base entries are filled in. The outline, shadow and glow details have no entry until a
// setter or setDefaults stores one, and their getters supply fallbacks until then.
RichText::RichText() {
    _defaults[KEY_VERTICAL_SPACE] = Value(0.0f);
    _defaults[KEY_WRAP_MODE] = Value(static_cast<int>(WRAP_PER_WORD));
    _defaults[KEY_FONT_COLOR_STRING] = Value("#ffffff");
    _defaults[KEY_FONT_SIZE] = Value(12.0f);
    _defaults[KEY_FONT_FACE] = Value("Verdana");
    _defaults[KEY_ANCHOR_FONT_COLOR_STRING] = Value("#0000FF");
    _defaults[KEY_ANCHOR_TEXT_BOLD] = Value(false);
    _defaults[KEY_ANCHOR_TEXT_ITALIC] = Value(false);
    _defaults[KEY_ANCHOR_TEXT_LINE] = Value(VALUE_TEXT_LINE_NONE);
    _defaults[KEY_ANCHOR_TEXT_STYLE] = Value(VALUE_TEXT_STYLE_NONE);
}

// Gives back the references this widget still holds in its four lists. An element listed twice was
// retained twice, so it is released twice here as well.
RichText::~RichText() {
    for (RichElement* e : _richElements) e->release();
    for (engine::Sprite* s : _letters) s->release();
    for (engine::Label* l : _letterLabels) l->release();
    for (auto& row : _elementRenders)
        for (engine::Node* n : row) n->release();
}

RichText* RichText::create() {
    auto* widget = new RichText();
    // On failure the new widget is released here and the caller gets null. On success it goes to
    // the autorelease pool, so a caller that keeps it must retain it or add it to a parent.
    if (!widget->init()) {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

RichText* RichText::createWithXML(const std::string& xml, const ValueMap& defaults,
                                  const OpenUrlHandler& handleOpenUrl) {
    auto* widget = new RichText();
    if (!widget->initWithXML(xml, defaults, handleOpenUrl)) {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool RichText::init() {
    if (!engine::ui::Widget::init()) return false;
    // Set only after the base init has succeeded, so after a failure initWithXML tries init again.
    _initialised = true;
    return true;
}

bool RichText::initWithXML(const std::string& xml, const ValueMap& defaults, const OpenUrlHandler& handleOpenUrl) {
    // A live widget keeps its state: the base init would reset its size
    // mode, anchor and colours on every new text.
    if (!_initialised && !init()) return false;
    // Must come before the markup is built, since the font tag below reads the face, size and
    // colour from these defaults. Keys missing from the map keep the values they have from earlier
    // calls.
    setDefaults(defaults);
    // Replaces the previous handler even when the argument is left out: the default nullptr clears
    // it, and links then go to the browser.
    setOpenUrlHandler(handleOpenUrl);
    // The defaults are escaped because they land inside attributes, while xml goes in raw so that
    // its tags are parsed. The wrapping tag also gives the document the single root XML requires,
    // so "a<br/>b" is acceptable as input. Elements already listed are not cleared here; call
    // removeAllElements first to replace the content.
    const std::string markup = "<font face=\"" + attributeText(getFontFace()) + "\" size=\"" +
                               Tools::toString(getFontSize()) + "\" color=\"" + attributeText(getFontColor()) +
                               "\">" + xml + "</font>";
    // The visitor is handed to the parser by address. Declared first, it is destroyed after the
    // parser and so outlives the parsing.
    MyXMLVisitor visitor(this);
    engine::SAXParser parser;
    parser.init(nullptr);
    parser.setDelegator(&visitor);
    return parser.parse(markup);
}

// ---- Elements ------------------------------------------------------------------

void RichText::insertElement(RichElement* element, int index) {
    if (!element) return;
    const int size = static_cast<int>(_richElements.size());
    // An index out of range is moved to the nearest end instead of being refused: with 3 elements,
    // -1 inserts at the front and 10 appends.
    index = std::clamp(index, 0, size);
    element->retain();
    _richElements.insert(_richElements.begin() + index, element);
    _formatTextDirty = true;
}

void RichText::pushBackElement(RichElement* element) {
    if (!element) return;
    element->retain();
    _richElements.push_back(element);
    _formatTextDirty = true;
}

void RichText::removeElement(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _richElements.size()) return;
    RichElement* e = _richElements[static_cast<size_t>(index)];
    // The entry leaves the list before the release, which may destroy the element, so the list
    // never holds a dangling pointer.
    _richElements.erase(_richElements.begin() + index);
    e->release();
    _formatTextDirty = true;
}

void RichText::removeElement(RichElement* element) {
    // Removes only the first occurrence of an element listed more than once. An unlisted pointer,
    // null included, changes nothing and leaves the layout flag alone.
    auto it = std::find(_richElements.begin(), _richElements.end(), element);
    if (it == _richElements.end()) return;
    removeElement(static_cast<int>(it - _richElements.begin()));
}

void RichText::removeAllElements() {
    for (RichElement* e : _richElements) e->release();
    _richElements.clear();
    _formatTextDirty = true;
}

// ---- Defaults ------------------------------------------------------------------------

void RichText::setWrapMode(WrapMode wrapMode) {
    // Setting the mode already in use doesn't mark the layout dirty, so it causes no new layout.
    if (getWrapMode() == wrapMode) return;
    _defaults[KEY_WRAP_MODE] = Value(static_cast<int>(wrapMode));
    _formatTextDirty = true;
}

RichText::WrapMode RichText::getWrapMode() const {
    const Value* v = find(_defaults, KEY_WRAP_MODE);
    // Any stored number other than WRAP_PER_CHAR, and a missing entry too, reads as per word.
    return v && v->asInt() == WRAP_PER_CHAR ? WRAP_PER_CHAR : WRAP_PER_WORD;
}

// Changes only the stored default, which initWithXML writes into the font tag around the next
// markup. The text isn't checked here; getFontColor3B gives white if it can't be read as a colour.
void RichText::setFontColor(const std::string& color) { _defaults[KEY_FONT_COLOR_STRING] = Value(color); }
std::string RichText::getFontColor() const { return textOf(_defaults, KEY_FONT_COLOR_STRING); }
engine::Color3B RichText::getFontColor3B() const { return color3BWithString(getFontColor()); }

void RichText::setFontSize(float size) { _defaults[KEY_FONT_SIZE] = Value(size); }
float RichText::getFontSize() const {
    const Value* v = find(_defaults, KEY_FONT_SIZE);
    return v ? v->asFloat() : 12.0f;
}

void RichText::setFontFace(const std::string& face) { _defaults[KEY_FONT_FACE] = Value(face); }
std::string RichText::getFontFace() const { return textOf(_defaults, KEY_FONT_FACE); }

void RichText::setAnchorFontColor(const std::string& color) {
    _defaults[KEY_ANCHOR_FONT_COLOR_STRING] = Value(color);
}
std::string RichText::getAnchorFontColor() const { return textOf(_defaults, KEY_ANCHOR_FONT_COLOR_STRING); }
engine::Color3B RichText::getAnchorFontColor3B() const { return color3BWithString(getAnchorFontColor()); }

void RichText::setAnchorTextBold(bool enable) { _defaults[KEY_ANCHOR_TEXT_BOLD] = Value(enable); }
bool RichText::isAnchorTextBoldEnabled() const {
    const Value* v = find(_defaults, KEY_ANCHOR_TEXT_BOLD);
    return v && v->asBool();
}

void RichText::setAnchorTextItalic(bool enable) { _defaults[KEY_ANCHOR_TEXT_ITALIC] = Value(enable); }
bool RichText::isAnchorTextItalicEnabled() const {
    const Value* v = find(_defaults, KEY_ANCHOR_TEXT_ITALIC);
    return v && v->asBool();
}

// Strikethrough and underline share one entry, so turning one on replaces the other. Turning one
// off resets the entry only if it holds that same style: with underline on,
// setAnchorTextDel(false) leaves the underline in place.
void RichText::setAnchorTextDel(bool enable) {
    if (enable)
        _defaults[KEY_ANCHOR_TEXT_LINE] = Value(VALUE_TEXT_LINE_DEL);
    else if (isAnchorTextDelEnabled())
        _defaults[KEY_ANCHOR_TEXT_LINE] = Value(VALUE_TEXT_LINE_NONE);
}
bool RichText::isAnchorTextDelEnabled() const { return textOf(_defaults, KEY_ANCHOR_TEXT_LINE) == VALUE_TEXT_LINE_DEL; }

void RichText::setAnchorTextUnderline(bool enable) {
    if (enable)
        _defaults[KEY_ANCHOR_TEXT_LINE] = Value(VALUE_TEXT_LINE_UNDER);
    else if (isAnchorTextUnderlineEnabled())
        _defaults[KEY_ANCHOR_TEXT_LINE] = Value(VALUE_TEXT_LINE_NONE);
}
bool RichText::isAnchorTextUnderlineEnabled() const {
    return textOf(_defaults, KEY_ANCHOR_TEXT_LINE) == VALUE_TEXT_LINE_UNDER;
}

// Outline, shadow and glow share the KEY_ANCHOR_TEXT_STYLE entry, so at most one is active, and
// switching one off doesn't disturb another. Switching off resets only the style; the stored
// colour and size remain and the getters still return them, so check isAnchorTextOutlineEnabled
// first.
void RichText::setAnchorTextOutline(bool enable, const engine::Color3B& outlineColor, int outlineSize) {
    if (enable) {
        _defaults[KEY_ANCHOR_TEXT_STYLE] = Value(VALUE_TEXT_STYLE_OUTLINE);
        // Colours are kept as text, the same form setDefaults callers supply, and are parsed again
        // by the getter. Color3B(255, 136, 0) is stored as "#ff8800" and reads back unchanged.
        _defaults[KEY_ANCHOR_TEXT_OUTLINE_COLOR] = Value(stringWithColor3B(outlineColor));
        _defaults[KEY_ANCHOR_TEXT_OUTLINE_SIZE] = Value(outlineSize);
    } else if (isAnchorTextOutlineEnabled()) {
        _defaults[KEY_ANCHOR_TEXT_STYLE] = Value(VALUE_TEXT_STYLE_NONE);
    }
}
bool RichText::isAnchorTextOutlineEnabled() const {
    return textOf(_defaults, KEY_ANCHOR_TEXT_STYLE) == VALUE_TEXT_STYLE_OUTLINE;
}
engine::Color3B RichText::getAnchorTextOutlineColor3B() const {
    const Value* v = find(_defaults, KEY_ANCHOR_TEXT_OUTLINE_COLOR);
    return v ? color3BWithString(v->asString()) : engine::Color3B::BLACK;
}
int RichText::getAnchorTextOutlineSize() const {
    const Value* v = find(_defaults, KEY_ANCHOR_TEXT_OUTLINE_SIZE);
    return v ? v->asInt() : -1;
}

void RichText::setAnchorTextShadow(bool enable, const engine::Color3B& shadowColor, const engine::Size& offset,
                                   int blurRadius) {
    if (enable) {
        _defaults[KEY_ANCHOR_TEXT_STYLE] = Value(VALUE_TEXT_STYLE_SHADOW);
        _defaults[KEY_ANCHOR_TEXT_SHADOW_COLOR] = Value(stringWithColor3B(shadowColor));
        // The offset is split into two numbers stored under separate keys;
        // getAnchorTextShadowOffset puts them together again.
        _defaults[KEY_ANCHOR_TEXT_SHADOW_OFFSET_WIDTH] = Value(offset.width);
        _defaults[KEY_ANCHOR_TEXT_SHADOW_OFFSET_HEIGHT] = Value(offset.height);
        _defaults[KEY_ANCHOR_TEXT_SHADOW_BLUR_RADIUS] = Value(blurRadius);
    } else if (isAnchorTextShadowEnabled()) {
        _defaults[KEY_ANCHOR_TEXT_STYLE] = Value(VALUE_TEXT_STYLE_NONE);
    }
}
bool RichText::isAnchorTextShadowEnabled() const {
    return textOf(_defaults, KEY_ANCHOR_TEXT_STYLE) == VALUE_TEXT_STYLE_SHADOW;
}
engine::Color3B RichText::getAnchorTextShadowColor3B() const {
    const Value* v = find(_defaults, KEY_ANCHOR_TEXT_SHADOW_COLOR);
    return v ? color3BWithString(v->asString()) : engine::Color3B::BLACK;
}
engine::Size RichText::getAnchorTextShadowOffset() const {
    const Value* w = find(_defaults, KEY_ANCHOR_TEXT_SHADOW_OFFSET_WIDTH);
    const Value* h = find(_defaults, KEY_ANCHOR_TEXT_SHADOW_OFFSET_HEIGHT);
    // Each side falls back separately: if only a width of 5 is stored, the result is (5, -2).
    return engine::Size(w ? w->asFloat() : 2.0f, h ? h->asFloat() : -2.0f);
}
int RichText::getAnchorTextShadowBlurRadius() const {
    const Value* v = find(_defaults, KEY_ANCHOR_TEXT_SHADOW_BLUR_RADIUS);
    return v ? v->asInt() : 0;
}

void RichText::setAnchorTextGlow(bool enable, const engine::Color3B& glowColor) {
    if (enable) {
        _defaults[KEY_ANCHOR_TEXT_STYLE] = Value(VALUE_TEXT_STYLE_GLOW);
        _defaults[KEY_ANCHOR_TEXT_GLOW_COLOR] = Value(stringWithColor3B(glowColor));
    } else if (isAnchorTextGlowEnabled()) {
        _defaults[KEY_ANCHOR_TEXT_STYLE] = Value(VALUE_TEXT_STYLE_NONE);
    }
}
bool RichText::isAnchorTextGlowEnabled() const {
    return textOf(_defaults, KEY_ANCHOR_TEXT_STYLE) == VALUE_TEXT_STYLE_GLOW;
}
engine::Color3B RichText::getAnchorTextGlowColor3B() const {
    const Value* v = find(_defaults, KEY_ANCHOR_TEXT_GLOW_COLOR);
    return v ? color3BWithString(v->asString()) : engine::Color3B::BLACK;
}

void RichText::setVerticalSpace(float space) { _defaults[KEY_VERTICAL_SPACE] = Value(space); }
float RichText::getVerticalSpace() const {
    const Value* v = find(_defaults, KEY_VERTICAL_SPACE);
    return v ? v->asFloat() : 0.0f;
}

void RichText::setDefaults(const ValueMap& defaults) {
    // Walks the list of accepted keys rather than the given map, so other keys, such as
    // KEY_FONT_SMALL, are ignored. A new default has to be added to kDefaultKeys before it can be
    // set this way.
    for (const std::string* key : kDefaultKeys) {
        const Value* v = find(defaults, *key);
        if (!v) continue;
        // The wrap mode goes through its setter so that a real change marks the layout dirty and
        // an unknown number is stored as per word. Other values are copied as they are, without a
        // check.
        if (*key == KEY_WRAP_MODE)
            setWrapMode(v->asInt() == WRAP_PER_CHAR ? WRAP_PER_CHAR : WRAP_PER_WORD);
        else
            _defaults[*key] = *v;
    }
}

ValueMap RichText::getDefaults() const { return _defaults; }

// ---- Tags and colours -----------------------------------------------------------------

void RichText::setTagDescription(const std::string& tag, bool isFontElement, VisitEnterHandler handleVisitEnter) {
    MyXMLVisitor::setTagDescription(tag, isFontElement, std::move(handleVisitEnter));
}

void RichText::removeTagDescription(const std::string& tag) { MyXMLVisitor::removeTagDescription(tag); }

engine::Color3B RichText::color3BWithString(const std::string& color) {
    if (color.empty() || color[0] != '#') return engine::Color3B::WHITE;
    const size_t digits = color.size() - 1;
    int v[8] = {};
    // Checked before the loop, so the digits always fit the 8 slots of v. Four-digit forms such as
    // "#f80f" are refused and give white.
    if (digits != 3 && digits != 6 && digits != 8) return engine::Color3B::WHITE;
    // All digits are checked, including the two alpha digits that are then ignored: "#ff8800zz"
    // gives white, not orange.
    for (size_t i = 0; i < digits; ++i) {
        v[i] = hexDigit(color[i + 1]);
        if (v[i] < 0) return engine::Color3B::WHITE;
    }
    // Multiplying by 17 doubles the digit, since d * 17 = d * 16 + d. "#f80" has the digits 15, 8,
    // 0 and gives (255, 136, 0), the same as "#ff8800".
    if (digits == 3)
        return engine::Color3B(static_cast<uint8_t>(v[0] * 17), static_cast<uint8_t>(v[1] * 17),
                               static_cast<uint8_t>(v[2] * 17));
    return engine::Color3B(static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                           static_cast<uint8_t>(v[4] * 16 + v[5]));
}

std::string RichText::stringWithColor3B(const engine::Color3B& color) {
    // Exactly enough for '#', six digits and the terminating zero. Two digits per channel keep the
    // length fixed, so 0 is written as "00".
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", color.r, color.g, color.b);
    return buf;
}

// Adds alpha as a fourth pair, hence the 10 bytes. color3BWithString accepts the result but drops
// the alpha: "#ff880080" reads back as (255, 136, 0).
std::string RichText::stringWithColor4B(const engine::Color4B& color) {
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", color.r, color.g, color.b, color.a);
    return buf;
}

// ---- Links ---------------------------------------------------------------------------------

void RichText::openUrl(const std::string& url) {
    if (_handleOpenUrl) {
        // Calls a copy, because the handler may itself call setOpenUrlHandler or initWithXML,
        // which would otherwise replace the function while it is still running.
        OpenUrlHandler handler = _handleOpenUrl;
        handler(url);
        return;
    }
    engine::Device::openURL(url);
}

}  // namespace kx
