/*
 * Packs named frames onto one page in rows and describes the result twice, as plist text and as
 * pixels. The calls have an order: addFrame() for each frame, then layout(), and only after it
 * returns true plist() and pixels(). Those two read the positions and page height that layout()
 * stores, which is what keeps the picture and its description in step.
 */
#include "assetc/SheetBuilder.h"

#include <algorithm>
#include <set>

#include "assetc/PagePainter.h"

namespace assetc {

namespace {

// A single pass over the input, so the "&" of an entity just written is not escaped again. Other
// bytes, including those of UTF-8 sequences, pass through.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) +
           "}}";
}

std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

}  // namespace

SheetBuilder::SheetBuilder(int pageWidth, std::string textureFileName)
    : _pageWidth(pageWidth), _texture(std::move(textureFileName)) {}

// Accepts anything; sizes and names are checked in layout().
void SheetBuilder::addFrame(const std::string& name, int width, int height, uint32_t rgba) {
    Frame f;
    f.name = name;
    f.width = width;
    f.height = height;
    f.rgba = rgba;
    _frames.push_back(std::move(f));
}

bool SheetBuilder::layout() {
    _error.clear();
    // Width 3 is the least that leaves one pixel between the two paddings.
    if (_pageWidth <= 2 * kPadding || _pageWidth > kMaxPageSide) {
        _error = "page width " + std::to_string(_pageWidth) + " outside 3 to " + std::to_string(kMaxPageSide);
        return false;
    }
    std::set<std::string> names;
    // x is the next free column, y the top of the current row and shelf the height of its tallest
    // frame so far.
    int x = kPadding, y = kPadding, shelf = 0;
    for (Frame& f : _frames) {
        if (f.name.empty()) {
            _error = "a frame without a name";
            return false;
        }
        // Names are the keys of the plist's frames dictionary, so each may occur once.
        if (!names.insert(f.name).second) {
            _error = "frame " + f.name + " given twice";
            return false;
        }
        // A frame that passes fits on an empty row, so the wrap below never has to be repeated.
        if (f.width <= 0 || f.height <= 0 || f.width > _pageWidth - 2 * kPadding || f.height > kMaxPageSide) {
            _error = "frame " + f.name + " does not fit a page " + std::to_string(_pageWidth) + " wide";
            return false;
        }
        // On a page 64 wide, frames of 30x20, 30x10 and 40x8 go to (1,1), (32,1) and, as 63 + 40 +
        // 1 exceeds 64, to (1,22) below the taller of the first two. That uses 22 + 8 + 1 = 31
        // rows, so the page is 32 high.
        if (x + f.width + kPadding > _pageWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.width + kPadding;
        shelf = std::max(shelf, f.height);
    }
    const int used = y + shelf + kPadding;
    // Without frames, used is 2 and the page becomes 2 high.
    _pageHeight = 1;
    while (_pageHeight < used) _pageHeight *= 2;
    if (_pageHeight > kMaxPageSide) {
        _error = "the frames need a page " + std::to_string(used) + " high";
        _pageHeight = 0;
        return false;
    }
    return true;
}

std::string SheetBuilder::plist() const {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const Frame& f : _frames) {
        s += "    <key>" + escapeXml(f.name) + "</key>\n    <dict>\n";
        s += "      <key>frame</key><string>" + rectText(f.x, f.y, f.width, f.height) + "</string>\n";
        // Frames are neither trimmed nor turned, so the offset is zero and the source rectangle
        // and size repeat the frame's own.
        s += "      <key>offset</key><string>{0,0}</string>\n";
        s += "      <key>rotated</key><false/>\n";
        s += "      <key>sourceColorRect</key><string>" + rectText(0, 0, f.width, f.height) + "</string>\n";
        s += "      <key>sourceSize</key><string>" + sizeText(f.width, f.height) + "</string>\n";
        s += "    </dict>\n";
    }
    s += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
    s += "    <key>format</key><integer>2</integer>\n";
    s += "    <key>realTextureFileName</key><string>" + escapeXml(_texture) + "</string>\n";
    s += "    <key>size</key><string>" + sizeText(_pageWidth, _pageHeight) + "</string>\n";
    s += "    <key>textureFileName</key><string>" + escapeXml(_texture) + "</string>\n";
    s += "  </dict>\n</dict>\n</plist>\n";
    return s;
}

std::vector<uint8_t> SheetBuilder::pixels() const {
    // The page starts fully transparent, so the padding between the tiles stays so.
    PagePainter page(_pageWidth, _pageHeight);
    for (const Frame& f : _frames) page.tile(f.x, f.y, f.width, f.height, f.rgba);
    return page.take();
}

}  // namespace assetc
