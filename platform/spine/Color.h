/*
 * Carries an RGBA colour, opaque white by default. Values are stored as given, without clamping.
 */
#pragma once

namespace spine {

// A colour with float channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    Color() = default;
    Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    void set(float r_, float g_, float b_, float a_) {
        r = r_;
        g = g_;
        b = b_;
        a = a_;
    }
    // Compares exactly, so channels that differ only by rounding count as different.
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace spine
