// Source kind "image": one small picture ("output"), a solid colour with a
// one-pixel darker rim (icons, placeholders and the images of controls).

#include <string>

#include "assetc/PagePainter.h"
#include "assetc/SourceKinds.h"

namespace assetc {

bool compileImage(SourceContext& c) {
    SourceReader& r = c.reader;
    const Value& doc = c.doc;
    std::string out;
    if (!c.outputPath("output", out)) return false;
    if (!endsWith(out, ".png")) r.fail("output", "a picture's name ends with .png");
    int width = 0, height = 0;
    const Value* size = r.member(doc, "size", "");
    if (!size || !sizePair(r, *size, width, height, "size")) return false;
    if (width > 1024 || height > 1024) r.fail("size", "an image is at most 1024 x 1024");
    std::string text;
    uint32_t rgba = 0;
    const Value* colourValue = r.member(doc, "colour", "");
    if (colourValue && r.text(*colourValue, text, "colour") && !colour(text, rgba))
        r.fail("colour", "not #RRGGBB or #RRGGBBAA");
    if (!r.ok()) return false;
    PagePainter page(width, height);
    page.tile(0, 0, width, height, rgba);
    std::string png;
    if (!PagePainter::encodePng(page.pixels(), width, height, c.scratchDir, png)) {
        r.fail("", "cannot build the picture " + out);
        return false;
    }
    c.add(out, png);
    return true;
}

}  // namespace assetc
