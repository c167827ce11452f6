#pragma once

#include <string>

namespace datawriter {

// Builds a bitmap font's ".fnt" text: one page on which every glyph is a
// cell of the same size in a grid (row by row, `columns` wide), with the
// same advance and no kerning. The page picture itself is the caller's: a
// pageWidth() x pageHeight() image named `page` beside the .fnt file.
class BMFontWriter {
public:
    std::string face = "sample";
    int size = 32;        // the font's own size
    int lineHeight = 36;  // from one line's top to the next one's
    int base = 30;        // from a line's top to its base line
    int cellWidth = 20;
    int cellHeight = 32;
    int advance = 20;
    int yOffset = 2;  // from the line's top to a glyph's top
    int columns = 16;
    std::string page = "font.png";
    // The glyphs, UTF-8; a space gets an advance and an empty cell.
    std::string glyphs = "0123456789";

    int glyphCount() const;
    int pageWidth() const;
    int pageHeight() const;
    // Where glyph i (in `glyphs` order) lies on the page.
    int cellX(int i) const { return (i % columns) * cellWidth; }
    int cellY(int i) const { return (i / columns) * cellHeight; }

    std::string build() const;
};

}  // namespace datawriter
