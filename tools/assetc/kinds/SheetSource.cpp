// Source kind "sheet": a sprite sheet of plain coloured frames and its page.

#include <string>

#include "assetc/PagePainter.h"
#include "assetc/SheetBuilder.h"
#include "assetc/SourceKinds.h"

namespace assetc {

// Lays out plain coloured frames on one page and produces two outputs, the plist and the PNG page
// it refers to. Names and sheet-wide settings are read first, because the builder needs the page
// width and texture name and each frame may fall back on "frameSize". Frames are then added in
// document order, and only when all are valid are they laid out and the page encoded. Both outputs
// are added at the very end, so a failure on the way adds neither.
bool compileSheet(SourceContext& c) {
    SourceReader& r = c.reader;
    const Value& doc = c.doc;
    std::string out, texture;
    if (!c.outputPath("plist", out) || !c.outputPath("texture", texture)) return false;
    if (!plainName(texture)) {
        r.fail("", "texture: a file name beside the plist");
        return false;
    }
    int pageWidth = 512, frameW = 0, frameH = 0;
    r.optional(doc, "pageWidth", "", [&](const Value& v, const std::string& w) {
        r.integer(v, 3, SheetBuilder::kMaxPageSide, pageWidth, w);
    });
    r.optional(doc, "frameSize", "", [&](const Value& v, const std::string& w) { sizePair(r, v, frameW, frameH, w); });
    SheetBuilder sheet(pageWidth, texture);
    const Value* frames = r.member(doc, "frames", "");
    if (!frames || !r.array(*frames, "frames")) return false;
    for (rapidjson::SizeType i = 0; i < frames->Size(); ++i) {
        const std::string w = at("frames", i);
        std::string name, colourText;
        // The sheet's "frameSize" is the starting size and the frame's own "size" replaces it.
        // With neither, both stay 0 and the test below refuses the frame.
        int fw = frameW, fh = frameH;
        uint32_t rgba = 0;
        const Value* nv = r.member((*frames)[i], "name", w);
        const Value* cv = r.member((*frames)[i], "colour", w);
        if (!nv || !cv || !r.text(*nv, name, w + ".name") || !r.text(*cv, colourText, w + ".colour")) continue;
        if (!colour(colourText, rgba)) r.fail(w + ".colour", "not #RRGGBB or #RRGGBBAA");
        r.optional((*frames)[i], "size", w, [&](const Value& v, const std::string& sw) { sizePair(r, v, fw, fh, sw); });
        if (fw <= 0 || fh <= 0) r.fail(w, "no size and no \"frameSize\" for the sheet");
        sheet.addFrame(name, fw, fh, rgba);
    }
    if (!r.ok()) return false;
    // The layout has to succeed before the pixels, the page height and the plist are taken from
    // the builder; on failure error() gives the reason.
    if (!sheet.layout()) {
        r.fail("", sheet.error());
        return false;
    }
    // The slash is kept, so "ui/icons.plist" gives "ui/" and a page named "icons.png" lands at
    // "ui/icons.png". A plist without a folder gives an empty prefix.
    const std::string dir = out.find('/') == std::string::npos ? std::string() : out.substr(0, out.rfind('/') + 1);
    const std::string pngPath = dir + texture;
    std::string png;
    const bool built = PagePainter::encodePng(sheet.pixels(), sheet.pageWidth(), sheet.pageHeight(), c.scratchDir, png);
    if (!built) {
        r.fail("", "cannot build the page " + pngPath);
        return false;
    }
    c.add(out, sheet.plist());
    c.add(pngPath, png);
    return true;
}

}  // namespace assetc
