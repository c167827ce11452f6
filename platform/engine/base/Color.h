/*
 * Holds colours in three value types and converts between them and packed integers. The byte types
 * pack and unpack by shifting, and the float type reaches the packed form through Color4B, so it
 * passes through 8-bit channels there. Conversions from one colour type alone are explicit, while
 * adding an alpha to a Color3B takes a second argument.
 */
#pragma once
// Colours: 8-bit RGB, 8-bit RGBA and float RGBA. The ARGB helpers read and
// write packed 0xAARRGGBB values.

#include <cstdint>

namespace engine {

struct Color4B;
struct Color4F;

struct Color3B {
    uint8_t r = 0, g = 0, b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t rr, uint8_t gg, uint8_t bb) : r(rr), g(gg), b(bb) {}
    explicit Color3B(const Color4B& c);
    explicit Color3B(const Color4F& c);

    // 0x00RRGGBB (the alpha byte is ignored on read, 0 on write).
    static Color3B fromRGB(uint32_t rgb) {
        // The uint8_t casts keep only the low byte of each shift, which is what discards the top
        // byte.
        return Color3B(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    }
    uint32_t toRGB() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE, YELLOW, BLUE, GREEN, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

struct Color4B {
    // Alpha defaults to 0, so a default-constructed colour is fully transparent black.
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t rr, uint8_t gg, uint8_t bb, uint8_t aa) : r(rr), g(gg), b(bb), a(aa) {}
    Color4B(const Color3B& c, uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    explicit Color4B(const Color4F& c);

    static Color4B fromARGB(uint32_t argb) {
        // 0x80FF4020 gives r 255, g 64, b 32 and a 128.
        return Color4B(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
    }
    uint32_t toARGB() const {
        // Widened before shifting, because a uint8_t promotes to signed int and an alpha of 128 or
        // more would not fit there after a shift by 24.
        return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    }

    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, YELLOW, BLUE, GREEN, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

struct Color4F {
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;

    constexpr Color4F() = default;
    constexpr Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
    // Only the colour bytes are divided by 255, so 51 becomes 0.2; aa is stored as given and must
    // already be on the float scale.
    Color4F(const Color3B& c, float aa) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(aa) {}
    explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}

    static Color4F fromARGB(uint32_t argb) { return Color4F(Color4B::fromARGB(argb)); }
    uint32_t toARGB() const { return Color4B(*this).toARGB(); }

    // Exact float comparison: colours that differ only by rounding are unequal.
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }

    // Declared only, since the type is still incomplete inside its own body.
    static const Color4F WHITE, YELLOW, BLUE, GREEN, RED, MAGENTA, BLACK, ORANGE, GRAY;
};

}  // namespace engine
