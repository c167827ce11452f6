// The four kinds of rich elements.
#include "orvelCore/ui/richtext/RichElement.h"

#include "engine/scene/Node.h"
#include "orvelCore/ui/richtext/RichElementCustomNode.h"
#include "orvelCore/ui/richtext/RichElementImage.h"
#include "orvelCore/ui/richtext/RichElementNewLine.h"
#include "orvelCore/ui/richtext/RichElementText.h"

namespace kx {

// Sets the part common to all kinds; the create functions call it before filling in their own
// fields.
bool RichElement::init(int tag, const engine::Color3B& color, uint8_t opacity) {
    _tag = tag;
    _color = color;
    _opacity = opacity;
    return true;
}

// Stores every value as given, whatever the flags say, so an outline colour is present even
// without the outline flag. The flags are what tell which effects the text has.
RichElementText* RichElementText::create(int tag, const engine::Color3B& color, uint8_t opacity,
                                         const std::string& text, const std::string& fontName, float fontSize,
                                         uint32_t flags, const std::string& url, const engine::Color3B& outlineColor,
                                         int outlineSize, const engine::Color3B& shadowColor,
                                         const engine::Size& shadowOffset, int shadowBlurRadius,
                                         const engine::Color3B& glowColor) {
    auto* e = new RichElementText();
    e->init(tag, color, opacity);
    e->_text = text;
    e->_fontName = fontName;
    e->_fontSize = fontSize;
    e->_flags = flags;
    e->_url = url;
    e->_outlineColor = outlineColor;
    e->_outlineSize = outlineSize;
    e->_shadowColor = shadowColor;
    e->_shadowOffset = shadowOffset;
    e->_shadowBlurRadius = shadowBlurRadius;
    e->_glowColor = glowColor;
    // Gives up the reference that `new` produced, so a caller that wants to keep the element
    // beyond the current pool must retain it. The other kinds are handed out the same way.
    e->autorelease();
    return e;
}

// The path is only stored; no image is loaded here.
RichElementImage* RichElementImage::create(int tag, const engine::Color3B& color, uint8_t opacity,
                                           const std::string& filePath, const std::string& url) {
    auto* e = new RichElementImage();
    e->init(tag, color, opacity);
    e->_filePath = filePath;
    e->_url = url;
    e->autorelease();
    return e;
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const engine::Color3B& color, uint8_t opacity,
                                                     engine::Node* node) {
    // Tested before anything is allocated, so a null node costs nothing and callers must expect
    // null back.
    if (!node) return nullptr;
    auto* e = new RichElementCustomNode();
    e->init(tag, color, opacity);
    e->_customNode = node;
    // The element holds its own reference to the node, which the destructor gives back.
    node->retain();
    e->autorelease();
    return e;
}

RichElementCustomNode::~RichElementCustomNode() {
    if (_customNode) _customNode->release();
}

// Carries no data beyond the common part; its type alone marks the break.
RichElementNewLine* RichElementNewLine::create(int tag, const engine::Color3B& color, uint8_t opacity) {
    auto* e = new RichElementNewLine();
    e->init(tag, color, opacity);
    e->autorelease();
    return e;
}

}  // namespace kx
