/*
 * Reads a text atlas into pages and the named regions on them. The load method goes line by line:
 * a blank line closes the page, a line without a colon names a page or a region, and a line with
 * one is a field that goes to readRegionField or readPageField. Once all lines are read, the
 * textures are loaded and the regions' pixel positions become texture coordinates. Numbers that
 * don't parse leave a field as it was.
 */
#include "spine/Atlas.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "spine/FileReader.h"
#include "spine/TextureLoader.h"

namespace spine {

namespace {

// Dropping '\r' lets files with Windows line ends read the same.
std::string_view trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Splits "a, b, c" into at most `max` trimmed pieces; gives the number found.
size_t splitValues(std::string_view value, std::string_view* out, size_t max) {
    // Yields at least one piece, possibly empty, for any max above 0; the filter field relies on
    // this to read parts[0]. Pieces beyond max are ignored.
    size_t n = 0;
    while (n < max) {
        size_t comma = value.find(',');
        out[n++] = trim(value.substr(0, comma));
        if (comma == std::string_view::npos) break;
        value = value.substr(comma + 1);
    }
    return n;
}

bool toInt(std::string_view s, int& out) {
    // Leaves room in the buffer for the closing zero that strtol needs and a string_view does not
    // promise.
    if (s.empty() || s.size() > 15) return false;
    char buf[16];
    s.copy(buf, s.size());
    buf[s.size()] = 0;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(buf, &end, 10);
    // The whole text must be a number, so "12px" fails. The limit of 1000000000 also keeps the sum
    // of two values, such as x + width, within a 32-bit int.
    if (end != buf + s.size() || errno != 0 || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

// Reads up to `max` comma-separated ints; gives how many were read (stops at
// the first bad one).
size_t readInts(std::string_view value, int* out, size_t max) {
    std::string_view parts[8];
    size_t n = splitValues(value, parts, max < 8 ? max : 8);
    size_t ok = 0;
    // Good values before a bad one are already written to out, so callers compare the count before
    // they use any.
    for (; ok < n; ++ok)
        if (!toInt(parts[ok], out[ok])) break;
    return ok;
}

Format parseFormat(std::string_view v) {
    static const struct {
        const char* name;
        Format f;
    } kFormats[] = {{"Alpha", Format_Alpha},       {"Intensity", Format_Intensity},
                    {"LuminanceAlpha", Format_LuminanceAlpha}, {"RGB565", Format_RGB565},
                    {"RGBA4444", Format_RGBA4444}, {"RGB888", Format_RGB888},
                    {"RGBA8888", Format_RGBA8888}};
    for (const auto& e : kFormats)
        if (v == e.name) return e.f;
    // An unknown format name counts as RGBA8888 and raises no error.
    return Format_RGBA8888;
}

TextureFilter parseFilter(std::string_view v) {
    static const struct {
        const char* name;
        TextureFilter f;
    } kFilters[] = {{"Nearest", TextureFilter_Nearest},
                    {"Linear", TextureFilter_Linear},
                    {"MipMap", TextureFilter_MipMap},
                    {"MipMapNearestNearest", TextureFilter_MipMapNearestNearest},
                    {"MipMapLinearNearest", TextureFilter_MipMapLinearNearest},
                    {"MipMapNearestLinear", TextureFilter_MipMapNearestLinear},
                    {"MipMapLinearLinear", TextureFilter_MipMapLinearLinear}};
    for (const auto& e : kFilters)
        if (v == e.name) return e.f;
    return TextureFilter_Unknown;
}

void readPageField(AtlasPage& page, std::string_view key, std::string_view value) {
    int ints[2];
    std::string_view parts[2];
    if (key == "size") {
        // Width and height change together or not at all; one missing or negative value keeps
        // both.
        if (readInts(value, ints, 2) == 2 && ints[0] >= 0 && ints[1] >= 0) {
            page.width = ints[0];
            page.height = ints[1];
        }
    } else if (key == "format") {
        page.format = parseFormat(value);
    } else if (key == "filter") {
        size_t n = splitValues(value, parts, 2);
        page.minFilter = parseFilter(parts[0]);
        // A single name, as in "Linear", serves for both filters.
        page.magFilter = n > 1 ? parseFilter(parts[1]) : page.minFilter;
    } else if (key == "repeat") {
        // Both directions start clamped, and each letter found turns on its own: "xy" repeats
        // both, "none" neither.
        page.uWrap = page.vWrap = TextureWrap_ClampToEdge;
        if (value.find('x') != std::string_view::npos) page.uWrap = TextureWrap_Repeat;
        if (value.find('y') != std::string_view::npos) page.vWrap = TextureWrap_Repeat;
    } else if (key == "pma") {
        page.pma = value == "true";
    }
}

void readRegionField(AtlasRegion& r, std::string_view key, std::string_view value, bool& origSet) {
    int v[4];
    if (key == "xy") {
        if (readInts(value, v, 2) == 2) r.x = v[0], r.y = v[1];
    } else if (key == "size") {
        if (readInts(value, v, 2) == 2) r.width = v[0], r.height = v[1];
    } else if (key == "bounds") {
        if (readInts(value, v, 4) == 4) r.x = v[0], r.y = v[1], r.width = v[2], r.height = v[3];
    } else if (key == "orig") {
        // Setting origSet keeps finishRegion from overwriting the original size with the packed
        // one.
        if (readInts(value, v, 2) == 2) r.originalWidth = v[0], r.originalHeight = v[1], origSet = true;
    } else if (key == "offset") {
        if (readInts(value, v, 2) == 2) r.offsetX = float(v[0]), r.offsetY = float(v[1]);
    } else if (key == "offsets") {
        // Holds offset and original size in one field: "1,2,30,40" sets the offsets 1 and 2 and
        // the size 30 by 40.
        if (readInts(value, v, 4) == 4) {
            r.offsetX = float(v[0]), r.offsetY = float(v[1]);
            r.originalWidth = v[2], r.originalHeight = v[3];
            origSet = true;
        }
    } else if (key == "rotate") {
        if (value == "true") {
            r.degrees = 90;
        } else if (value == "false") {
            r.degrees = 0;
        } else if (int d; toInt(value, d)) {
            // Brought into 0 to 359, as % keeps the sign: -90 gives -90 + 360 = 270.
            r.degrees = ((d % 360) + 360) % 360;
        }
        // Only a turn of exactly 90 degrees sets the flag that swaps the sides in load.
        r.rotate = r.degrees == 90;
    } else if (key == "index") {
        if (readInts(value, v, 1) == 1) r.index = v[0];
    } else if (key == "split") {
        if (readInts(value, v, 4) == 4) r.splits.assign(v, v + 4);
    } else if (key == "pad") {
        if (readInts(value, v, 4) == 4) r.pads.assign(v, v + 4);
    }
}

}  // namespace

Atlas::Atlas(const std::string& path, TextureLoader* textureLoader, bool createTexture)
    : _textureLoader(textureLoader) {
    std::string text;
    if (!readFile(path, text)) {
        _error = "Unable to read atlas file: " + path;
        return;
    }
    // Page images are looked up beside the atlas: "gfx/hero.atlas" with a page "hero.png" gives
    // "gfx/hero.png".
    size_t slash = path.find_last_of("/\\");
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
    load(text.data(), text.size(), dir, createTexture);
}

Atlas::Atlas(const char* data, size_t length, const std::string& dir, TextureLoader* textureLoader,
             bool createTexture)
    : _textureLoader(textureLoader) {
    // Null data is read as an empty text, which ends in the "no page" error.
    load(data, data ? length : 0, dir, createTexture);
}

// Unloads the pages that got a renderer object. The loader is not owned and must outlive the
// atlas.
Atlas::~Atlas() {
    if (!_textureLoader) return;
    for (auto& page : _pages)
        if (page->getRendererObject()) _textureLoader->unload(page->getRendererObject());
}

void Atlas::load(const char* data, size_t length, const std::string& dir, bool createTexture) {
    std::string_view text(data ? data : "", data ? length : 0);
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    bool origSet = false;
    // Closes the region being read. One without an original size was not trimmed as far as the
    // text tells, so its packed size is used. It has to run before region moves on, or the flag
    // would carry over to the next one.
    auto finishRegion = [&] {
        if (region && !origSet) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        region = nullptr;
        origSet = false;
    };
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            trim(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
        // After a last line without a line feed, pos goes one past the size, which ends the loop.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        if (line.empty()) {
            finishRegion();
            page = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            finishRegion();
            // The first name after a blank line or at the start is a page; later names are its
            // regions.
            if (!page) {
                _pages.push_back(std::make_unique<AtlasPage>(std::string(line)));
                page = _pages.back().get();
                page->texturePath = dir.empty() ? page->name : dir + "/" + page->name;
            } else {
                _regions.push_back(std::make_unique<AtlasRegion>());
                region = _regions.back().get();
                // Stays valid while more pages are added, since each page is allocated on its own.
                region->page = page;
                region->name = std::string(line);
            }
            continue;
        }
        if (!page) continue;  // a field before any page name
        std::string_view key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
        if (region)
            readRegionField(*region, key, value, origSet);
        else
            readPageField(*page, key, value);
    }
    // The last region may have no blank line after it and still needs closing.
    finishRegion();

    if (_pages.empty()) {
        _error = "Atlas holds no page";
        return;
    }
    // Loading comes before the coordinates are worked out, so a page size set by the loader would
    // count below.
    if (createTexture && _textureLoader)
        for (auto& p : _pages) _textureLoader->load(*p, p->texturePath);

    for (auto& r : _regions) {
        const float w = float(r->page->width), h = float(r->page->height);
        // A page without a size would mean dividing by zero; its regions keep their coordinates
        // unset.
        if (w <= 0 || h <= 0) continue;
        // A rotated region lies on its side in the page: 30 by 10 takes up 10 by 30, so at 0,0 on
        // a page of 100 by 100 u2 is 0.1 and v2 is 0.3.
        const int pw = r->rotate ? r->height : r->width, ph = r->rotate ? r->width : r->height;
        r->u = float(r->x) / w;
        r->v = float(r->y) / h;
        r->u2 = float(r->x + pw) / w;
        r->v2 = float(r->y + ph) / h;
    }
}

// Searches in file order, so the first of several regions with the same name wins; null when there
// is none.
AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (auto& r : _regions)
        if (r->name == name) return r.get();
    return nullptr;
}

}  // namespace spine
