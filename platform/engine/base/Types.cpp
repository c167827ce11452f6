// Constants of the value types.
#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ONE(1, 1);
const Vec2 Vec2::UNIT_X(1, 0);
const Vec2 Vec2::UNIT_Y(0, 1);
// Anchors are fractions of a size with y growing upwards, so top is 1 and bottom is 0.
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0, 1);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1, 0);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1, 1);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0);

const Vec3 Vec3::ZERO(0, 0, 0);
const Vec3 Vec3::ONE(1, 1, 1);
const Vec3 Vec3::UNIT_X(1, 0, 0);
const Vec3 Vec3::UNIT_Y(0, 1, 0);
const Vec3 Vec3::UNIT_Z(0, 0, 1);

const Size Size::ZERO(0, 0);
const Rect Rect::ZERO(0, 0, 0, 0);

// Clamping the centre to the edges gives the nearest point of the rectangle; a centre inside
// clamps to itself, at distance 0. For a 10 by 10 rectangle at the origin, centre (13, 14) and
// radius 5, 9 + 16 <= 25 holds, so touching counts. std::clamp requires min <= max, so width and
// height must not be negative.
bool Rect::intersectsCircle(const Vec2& center, float radius) const {
    float cx = std::clamp(center.x, getMinX(), getMaxX());
    float cy = std::clamp(center.y, getMinY(), getMaxY());
    float dx = center.x - cx, dy = center.y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// Taking min and max over both edges copes with negative sizes, and the result has none. (10, 0,
// -4, 2) joined with (0, 0, 1, 1) gives (0, 0, 10, 2). An empty rectangle still counts through its
// origin, so joining with ZERO pulls in the point (0, 0).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(std::min(getMinX(), getMaxX()), std::min(r.getMinX(), r.getMaxX()));
    float maxX = std::max(std::max(getMinX(), getMaxX()), std::max(r.getMinX(), r.getMaxX()));
    float minY = std::min(std::min(getMinY(), getMaxY()), std::min(r.getMinY(), r.getMaxY()));
    float maxY = std::max(std::max(getMinY(), getMaxY()), std::max(r.getMinY(), r.getMaxY()));
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

static uint8_t toByte(float f) {
    // Written as a negated test so that NaN gives 0 too and never reaches lround.
    if (!(f > 0.f)) return 0;
    if (f >= 1.f) return 255;
    // Rounds to nearest: 0.5 is 127.5 and becomes 128.
    return uint8_t(std::lround(f * 255.f));
}

// Alpha is dropped, not multiplied in.
Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}
Color3B::Color3B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)) {}
Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
const Color3B Color3B::GRAY(166, 166, 166);

const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::YELLOW(255, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::MAGENTA(255, 0, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::ORANGE(255, 127, 0, 255);
const Color4B Color4B::GRAY(166, 166, 166, 255);

const Color4F Color4F::WHITE(1, 1, 1, 1);
const Color4F Color4F::YELLOW(1, 1, 0, 1);
const Color4F Color4F::BLUE(0, 0, 1, 1);
const Color4F Color4F::GREEN(0, 1, 0, 1);
const Color4F Color4F::RED(1, 0, 0, 1);
const Color4F Color4F::MAGENTA(1, 0, 1, 1);
const Color4F Color4F::BLACK(0, 0, 0, 1);
// Converts to a green of 128, one above the 127 of the byte constants.
const Color4F Color4F::ORANGE(1, 0.5f, 0, 1);
// 0.65 * 255 is 165.75, which rounds to the 166 of the byte constants.
const Color4F Color4F::GRAY(0.65f, 0.65f, 0.65f, 1);

}  // namespace engine
