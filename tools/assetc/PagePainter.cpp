#include "assetc/PagePainter.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace assetc {

namespace {

bool readWholeFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

}  // namespace

PagePainter::PagePainter(int width, int height, uint32_t background)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0) {
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
    if (background != 0)
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) put(x, y, background, 10);
}

void PagePainter::put(int x, int y, uint32_t rgba, int tenths) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = static_cast<uint8_t>(static_cast<uint8_t>(rgba >> 24) * tenths / 10);
    p[1] = static_cast<uint8_t>(static_cast<uint8_t>(rgba >> 16) * tenths / 10);
    p[2] = static_cast<uint8_t>(static_cast<uint8_t>(rgba >> 8) * tenths / 10);
    p[3] = static_cast<uint8_t>(rgba);
}

void PagePainter::tile(int x, int y, int width, int height, uint32_t rgba, Shape shape, bool rim) {
    if (width <= 0 || height <= 0) return;
    // Inside test of the disc, in doubled coordinates so pixel centres are whole.
    const long long rx = width, ry = height;
    auto inDisc = [&](int px, int py) {
        const long long dx = 2LL * px + 1 - rx, dy = 2LL * py + 1 - ry;
        return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
    };
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            bool edge = px == 0 || py == 0 || px == width - 1 || py == height - 1;
            if (shape == Shape::Disc) {
                if (!inDisc(px, py)) continue;
                edge = !inDisc(px - 1, py) || !inDisc(px + 1, py) || !inDisc(px, py - 1) || !inDisc(px, py + 1);
            }
            put(x + px, y + py, rgba, rim && edge ? 7 : 10);
        }
    }
}

bool PagePainter::encodePng(const std::vector<uint8_t>& pixels, int width, int height, const std::string& scratchDir,
                            std::string& png) {
    auto* image = new engine::Image();
    const fs::path tmp = fs::path(scratchDir) / ".assetc-page.png";
    const bool built = image->initWithRawData(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size()), width,
                                              height, 8) &&
                       image->saveToFile(tmp.string(), false) && readWholeFile(tmp, png);
    image->release();
    std::error_code ec;
    fs::remove(tmp, ec);
    return built;
}

}  // namespace assetc
