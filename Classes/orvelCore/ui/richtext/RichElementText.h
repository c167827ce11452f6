/*
 * Holds one run of text together with its font, size, style bits, link and effect settings. The
 * style is handed over as a whole to create, and this class adds no setters of its own, so a
 * different style means a different element. The private constructor fixes the type as TEXT, which
 * lets code holding a RichElement pointer check getType before casting down.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Size.h"
#include "orvelCore/ui/richtext/RichElement.h"

namespace kx {

// A run of text in one style.
class RichElementText : public RichElement {
public:
    enum : uint32_t {
        // Each style takes a bit of its own, so styles combine with | and are tested with &:
        // BOLD_FLAG | UNDERLINE_FLAG is 2 | 4 = 6. A new style needs the next free bit, 1 << 8.
        ITALICS_FLAG = 1 << 0,
        BOLD_FLAG = 1 << 1,
        UNDERLINE_FLAG = 1 << 2,
        STRIKETHROUGH_FLAG = 1 << 3,
        URL_FLAG = 1 << 4,
        OUTLINE_FLAG = 1 << 5,
        SHADOW_FLAG = 1 << 6,
        GLOW_FLAG = 1 << 7,
    };

    // `fontName` is a font file, or a system font's name when no such file
    // exists. Null never (the text may be empty).
    static RichElementText* create(int tag, const engine::Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize, uint32_t flags = 0,
                                   const std::string& url = "",
                                   const engine::Color3B& outlineColor = engine::Color3B::WHITE,
                                   int outlineSize = -1, const engine::Color3B& shadowColor = engine::Color3B::BLACK,
                                   const engine::Size& shadowOffset = engine::Size(2.0f, -2.0f),
                                   int shadowBlurRadius = 0, const engine::Color3B& glowColor = engine::Color3B::WHITE);

    const std::string& getText() const { return _text; }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }
    uint32_t getFlags() const { return _flags; }
    const std::string& getUrl() const { return _url; }
    // The effect getters don't look at the flags; check getFlags to learn whether an effect is on
    // before using its values.
    const engine::Color3B& getOutlineColor() const { return _outlineColor; }
    int getOutlineSize() const { return _outlineSize; }
    const engine::Color3B& getShadowColor() const { return _shadowColor; }
    const engine::Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlurRadius; }
    const engine::Color3B& getGlowColor() const { return _glowColor; }

private:
    RichElementText() : RichElement(Type::TEXT) {}

    std::string _text;
    std::string _fontName;
    float _fontSize = 0;
    uint32_t _flags = 0;
    std::string _url;
    engine::Color3B _outlineColor;
    int _outlineSize = -1;
    engine::Color3B _shadowColor;
    engine::Size _shadowOffset;
    int _shadowBlurRadius = 0;
    engine::Color3B _glowColor;
};

}  // namespace kx
