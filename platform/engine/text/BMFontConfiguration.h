#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace engine {

// A bitmap font in the text ".fnt" format: "info", "common", "page", "char" and "kerning"
// lines of key=value pairs. Unknown lines and keys are ignored; values out of range are refused
// line by line, so a damaged file gives fewer glyphs, never a crash.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        char32_t id = 0;
        Rect rect;  // in the page texture, pixels
        int xOffset = 0;
        int yOffset = 0;
        int xAdvance = 0;
        int page = 0;
    };

    // Cached by resolved path; null when the file is missing or has no "common" line.
    static BMFontConfiguration* create(const std::string& fntFile);
    static void purgeCachedData();

    // Parses the text; false when it has no "common" line or no glyph.
    bool parse(const std::string& text, const std::string& fntFile);

    const std::string& getFace() const { return _face; }
    int getFontSize() const { return _fontSize; }
    int getLineHeight() const { return _lineHeight; }
    int getBase() const { return _base; }
    // Page texture paths (beside the .fnt file), by page id.
    const std::vector<std::string>& getPages() const { return _pages; }
    const Glyph* getGlyph(char32_t id) const;
    std::size_t getGlyphCount() const { return _glyphs.size(); }
    int getKerning(char32_t first, char32_t second) const;
    const std::string& getPath() const { return _path; }

    static constexpr std::size_t kMaxPages = 64;

private:
    std::string _path;
    std::string _face;
    int _fontSize = 0;
    int _lineHeight = 0;
    int _base = 0;
    std::vector<std::string> _pages;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, int> _kernings;
};

}  // namespace engine
