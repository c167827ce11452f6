#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {

class Texture2D;

// The glyphs of one font file at one pixel size, drawn with FreeType into one texture. Every code
// point gets a cell of the label's fixed letter box (ceil(0.6 x size) by ceil(1.2 x size)
// pixels) with the glyph on a baseline that centres the font's ascent and descent in the cell,
// so TrueType and system-font labels keep their measurements and show real letters. The pixels
// are white with the glyph's coverage as alpha, premultiplied. Code points the font lacks show
// its missing-glyph shape; once the texture is full, further code points get the blank box
// (a cell of full coverage), as labels without a font file draw every letter.
class GlyphAtlas {
public:
    static constexpr int kTextureSide = 1024;
    // Larger sizes are drawn at this one and scaled.
    static constexpr int kMaxPixelSize = 256;

    // The atlas of the font at the size (clamped to 1 .. kMaxPixelSize), made on first use and
    // kept until purgeAll(). Null when the file is missing or is no font FreeType can read.
    static GlyphAtlas* get(const std::string& fontFile, int pixelSize);
    static void purgeAll();

    // The font file for labels made with a system font name (the platform's own font). Empty
    // (the default): they show letter boxes.
    static void setSystemFontFile(const std::string& path);
    static const std::string& getSystemFontFile();

    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    Texture2D* getTexture() const { return _texture; }
    int getPixelSize() const { return _pixelSize; }
    // The cell size in texture pixels.
    Size getCellSize() const { return Size(float(_cellW), float(_cellH)); }
    // The code point's cell in the texture (drawn on first use).
    Rect cellOf(char32_t code);
    std::size_t getGlyphCount() const { return _cells.size(); }

private:
    struct Face;
    GlyphAtlas() = default;
    bool init(const std::string& fontFile, int pixelSize);
    bool nextCell(int& x, int& y);
    void drawGlyph(char32_t code, int cellX, int cellY);

    std::unique_ptr<Face> _face;
    Texture2D* _texture = nullptr;
    int _pixelSize = 0;
    int _cellW = 0, _cellH = 0;
    int _baselineFromTop = 0;
    int _nextX = 0, _nextY = 0;
    Rect _boxCell;  // full coverage: the letter box
    std::unordered_map<char32_t, Rect> _cells;
};

}  // namespace engine
