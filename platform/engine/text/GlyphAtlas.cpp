/*
 * Draws the glyphs of a font with FreeType into equal cells of one texture, on demand. get finds
 * or makes the atlas for a file and pixel size; init opens the face, fixes the cell size and
 * baseline and fills the first cell as the blank box. After that cellOf hands out cells: nextCell
 * picks the place, drawGlyph writes the pixels, and the cell is remembered. Atlases live in a
 * static map until purgeAll, which leaves pointers from get dangling.
 */
#include "engine/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// One gap pixel around every cell keeps the linear filter from reading a neighbour.
constexpr int kGap = 1;

// Set up once on first use. If FreeType fails to start, the result stays null and init refuses
// every font.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>>& atlases() {
    static std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>> all;
    return all;
}

// Files that are no fonts are not read again on every draw.
std::map<std::string, bool>& unreadable() {
    static std::map<std::string, bool> files;
    return files;
}

std::string& systemFontFile() {
    static std::string path;
    return path;
}
}  // namespace

struct GlyphAtlas::Face {
    Data bytes;  // FreeType reads the face from this memory while it lives
    FT_Face face = nullptr;
    // The destructor body runs before the members are destroyed, so the face is closed while bytes
    // still exists.
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

GlyphAtlas* GlyphAtlas::get(const std::string& fontFile, int pixelSize) {
    if (fontFile.empty() || unreadable().count(fontFile)) return nullptr;
    // Clamping comes before the key is built, so sizes 300 and 256 share one atlas.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(fontFile, pixelSize);
    auto& all = atlases();
    if (auto it = all.find(key); it != all.end()) return it->second.get();
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    if (!atlas->init(fontFile, pixelSize)) {
        // The mark is by file alone: after a failed init the file is refused at every size until
        // purgeAll.
        unreadable()[fontFile] = true;
        return nullptr;
    }
    return (all[key] = std::move(atlas)).get();
}

void GlyphAtlas::purgeAll() {
    atlases().clear();
    unreadable().clear();
}

void GlyphAtlas::setSystemFontFile(const std::string& path) { systemFontFile() = path; }
const std::string& GlyphAtlas::getSystemFontFile() { return systemFontFile(); }

GlyphAtlas::~GlyphAtlas() {
    if (_texture) _texture->release();
}

bool GlyphAtlas::init(const std::string& fontFile, int pixelSize) {
    FT_Library lib = library();
    if (!lib) return false;
    _face = std::make_unique<Face>();
    _face->bytes = FileUtils::getInstance()->getDataFromFile(fontFile);
    if (_face->bytes.isNull() || _face->bytes.getSize() == 0) return false;
    if (FT_New_Memory_Face(lib, _face->bytes.getBytes(), static_cast<FT_Long>(_face->bytes.getSize()), 0, &_face->face) != 0) {
        _face->face = nullptr;
        log("GlyphAtlas: %s is not a font that can be read", fontFile.c_str());
        return false;
    }
    if (FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    _pixelSize = pixelSize;
    // Size 32 gives cells of 20 by 39 (19.2 and 38.4 rounded up). Label measures its letters with
    // the same two factors, so change them together.
    _cellW = static_cast<int>(std::ceil(0.6f * float(pixelSize)));
    _cellH = static_cast<int>(std::ceil(1.2f * float(pixelSize)));
    // FreeType gives these in 1/64 pixel, with the descender negative below the baseline. For a
    // cell 39 high, ascent 29 and descent 8, the baseline lies (39 - 37) / 2 + 29 = 30 below the
    // cell's top.
    const float ascent = float(_face->face->size->metrics.ascender) / 64.f;
    const float descent = -float(_face->face->size->metrics.descender) / 64.f;
    _baselineFromTop = static_cast<int>(std::lround((float(_cellH) - (ascent + descent)) / 2.f + ascent));

    _texture = new Texture2D();
    if (!_texture->initWithData(nullptr, 0, Texture2D::PixelFormat::RGBA8888, kTextureSide, kTextureSide,
                                Size(float(kTextureSide), float(kTextureSide)))) {
        return false;
    }
    // Matches drawGlyph, which writes the coverage into all four channels.
    _texture->setPremultipliedAlpha(true);
    _texture->setPath("glyphs:" + fontFile + "@" + std::to_string(pixelSize));
    // The first cell is the full box.
    int x = 0, y = 0;
    if (!nextCell(x, y)) return false;
    auto& px = _texture->getPixelsForWriting();
    for (int row = 0; row < _cellH; ++row)
        std::fill_n(px.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(y + row) * kTextureSide + static_cast<size_t>(x)) * 4),
                    static_cast<size_t>(_cellW) * 4, static_cast<unsigned char>(255));
    _boxCell = Rect(float(x), float(y), float(_cellW), float(_cellH));
    return true;
}

// Fills the texture row by row, left to right. At size 256 a cell takes 155 by 309 pixels with its
// gap, so 6 columns and 3 rows fit: the box and 17 glyphs. Once full, it keeps returning false.
bool GlyphAtlas::nextCell(int& x, int& y) {
    if (_nextX + _cellW + kGap > kTextureSide) {
        _nextX = 0;
        _nextY += _cellH + kGap;
    }
    if (_nextY + _cellH + kGap > kTextureSide) return false;
    x = _nextX + kGap;
    y = _nextY + kGap;
    _nextX += _cellW + kGap;
    return true;
}

Rect GlyphAtlas::cellOf(char32_t code) {
    if (auto it = _cells.find(code); it != _cells.end()) return it->second;
    int x = 0, y = 0;
    // Not remembered in _cells, so getGlyphCount counts only code points with a cell of their own.
    if (!nextCell(x, y)) return _boxCell;
    drawGlyph(code, x, y);
    return _cells[code] = Rect(float(x), float(y), float(_cellW), float(_cellH));
}

void GlyphAtlas::drawGlyph(char32_t code, int cellX, int cellY) {
    FT_Face face = _face->face;
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    // On any early return here the cell stays as it was, yet cellOf still records it, so the glyph
    // is not tried again.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || !bm.buffer) return;
    // Centred on its advance in the cell, on the baseline.
    const float advance = float(face->glyph->advance.x) / 64.f;
    // With a cell 20 wide, an advance of 16 and a left bearing of 1, the bitmap starts at 2 + 1 =
    // 3.
    const int originX = static_cast<int>(std::lround((float(_cellW) - advance) / 2.f)) + face->glyph->bitmap_left;
    const int originY = _baselineFromTop - face->glyph->bitmap_top;
    auto& px = _texture->getPixelsForWriting();
    for (unsigned row = 0; row < bm.rows; ++row) {
        const int y = originY + static_cast<int>(row);
        // Rows and columns outside the cell are cut off; a wide or tall glyph would otherwise
        // paint over its neighbours.
        if (y < 0 || y >= _cellH) continue;
        // Rows lie pitch bytes apart, which need not equal the width.
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
            const int x = originX + static_cast<int>(col);
            if (x < 0 || x >= _cellW) continue;
            const unsigned char a = src[col];
            unsigned char* d = &px[(static_cast<size_t>(cellY + y) * kTextureSide + static_cast<size_t>(cellX + x)) * 4];
            d[0] = d[1] = d[2] = d[3] = a;
        }
    }
}

}  // namespace engine
