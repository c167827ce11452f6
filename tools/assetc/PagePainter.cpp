/*
 * Paints tiles into an RGBA buffer in memory and encodes such buffers as PNG through the engine's
 * image class. Solid tiles go through put(), which overwrites the pixel, while soft tiles write
 * the buffer directly and keep whichever alpha is higher, so the order of painting matters. Both
 * cut off what lies outside the page. The header's take() moves the buffer out, so nothing may be
 * painted after it.
 */
#include "assetc/PagePainter.h"

#include <algorithm>
#include <cmath>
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

constexpr float kPi = 3.14159265f;
constexpr int kSamples = 4;  // per axis, for smooth edges

// How much of a soft shape covers a point given in half sides from the
// tile's centre (x right, y down).
float softCover(PagePainter::Soft shape, int points, float x, float y) {
    // r is 1 where the shape's ellipse touches the tile's sides and about 1.41 in the corners,
    // which is why the formulas are cut off at zero.
    const float r = std::sqrt(x * x + y * y);
    switch (shape) {
        case PagePainter::Soft::Glow: {
            // Squaring softens the fall: halfway out, at r = 0.5, the cover is 0.25.
            const float f = std::max(0.f, 1.f - r);
            return f * f;
        }
        case PagePainter::Soft::Streak: {
            // Dividing y by 0.3 makes the cover reach zero at y = 0.3 straight above the centre,
            // but only at x = 1 sideways.
            const float f = std::max(0.f, 1.f - std::sqrt(x * x + y * y / (0.3f * 0.3f)));
            return std::sqrt(f) * f;
        }
        case PagePainter::Soft::Ring: {
            // A bell curve around radius 0.72: full there, about 0.37 at 0.86, and about 0.02 at
            // radius 1, so the cut at the rim hardly shows.
            const float d = (r - 0.72f) / 0.14f;
            return r <= 1.f ? std::exp(-d * d) : 0.f;
        }
        case PagePainter::Soft::Star: {
            // Tips at radius 1, the notches between them at 0.42.
            const float sector = 2 * kPi / static_cast<float>(points);
            // The angle runs clockwise from straight up. Adding a full turn keeps fmod's input
            // positive, and half a sector puts each tip in mid-sector. With 5 points (72 degrees
            // each), straight up gives 396, then 36 after fmod, so local is 0 and edge is 1; at 36
            // degrees local is 1 and edge is 0.42.
            const float a = std::atan2(x, -y) + 2 * kPi + sector / 2;
            const float local = std::fabs(std::fmod(a, sector) - sector / 2) / (sector / 2);
            const float edge = 0.42f + 0.58f * (1.f - local);
            const float body = r <= edge * 0.95f ? 1.f : 0.f;
            // The halo adds up to 0.35 at the centre and shows only outside the body, where the
            // sum is not already capped at 1.
            return std::min(1.f, body + std::max(0.f, 1.f - r) * 0.35f);
        }
    }
    return 0.f;
}

}  // namespace

// A negative side becomes 0, which leaves an empty buffer that put() never touches. Background 0
// needs no painting because resize() already zeroes the pixels.
PagePainter::PagePainter(int width, int height, uint32_t background)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0) {
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
    if (background != 0)
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) put(x, y, background, 10);
}

// Replaces the pixel without blending. The colour is scaled by tenths (200 at 7 gives 140) but
// alpha is stored unscaled, so a rim is darker, not more transparent.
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
        // The ellipse equation is multiplied out to stay in whole numbers. In a 4 by 4 tile, pixel
        // (0,0) has dx = dy = -3 and 288 > 256, so it is outside; pixel (1,0) gives 160 and is
        // inside. Sides of 4096 already reach 2^48, hence the 64-bit type.
        const long long dx = 2LL * px + 1 - rx, dy = 2LL * py + 1 - ry;
        return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
    };
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            bool edge = px == 0 || py == 0 || px == width - 1 || py == height - 1;
            if (shape == Shape::Disc) {
                if (!inDisc(px, py)) continue;
                // A disc's rim follows its curve: a pixel belongs to it when one of its four
                // neighbours is outside the disc.
                edge = !inDisc(px - 1, py) || !inDisc(px + 1, py) || !inDisc(px, py - 1) || !inDisc(px, py + 1);
            }
            put(x + px, y + py, rgba, rim && edge ? 7 : 10);
        }
    }
}

void PagePainter::softTile(int x, int y, int width, int height, uint32_t rgba, Soft shape, int points,
                           float turnDegrees) {
    if (width <= 0 || height <= 0) return;
    // Only the star uses points; the lower bound also keeps its sector division away from zero.
    points = std::clamp(points, 3, 16);
    const float turn = turnDegrees * kPi / 180.f;
    const float ct = std::cos(turn), st = std::sin(turn);
    const float alpha = static_cast<float>(rgba & 0xFF) / 255.f;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            float sum = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid inside the pixel, mapped to
                    // -1..1. For width 8, the first one is at 0.125 / 8 * 2 - 1 = -0.96875.
                    const float ux = (px + (sx + 0.5f) / kSamples) / static_cast<float>(width) * 2 - 1;
                    const float uy = (py + (sy + 0.5f) / kSamples) / static_cast<float>(height) * 2 - 1;
                    // Turned back, so the shape turns clockwise.
                    sum += softCover(shape, points, ux * ct + uy * st, uy * ct - ux * st);
                }
            }
            const int a = static_cast<int>(std::lround(std::clamp(sum / (kSamples * kSamples), 0.f, 1.f) * alpha * 255.f));
            const int tx = x + px, ty = y + py;
            if (tx < 0 || ty < 0 || tx >= _width || ty >= _height) continue;
            uint8_t* p = &_pixels[(static_cast<size_t>(ty) * static_cast<size_t>(_width) + static_cast<size_t>(tx)) * 4];
            // The stronger alpha wins instead of adding up, so overlapping shapes do not build up
            // brightness and uncovered pixels stay as they were. On a fully opaque page nothing is
            // painted.
            if (a <= p[3]) continue;
            p[0] = static_cast<uint8_t>(rgba >> 24);
            p[1] = static_cast<uint8_t>(rgba >> 16);
            p[2] = static_cast<uint8_t>(rgba >> 8);
            p[3] = static_cast<uint8_t>(a);
        }
    }
}

bool PagePainter::encodePng(const std::vector<uint8_t>& pixels, int width, int height, const std::string& scratchDir,
                            std::string& png) {
    auto* image = new engine::Image();
    // The name is fixed, so two calls sharing a scratch folder must not overlap.
    const fs::path tmp = fs::path(scratchDir) / ".assetc-page.png";
    const bool built = image->initWithRawData(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size()), width,
                                              height, 8) &&
                       image->saveToFile(tmp.string(), false) && readWholeFile(tmp, png);
    // Release and removal run whether or not a step above failed, and a failed removal does not
    // change the result.
    image->release();
    std::error_code ec;
    fs::remove(tmp, ec);
    return built;
}

}  // namespace assetc
