// Source kind "png": one plain picture (an atlas page, a clip-animation image,
// a particle texture): a page of a given size and background colour with
// tiles painted on it as the sheet kind paints its frames, or soft shapes
// for particles. With "packed": true the packed image of the picture
// ("<name>.bin", kind 0) is written beside it, as clip animations read their
// images once packed images are switched on.

#include <cstdint>
#include <string>
#include <vector>

#include "assetc/PagePainter.h"
#include "assetc/SourceKinds.h"
#include "datawriter/PackedImageWriter.h"

namespace assetc {

namespace {

// Turns a picture description into an encoded PNG and, on request, a packed image made from those
// same PNG bytes. compilePng settles the output name, the size and the background first, because
// the page needs them, then checks and paints the tiles in document order. Problems go to the
// shared reader, and its ok() state decides whether painting, encoding and packing go on.
// colourMember reads the colour of both the page and the tiles, leaving the caller's default in
// place when no colour is given.
bool colourMember(SourceReader& r, const Value& object, const std::string& where, uint32_t& rgba) {
    bool ok = true;
    r.optional(object, "colour", where, [&](const Value& v, const std::string& w) {
        std::string text;
        if (!r.text(v, text, w)) {
            ok = false;
        } else if (!colour(text, rgba)) {
            r.fail(w, "not #RRGGBB or #RRGGBBAA");
            ok = false;
        }
    });
    return ok;
}

}  // namespace

bool compilePng(SourceContext& c) {
    SourceReader& r = c.reader;
    const Value& doc = c.doc;
    std::string out;
    if (!c.outputPath("output", out)) return false;
    // A wrong ending does not stop the checks here; the ok() test after the tiles does. The name
    // of the packed file relies on this ending, since it cuts off the last four characters.
    if (!endsWith(out, ".png")) r.fail("output", "a picture's name ends with .png");
    int width = 0, height = 0;
    const Value* size = r.member(doc, "size", "");
    if (!size || !sizePair(r, *size, width, height, "size")) return false;
    uint32_t background = 0;
    colourMember(r, doc, "", background);
    PagePainter page(width, height, background);
    r.optional(doc, "tiles", "", [&](const Value& tiles, const std::string& where) {
        if (!r.array(tiles, where)) return;
        for (rapidjson::SizeType i = 0; i < tiles.Size(); ++i) {
            const std::string w = at(where, i);
            const Value& t = tiles[i];
            // Without "at" and "size" a tile covers the whole picture. On a 64x64 picture a tile
            // at [16, 0] without a size keeps width 64, and 16 + 64 = 80 is refused below, so a
            // moved tile needs its own size.
            int x = 0, y = 0, tw = width, th = height;
            r.optional(t, "at", w, [&](const Value& v, const std::string& aw) {
                if (!v.IsArray() || v.Size() != 2) {
                    r.fail(aw, "not a place [x, y]");
                    return;
                }
                if (r.integer(v[0], 0, width - 1, x, aw)) r.integer(v[1], 0, height - 1, y, aw);
            });
            r.optional(t, "size", w, [&](const Value& v, const std::string& sw) { sizePair(r, v, tw, th, sw); });
            // Touching the far edge is allowed: x 48 with width 16 gives 64, which fits a picture
            // 64 wide.
            if (x + tw > width || y + th > height) r.fail(w, "the tile does not fit the picture");
            uint32_t rgba = 0xffffffffu;
            colourMember(r, t, w, rgba);
            PagePainter::Shape shape = PagePainter::Shape::Rect;
            bool soft = false;
            PagePainter::Soft softShape = PagePainter::Soft::Glow;
            r.optional(t, "shape", w, [&](const Value& v, const std::string& shw) {
                std::string name;
                if (!r.text(v, name, shw)) return;
                // A named shape counts as soft until "disc" or "rect" clears the flag; a tile
                // without "shape" stays a hard rectangle.
                soft = true;
                if (name == "disc") {
                    shape = PagePainter::Shape::Disc;
                    soft = false;
                } else if (name == "rect") {
                    soft = false;
                } else if (name == "glow") {
                    softShape = PagePainter::Soft::Glow;
                } else if (name == "streak") {
                    softShape = PagePainter::Soft::Streak;
                } else if (name == "ring") {
                    softShape = PagePainter::Soft::Ring;
                } else if (name == "star") {
                    softShape = PagePainter::Soft::Star;
                } else {
                    r.fail(shw, "a shape is \"rect\", \"disc\", \"glow\", \"streak\", \"ring\" or \"star\"");
                }
            });
            bool rim = true;
            boolMember(r, t, "rim", w, rim);
            int points = 5;
            r.optional(t, "points", w, [&](const Value& v, const std::string& pw) { r.integer(v, 3, 16, points, pw); });
            double turn = 0;
            r.optional(t, "turn", w, [&](const Value& v, const std::string& tw2) { fraction(r, v, turn, tw2); });
            // ok() speaks for the whole document, so after the first problem the remaining tiles
            // are still checked but no longer painted. This also keeps a tile with a bad place or
            // size away from the page.
            if (!r.ok()) continue;
            // "rim" reaches hard shapes only, and "points" and "turn" soft ones only. They are
            // read and checked for either sort, so a bad value fails even where it would have no
            // effect.
            if (soft)
                page.softTile(x, y, tw, th, rgba, softShape, points, static_cast<float>(turn));
            else
                page.tile(x, y, tw, th, rgba, shape, rim);
        }
    });
    if (!r.ok()) return false;
    std::string png;
    if (!PagePainter::encodePng(page.pixels(), width, height, c.scratchDir, png)) {
        r.fail("", "cannot build the picture " + out);
        return false;
    }
    c.add(out, png);
    bool packed = false;
    r.optional(doc, "packed", "", [&](const Value& v, const std::string& w) {
        if (v.IsBool())
            packed = v.GetBool();
        else
            r.fail(w, "not true or false");
    });
    if (!r.ok()) return false;
    if (packed) {
        const std::vector<uint8_t> bin =
            datawriter::PackedImageWriter::packPng(std::vector<uint8_t>(png.begin(), png.end()));
        // An empty result is how packing reports failure.
        if (bin.empty()) {
            r.fail("packed", "cannot pack the picture " + out);
            return false;
        }
        // The ending is known to be ".png" by now: "fx/spark.png" loses four characters and
        // becomes "fx/spark.bin".
        c.add(out.substr(0, out.size() - 4) + ".bin", std::string(bin.begin(), bin.end()));
    }
    return true;
}

}  // namespace assetc
