#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/io/SAXDelegator.h"
#include "orvelCore/ui/richtext/RichText.h"

namespace kx {

class RichElement;

// Turns the events of the engine's SAX parser into the elements of a rich
// text. Tags are looked up in a table shared by every visitor (13 built-in
// tags, and those callers register); an unknown tag is skipped, its text
// kept. A tag's style is pushed as a record on a stack while its content is
// read; a text takes the innermost record that sets each part of the style.
//
// Built-in tags: font (face, size, color), b, i, del, u, small (x 0.8),
// big (x 1.25), img (src, height, width), a (href: a link in the widget's
// link style), br, outline (color, size), shadow (color, offsetWidth,
// offsetHeight, blurRadius), glow (color).
class MyXMLVisitor : public engine::SAXDelegator {
public:
    // One style record.
    struct Attributes {
        std::string face;
        std::string url;
        float fontSize = -1.0f;  // -1: not set
        bool hasColor = false;
        engine::Color3B color;
        bool bold = false;
        bool italics = false;
        enum Line : int { NONE = 0, UNDERLINE = 1, STRIKETHROUGH = 2 } line = NONE;
        enum Effect : int { NORMAL = 0, OUTLINE = 1, SHADOW = 2, GLOW = 3 } effect = NORMAL;
        engine::Color3B outlineColor = engine::Color3B::BLACK;
        int outlineSize = -1;
        engine::Color3B shadowColor = engine::Color3B::BLACK;
        engine::Size shadowOffset;  // (0, 0) unless the tag gives both parts
        int shadowBlurRadius = 0;
        engine::Color3B glowColor = engine::Color3B::BLACK;

        void setColor(const engine::Color3B& c) {
            color = c;
            hasColor = true;
        }
    };

    struct TagBehavior {
        bool isFontElement = false;
        RichText::VisitEnterHandler handleVisitEnter;
    };

    // The number of default records the stack starts with.
    static constexpr size_t kDefaultRecords = 20;
    // The face of a text no record gives a face to.
    static constexpr const char* kDefaultFace = "fonts/Marker Felt.ttf";

    explicit MyXMLVisitor(RichText* richText);
    ~MyXMLVisitor() override;

    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* s, int len) override;

    static void setTagDescription(const std::string& tag, bool isFontElement,
                                  RichText::VisitEnterHandler handleVisitEnter);
    static void removeTagDescription(const std::string& tag);
    static bool hasTagDescription(const std::string& tag);

    // The attributes of a start tag as texts.
    static engine::ValueMap tagAttrMapWithXMLElement(const char** attrs);

    // The style a text gets now (for tests).
    const std::vector<Attributes>& getFontElements() const { return _fontElements; }

private:
    void pushBackFontElement(const Attributes& attributes);
    void popBackFontElement();
    // The innermost record that sets each part.
    std::string getFace() const;
    std::string getURL() const;
    float getFontSize() const;
    engine::Color3B getColor() const;
    bool getBold() const;
    bool getItalics() const;
    bool getUnderline() const;
    bool getStrikethrough() const;
    const Attributes* innermostEffect(Attributes::Effect effect) const;
    Attributes attributesOf(const engine::ValueMap& style) const;

    std::vector<Attributes> _fontElements;
    RichText* _richText;
};

}  // namespace kx
