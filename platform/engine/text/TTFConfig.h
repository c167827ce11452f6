/*
 * Bundles the font file, size, glyph set and styles of a label into one plain value that can be
 * copied and passed around; it checks none of them.
 */
#pragma once
#include <string>

namespace engine {

enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

// How a TrueType label is made: the font file, its size and the glyphs and styles it uses.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    GlyphCollection glyphs = GlyphCollection::DYNAMIC;
    // Empty when the constructor gets a null pointer, because a std::string must not be built from
    // null.
    std::string customGlyphs;
    bool distanceFieldEnabled = false;
    int outlineSize = 0;
    bool italics = false;
    bool bold = false;
    bool underline = false;
    bool strikethrough = false;

    TTFConfig() = default;
    // Only the path is required and the constructor is not explicit, so a std::string converts to
    // a config of size 12 with dynamic glyphs.
    TTFConfig(const std::string& path, float size = 12.f, GlyphCollection collection = GlyphCollection::DYNAMIC,
              const char* custom = nullptr, bool distanceField = false, int outline = 0, bool useItalics = false,
              bool useBold = false, bool useUnderline = false, bool useStrikethrough = false)
        : fontFilePath(path),
          fontSize(size),
          glyphs(collection),
          customGlyphs(custom ? custom : ""),
          distanceFieldEnabled(distanceField),
          outlineSize(outline),
          italics(useItalics),
          bold(useBold),
          underline(useUnderline),
          strikethrough(useStrikethrough) {}
};

}  // namespace engine
