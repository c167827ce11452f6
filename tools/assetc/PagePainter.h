#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetc {

// The drawing shared by the kinds that make pictures (sprite sheets, plain
// PNG pages): an RGBA page on which tiles are painted, each a solid shape of
// its colour, by default with a darker one-pixel rim, and the page encoded as
// a PNG file.
class PagePainter {
public:
    enum class Shape { Rect, Disc };

    // A page of the given size filled with `background` (0xRRGGBBAA).
    PagePainter(int width, int height, uint32_t background = 0);

    // Paints a tile of the rectangle (x, y, width, height), y counted from
    // the top row: a rectangle, or the disc (ellipse) inscribed in it, rim
    // pixels at seven tenths of the colour. Parts outside the page are cut.
    void tile(int x, int y, int width, int height, uint32_t rgba, Shape shape = Shape::Rect, bool rim = true);

    // Soft shapes for particle textures, smoothed at their edges: a glow (a
    // round dot fading out), a streak (the same, three tenths as high as
    // wide), a ring, and a star of `points` tips with a faint halo; turned
    // clockwise by `turnDegrees` around the tile's centre and painted over
    // what is there where they cover more.
    enum class Soft { Glow, Streak, Ring, Star };
    void softTile(int x, int y, int width, int height, uint32_t rgba, Soft shape, int points = 5,
                  float turnDegrees = 0);

    int width() const { return _width; }
    int height() const { return _height; }
    // RGBA rows, top first.
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    std::vector<uint8_t> take() { return std::move(_pixels); }

    // Encodes RGBA rows (top first) as a PNG file's bytes, through a scratch
    // file in `scratchDir` that is removed again. False when it cannot.
    static bool encodePng(const std::vector<uint8_t>& pixels, int width, int height, const std::string& scratchDir,
                          std::string& png);

private:
    void put(int x, int y, uint32_t rgba, int tenths);

    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
};

}  // namespace assetc
