/*
 * Reads markup as parser events and appends elements to the rich text as it goes. A start tag's
 * handler returns a style map, an element, or neither; the map becomes a record on the stack, and
 * the element goes straight to the widget. Each text is created with the style the stack gives at
 * that moment, so elements come out in document order. The end of a font tag pops its record,
 * which restores the surrounding style. The tag table is shared by all visitors, while the stack
 * belongs to one.
 */
#include "orvelCore/ui/richtext/MyXMLVisitor.h"

#include <unordered_map>

#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/richtext/RichElementImage.h"
#include "orvelCore/ui/richtext/RichElementNewLine.h"
#include "orvelCore/ui/richtext/RichElementText.h"

namespace kx {

namespace {

using engine::Value;
using engine::ValueMap;
using Style = std::pair<ValueMap, RichElement*>;

// The result points into the map, so it holds only while that entry stays there.
const Value* find(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Copies the attribute `from` into the style under `to` when present.
void copyIf(const ValueMap& attrs, const char* from, ValueMap& style, const std::string& to) {
    if (const Value* v = find(attrs, from)) style[to] = *v;
}

// An attribute that is absent leaves its key out, so that part of the style comes from an
// enclosing record. A tag with no attributes gives an empty map, which startElement still answers
// with a default record.
Style fontTag(const ValueMap& a) {
    ValueMap s;
    copyIf(a, "face", s, RichText::KEY_FONT_FACE);
    copyIf(a, "size", s, RichText::KEY_FONT_SIZE);
    copyIf(a, "color", s, RichText::KEY_FONT_COLOR_STRING);
    return {s, nullptr};
}

Style flagTag(const std::string& key, Value value) {
    ValueMap s;
    s[key] = std::move(value);
    return {s, nullptr};
}

Style imgTag(const ValueMap& a) {
    const Value* src = find(a, "src");
    // Without a usable src there is neither style nor element, so the tag leaves no trace in the
    // text.
    if (!src || src->asString().empty()) return {ValueMap(), nullptr};
    // White is only a starting colour: startElement replaces it with the colour current at the
    // tag.
    RichElementImage* image = RichElementImage::create(0, engine::Color3B::WHITE, 255, src->asString());
    // A negative size is ignored and the image keeps its own default for that side; zero is
    // accepted.
    if (const Value* h = find(a, "height"); h && Tools::toInt(h->asString()) >= 0)
        image->setHeight(Tools::toInt(h->asString()));
    if (const Value* w = find(a, "width"); w && Tools::toInt(w->asString()) >= 0)
        image->setWidth(Tools::toInt(w->asString()));
    return {ValueMap(), image};
}

Style anchorTag(const ValueMap& a) {
    ValueMap s;
    copyIf(a, "href", s, RichText::KEY_URL);
    return {s, nullptr};
}

Style outlineTag(const ValueMap& a) {
    ValueMap s;
    // The effect is named even when the tag has no attributes, so a bare tag still turns the
    // outline on with the default colour and size of a record.
    s[RichText::KEY_TEXT_STYLE] = Value(RichText::VALUE_TEXT_STYLE_OUTLINE);
    copyIf(a, "color", s, RichText::KEY_TEXT_OUTLINE_COLOR);
    copyIf(a, "size", s, RichText::KEY_TEXT_OUTLINE_SIZE);
    return {s, nullptr};
}

Style shadowTag(const ValueMap& a) {
    ValueMap s;
    s[RichText::KEY_TEXT_STYLE] = Value(RichText::VALUE_TEXT_STYLE_SHADOW);
    copyIf(a, "color", s, RichText::KEY_TEXT_SHADOW_COLOR);
    copyIf(a, "offsetWidth", s, RichText::KEY_TEXT_SHADOW_OFFSET_WIDTH);
    copyIf(a, "offsetHeight", s, RichText::KEY_TEXT_SHADOW_OFFSET_HEIGHT);
    copyIf(a, "blurRadius", s, RichText::KEY_TEXT_SHADOW_BLUR_RADIUS);
    return {s, nullptr};
}

Style glowTag(const ValueMap& a) {
    ValueMap s;
    s[RichText::KEY_TEXT_STYLE] = Value(RichText::VALUE_TEXT_STYLE_GLOW);
    copyIf(a, "color", s, RichText::KEY_TEXT_GLOW_COLOR);
    return {s, nullptr};
}

using TagTable = std::unordered_map<std::string, MyXMLVisitor::TagBehavior>;

// The table every visitor shares, with the built-in tags on first use.
TagTable& tagTable() {
    // The lambda runs once, when the table is first needed, so a registration made before any
    // parsing is applied on top of the built-in tags and is not overwritten by them later.
    static TagTable table = [] {
        TagTable t;
        // `font` tells endElement to pop a record. It is false for img and br, whose handlers
        // return an empty map and so push nothing.
        auto add = [&t](const char* tag, bool font, RichText::VisitEnterHandler handler) {
            t[tag] = MyXMLVisitor::TagBehavior{font, std::move(handler)};
        };
        add("font", true, fontTag);
        add("b", true, [](const ValueMap&) { return flagTag(RichText::KEY_TEXT_BOLD, Value(true)); });
        add("i", true, [](const ValueMap&) { return flagTag(RichText::KEY_TEXT_ITALIC, Value(true)); });
        add("del", true,
            [](const ValueMap&) { return flagTag(RichText::KEY_TEXT_LINE, Value(RichText::VALUE_TEXT_LINE_DEL)); });
        add("u", true,
            [](const ValueMap&) { return flagTag(RichText::KEY_TEXT_LINE, Value(RichText::VALUE_TEXT_LINE_UNDER)); });
        add("small", true, [](const ValueMap&) { return flagTag(RichText::KEY_FONT_SMALL, Value(true)); });
        add("big", true, [](const ValueMap&) { return flagTag(RichText::KEY_FONT_BIG, Value(true)); });
        add("img", false, imgTag);
        add("a", true, anchorTag);
        add("br", false, [](const ValueMap&) {
            return Style(ValueMap(), RichElementNewLine::create(0, engine::Color3B::WHITE, 255));
        });
        add("outline", true, outlineTag);
        add("shadow", true, shadowTag);
        add("glow", true, glowTag);
        return t;
    }();
    return table;
}

// Gives null for an unknown tag. The pointer leads into the shared table and must not be used
// after its entry is erased.
const MyXMLVisitor::TagBehavior* behaviourOf(const char* name) {
    if (!name) return nullptr;
    const TagTable& table = tagTable();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// The parentheses make this a count: the stack begins with twenty default records, which set
// nothing.
MyXMLVisitor::MyXMLVisitor(RichText* richText) : _fontElements(kDefaultRecords), _richText(richText) {}

MyXMLVisitor::~MyXMLVisitor() = default;

void MyXMLVisitor::setTagDescription(const std::string& tag, bool isFontElement,
                                     RichText::VisitEnterHandler handleVisitEnter) {
    // Replaces an existing entry, built-in tags included, and affects every visitor from the next
    // lookup on.
    tagTable()[tag] = TagBehavior{isFontElement, std::move(handleVisitEnter)};
}

void MyXMLVisitor::removeTagDescription(const std::string& tag) { tagTable().erase(tag); }

bool MyXMLVisitor::hasTagDescription(const std::string& tag) { return tagTable().count(tag) > 0; }

ValueMap MyXMLVisitor::tagAttrMapWithXMLElement(const char** attrs) {
    ValueMap map;
    // The array alternates names and values and ends with null: {"size", "20", null} gives one
    // entry, size = "20". If a name is repeated, the last value stays.
    for (int i = 0; attrs && attrs[i] && attrs[i + 1]; i += 2) map[attrs[i]] = Value(attrs[i + 1]);
    return map;
}

// Must run before the new record is pushed, since relative sizes are worked out from the stack as
// it stands around the tag.
MyXMLVisitor::Attributes MyXMLVisitor::attributesOf(const ValueMap& style) const {
    Attributes a;
    if (const Value* v = find(style, RichText::KEY_FONT_SIZE)) a.fontSize = v->asFloat();
    // The factor applies to the surrounding size, not to a size in the same style. With 20 around
    // it, small gives 16 and big gives 25; small inside that big gives 25 x 0.8 = 20. If a style
    // holds several of these keys, the later line wins.
    if (find(style, RichText::KEY_FONT_SMALL)) a.fontSize = getFontSize() * 0.8f;
    if (find(style, RichText::KEY_FONT_BIG)) a.fontSize = getFontSize() * 1.25f;
    if (const Value* v = find(style, RichText::KEY_FONT_COLOR_STRING))
        a.setColor(RichText::color3BWithString(v->asString()));
    if (const Value* v = find(style, RichText::KEY_FONT_FACE)) a.face = v->asString();
    if (find(style, RichText::KEY_TEXT_BOLD)) a.bold = true;
    if (find(style, RichText::KEY_TEXT_ITALIC)) a.italics = true;
    if (const Value* v = find(style, RichText::KEY_TEXT_LINE)) {
        const std::string line = v->asString();
        if (line == RichText::VALUE_TEXT_LINE_DEL) a.line = Attributes::STRIKETHROUGH;
        if (line == RichText::VALUE_TEXT_LINE_UNDER) a.line = Attributes::UNDERLINE;
    }
    // This comes after the plain keys, so the link colour replaces a colour given in the same
    // style.
    if (const Value* v = find(style, RichText::KEY_URL)) {
        a.url = v->asString();
        // A link takes the widget's link style.
        a.setColor(_richText->getAnchorFontColor3B());
        if (_richText->isAnchorTextBoldEnabled()) a.bold = true;
        if (_richText->isAnchorTextItalicEnabled()) a.italics = true;
        // A record holds one line kind, so strikethrough wins when the widget enables both for
        // links.
        if (_richText->isAnchorTextUnderlineEnabled()) a.line = Attributes::UNDERLINE;
        if (_richText->isAnchorTextDelEnabled()) a.line = Attributes::STRIKETHROUGH;
        // A record also holds one effect: of those enabled for links, glow beats shadow and shadow
        // beats outline.
        if (_richText->isAnchorTextOutlineEnabled()) {
            a.effect = Attributes::OUTLINE;
            a.outlineColor = _richText->getAnchorTextOutlineColor3B();
            a.outlineSize = _richText->getAnchorTextOutlineSize();
        }
        if (_richText->isAnchorTextShadowEnabled()) {
            a.effect = Attributes::SHADOW;
            a.shadowColor = _richText->getAnchorTextShadowColor3B();
            a.shadowOffset = _richText->getAnchorTextShadowOffset();
            a.shadowBlurRadius = _richText->getAnchorTextShadowBlurRadius();
        }
        if (_richText->isAnchorTextGlowEnabled()) {
            a.effect = Attributes::GLOW;
            a.glowColor = _richText->getAnchorTextGlowColor3B();
        }
    }
    // Read after the link block, so an effect named by the tag itself replaces the link's effect.
    // Values the style leaves out stay as they are in the record.
    if (const Value* v = find(style, RichText::KEY_TEXT_STYLE)) {
        const std::string effect = v->asString();
        if (effect == RichText::VALUE_TEXT_STYLE_OUTLINE) {
            a.effect = Attributes::OUTLINE;
            if (const Value* c = find(style, RichText::KEY_TEXT_OUTLINE_COLOR))
                a.outlineColor = RichText::color3BWithString(c->asString());
            if (const Value* s = find(style, RichText::KEY_TEXT_OUTLINE_SIZE)) a.outlineSize = s->asInt();
        } else if (effect == RichText::VALUE_TEXT_STYLE_SHADOW) {
            a.effect = Attributes::SHADOW;
            if (const Value* c = find(style, RichText::KEY_TEXT_SHADOW_COLOR))
                a.shadowColor = RichText::color3BWithString(c->asString());
            const Value* w = find(style, RichText::KEY_TEXT_SHADOW_OFFSET_WIDTH);
            const Value* h = find(style, RichText::KEY_TEXT_SHADOW_OFFSET_HEIGHT);
            // Both parts are needed; with only one of them the offset is left unchanged.
            if (w && h) a.shadowOffset = engine::Size(w->asFloat(), h->asFloat());
            if (const Value* b = find(style, RichText::KEY_TEXT_SHADOW_BLUR_RADIUS)) a.shadowBlurRadius = b->asInt();
        } else if (effect == RichText::VALUE_TEXT_STYLE_GLOW) {
            a.effect = Attributes::GLOW;
            if (const Value* c = find(style, RichText::KEY_TEXT_GLOW_COLOR))
                a.glowColor = RichText::color3BWithString(c->asString());
        }
    }
    return a;
}

void MyXMLVisitor::startElement(void*, const char* name, const char** atts) {
    const TagBehavior* behaviour = behaviourOf(name);
    if (!behaviour) return;
    // Read out before the handler runs, because the handler may erase or replace the entry
    // `behaviour` points to.
    const bool isFontElement = behaviour->isFontElement;
    // A copy: a handler may edit the tag table.
    const RichText::VisitEnterHandler handler = behaviour->handleVisitEnter;
    Style result;
    if (handler) result = handler(tagAttrMapWithXMLElement(atts));
    // The record is pushed before the element is handled, so an element returned along with a
    // style already sees that style in getColor and getURL.
    if (!result.first.empty())
        pushBackFontElement(attributesOf(result.first));
    else if (isFontElement)
        // A font tag without style still closes with a pop.
        pushBackFontElement(Attributes());
    RichElement* element = result.second;
    if (!element) return;
    // Images and line breaks take the current colour, and an image inside a link takes its URL as
    // well. The type test is what makes the downcast valid. An element of another kind from a
    // registered handler keeps the colour it was made with.
    if (element->equalType(RichElement::Type::IMAGE)) {
        element->setColor(getColor());
        static_cast<RichElementImage*>(element)->setUrl(getURL());
    } else if (element->equalType(RichElement::Type::NEWLINE)) {
        element->setColor(getColor());
    }
    _richText->pushBackElement(element);
}

void MyXMLVisitor::endElement(void*, const char* name) {
    const TagBehavior* behaviour = behaviourOf(name);
    // Tags that are unknown or not font tags leave the stack alone, matching what startElement
    // does for an unknown tag.
    if (behaviour && behaviour->isFontElement) popBackFontElement();
}

void MyXMLVisitor::textHandler(void*, const char* s, int len) {
    if (!s || len <= 0) return;
    // The length bounds the text; nothing here relies on a terminating zero.
    const std::string text(s, static_cast<size_t>(len));
    uint32_t flags = 0;
    if (getItalics()) flags |= RichElementText::ITALICS_FLAG;
    if (getBold()) flags |= RichElementText::BOLD_FLAG;
    if (getUnderline()) flags |= RichElementText::UNDERLINE_FLAG;
    if (getStrikethrough()) flags |= RichElementText::STRIKETHROUGH_FLAG;
    const std::string url = getURL();
    if (!url.empty()) flags |= RichElementText::URL_FLAG;

    // These values go into the element when no record has the effect; its flag then stays clear.
    engine::Color3B outlineColor = engine::Color3B::WHITE;
    int outlineSize = -1;
    // Each effect is searched for separately, so nested tags combine: text in a glow inside an
    // outline gets both flags, each with the values of its own innermost record.
    if (const Attributes* a = innermostEffect(Attributes::OUTLINE)) {
        flags |= RichElementText::OUTLINE_FLAG;
        outlineColor = a->outlineColor;
        outlineSize = a->outlineSize;
    }
    engine::Color3B shadowColor = engine::Color3B::BLACK;
    engine::Size shadowOffset(2.0f, -2.0f);
    int shadowBlurRadius = 0;
    if (const Attributes* a = innermostEffect(Attributes::SHADOW)) {
        flags |= RichElementText::SHADOW_FLAG;
        shadowColor = a->shadowColor;
        shadowOffset = a->shadowOffset;
        shadowBlurRadius = a->shadowBlurRadius;
    }
    engine::Color3B glowColor = engine::Color3B::WHITE;
    if (const Attributes* a = innermostEffect(Attributes::GLOW)) {
        flags |= RichElementText::GLOW_FLAG;
        glowColor = a->glowColor;
    }
    _richText->pushBackElement(RichElementText::create(0, getColor(), 255, text, getFace(), getFontSize(), flags,
                                                       url, outlineColor, outlineSize, shadowColor, shadowOffset,
                                                       shadowBlurRadius, glowColor));
}

void MyXMLVisitor::pushBackFontElement(const Attributes& attributes) { _fontElements.push_back(attributes); }

void MyXMLVisitor::popBackFontElement() {
    // The last record is never popped, so the stack does not become empty.
    if (_fontElements.size() > 1) _fontElements.pop_back();
}

std::string MyXMLVisitor::getFace() const {
    // Searched from the newest record back, with an empty face meaning not set.
    for (auto it = _fontElements.rbegin(); it != _fontElements.rend(); ++it)
        if (!it->face.empty()) return it->face;
    return kDefaultFace;
}

std::string MyXMLVisitor::getURL() const {
    for (auto it = _fontElements.rbegin(); it != _fontElements.rend(); ++it)
        if (!it->url.empty()) return it->url;
    return std::string();
}

float MyXMLVisitor::getFontSize() const {
    // Exact comparison works because -1 is stored as a marker and not computed. When no record has
    // a size, the text gets 12.
    for (auto it = _fontElements.rbegin(); it != _fontElements.rend(); ++it)
        if (it->fontSize != -1.0f) return it->fontSize;
    return 12.0f;
}

engine::Color3B MyXMLVisitor::getColor() const {
    for (auto it = _fontElements.rbegin(); it != _fontElements.rend(); ++it)
        if (it->hasColor) return it->color;
    return engine::Color3B::WHITE;
}

// A record can turn bold on but not off, so one bold record anywhere on the stack is enough and
// the search order does not matter. Italics work the same way.
bool MyXMLVisitor::getBold() const {
    for (const Attributes& a : _fontElements)
        if (a.bold) return true;
    return false;
}

bool MyXMLVisitor::getItalics() const {
    for (const Attributes& a : _fontElements)
        if (a.italics) return true;
    return false;
}

// Looks through the whole stack, not just the innermost line kind, so u inside del yields text
// with both lines.
bool MyXMLVisitor::getUnderline() const {
    for (const Attributes& a : _fontElements)
        if (a.line == Attributes::UNDERLINE) return true;
    return false;
}

bool MyXMLVisitor::getStrikethrough() const {
    for (const Attributes& a : _fontElements)
        if (a.line == Attributes::STRIKETHROUGH) return true;
    return false;
}

// The pointer leads into the stack and is good only until the next push or pop.
const MyXMLVisitor::Attributes* MyXMLVisitor::innermostEffect(Attributes::Effect effect) const {
    for (auto it = _fontElements.rbegin(); it != _fontElements.rend(); ++it)
        if (it->effect == effect) return &*it;
    return nullptr;
}

}  // namespace kx
