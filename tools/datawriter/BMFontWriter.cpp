/*
 * Derives the page size and the glyph cells from one decoded glyph list and prints them as text
 * lines. The position of a code point in that list is its cell index, so the page picture must be
 * drawn in the same order.
 */
#include "datawriter/BMFontWriter.h"

#include "engine/text/Utf8.h"

namespace datawriter {

// Counts code points, not bytes: a two-byte UTF-8 character is one glyph.
int BMFontWriter::glyphCount() const { return static_cast<int>(engine::utf8ToUtf32(glyphs).size()); }

int BMFontWriter::pageWidth() const {
    const int n = glyphCount();
    // A single short row narrows the page: 10 glyphs at width 20 give 200. An empty list still
    // yields one cell.
    return (n < columns ? (n > 0 ? n : 1) : columns) * cellWidth;
}

int BMFontWriter::pageHeight() const {
    const int n = glyphCount();
    // Rounds up, so 17 glyphs in 16 columns need 2 rows. columns must not be 0 here.
    const int rows = n > 0 ? (n + columns - 1) / columns : 1;
    return rows * cellHeight;
}

std::string BMFontWriter::build() const {
    const std::u32string codes = engine::utf8ToUtf32(glyphs);
    std::string out;
    out += "info face=\"" + face + "\" size=" + std::to_string(size) + " bold=0 italic=0 padding=0,0,0,0\n";
    out += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
           " scaleW=" + std::to_string(pageWidth()) + " scaleH=" + std::to_string(pageHeight()) + " pages=1\n";
    out += "page id=0 file=\"" + page + "\"\n";
    out += "chars count=" + std::to_string(codes.size()) + "\n";
    for (size_t i = 0; i < codes.size(); ++i) {
        // A space is given no size but still uses up its index, so later glyphs keep their places.
        const bool blank = codes[i] == U' ';
        const int index = static_cast<int>(i);
        out += "char id=" + std::to_string(static_cast<unsigned long>(codes[i])) + " x=" +
               std::to_string(cellX(index)) + " y=" + std::to_string(cellY(index)) +
               " width=" + std::to_string(blank ? 0 : cellWidth) + " height=" + std::to_string(blank ? 0 : cellHeight) +
               " xoffset=0 yoffset=" + std::to_string(yOffset) + " xadvance=" + std::to_string(advance) +
               " page=0 chnl=15\n";
    }
    return out;
}

}  // namespace datawriter
