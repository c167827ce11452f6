// Source kind "bmfont": a bitmap font (".fnt", "fnt") and its page picture
// ("texture", a file name beside it). Every glyph is a solid tile of the
// font's colour in a cell of the same size, with the same advance: enough
// for labels to lay out and draw real, measurable text.

#include <string>

#include "assetc/PagePainter.h"
#include "assetc/SourceKinds.h"
#include "datawriter/BMFontWriter.h"
#include "engine/text/Utf8.h"

namespace assetc {

bool compileBMFont(SourceContext& c) {
    SourceReader& r = c.reader;
    const Value& doc = c.doc;
    std::string out, texture;
    if (!c.outputPath("fnt", out) || !c.outputPath("texture", texture)) return false;
    if (!endsWith(out, ".fnt")) r.fail("fnt", "a bitmap font's name ends with .fnt");
    if (!plainName(texture) || !endsWith(texture, ".png")) {
        r.fail("texture", "a .png file name beside the font");
        return false;
    }
    datawriter::BMFontWriter font;
    font.page = texture;
    const Value* glyphs = r.member(doc, "glyphs", "");
    if (!glyphs || !r.text(*glyphs, font.glyphs, "glyphs")) return false;
    if (font.glyphCount() == 0) r.fail("glyphs", "a font needs at least one glyph");
    r.optional(doc, "face", "", [&](const Value& v, const std::string& w) { r.text(v, font.face, w); });
    r.optional(doc, "size", "", [&](const Value& v, const std::string& w) { r.integer(v, 1, 512, font.size, w); });
    r.optional(doc, "cell", "", [&](const Value& v, const std::string& w) {
        sizePair(r, v, font.cellWidth, font.cellHeight, w);
    });
    font.advance = font.cellWidth;
    font.lineHeight = font.cellHeight;
    font.base = font.cellHeight;
    font.yOffset = 0;
    r.optional(doc, "advance", "", [&](const Value& v, const std::string& w) { r.integer(v, 0, 1024, font.advance, w); });
    r.optional(doc, "lineHeight", "", [&](const Value& v, const std::string& w) {
        r.integer(v, 1, 1024, font.lineHeight, w);
    });
    r.optional(doc, "columns", "", [&](const Value& v, const std::string& w) { r.integer(v, 1, 64, font.columns, w); });
    uint32_t rgba = 0xffffffffu;
    r.optional(doc, "colour", "", [&](const Value& v, const std::string& w) {
        std::string text;
        if (r.text(v, text, w) && !colour(text, rgba)) r.fail(w, "not #RRGGBB or #RRGGBBAA");
    });
    if (font.cellWidth < 3 || font.cellHeight < 3) r.fail("cell", "a glyph cell is at least 3 x 3");
    if (!r.ok()) return false;
    if (font.pageWidth() > 4096 || font.pageHeight() > 4096) {
        r.fail("", "the page would be larger than 4096 x 4096");
        return false;
    }

    // A pixel between neighbouring tiles keeps the letters apart.
    PagePainter page(font.pageWidth(), font.pageHeight());
    const std::u32string codes = engine::utf8ToUtf32(font.glyphs);
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == U' ') continue;
        const int index = static_cast<int>(i);
        page.tile(font.cellX(index) + 1, font.cellY(index) + 1, font.cellWidth - 2, font.cellHeight - 2, rgba);
    }
    std::string png;
    const std::string dir = out.find('/') == std::string::npos ? std::string() : out.substr(0, out.rfind('/') + 1);
    if (!PagePainter::encodePng(page.pixels(), page.width(), page.height(), c.scratchDir, png)) {
        r.fail("", "cannot build the page " + dir + texture);
        return false;
    }
    c.add(out, font.build());
    c.add(dir + texture, png);
    return true;
}

}  // namespace assetc
