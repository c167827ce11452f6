#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetc {

// Lays the frames of a sprite sheet out on one page and builds both files of
// the sheet: the plist (format 2) and the PNG page, each frame a solid tile
// of its colour with a darker one-pixel rim.
class SheetBuilder {
public:
    struct Frame {
        std::string name;
        int width = 0;
        int height = 0;
        uint32_t rgba = 0xffffffffu;  // 0xRRGGBBAA
        // Filled by layout().
        int x = 0;
        int y = 0;
    };

    // Gap left between frames and around the page's rim.
    static constexpr int kPadding = 1;
    // Largest page side built.
    static constexpr int kMaxPageSide = 4096;

    SheetBuilder(int pageWidth, std::string textureFileName);

    void addFrame(const std::string& name, int width, int height, uint32_t rgba);

    // Places the frames row by row in the order added; the page height is
    // the next power of two that holds them. False (with error() saying why)
    // for a frame of no size, one wider than the page, a name given twice or
    // a page above kMaxPageSide.
    bool layout();

    const std::vector<Frame>& frames() const { return _frames; }
    int pageWidth() const { return _pageWidth; }
    int pageHeight() const { return _pageHeight; }
    const std::string& error() const { return _error; }

    // The plist text naming the texture file given at construction.
    std::string plist() const;
    // The page's pixels, RGBA rows top first.
    std::vector<uint8_t> pixels() const;

private:
    int _pageWidth;
    int _pageHeight = 0;
    std::string _texture;
    std::vector<Frame> _frames;
    std::string _error;
};

}  // namespace assetc
