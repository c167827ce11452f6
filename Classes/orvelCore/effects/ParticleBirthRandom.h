#pragma once

#include <cstdint>
#include <cstring>

// The small generator that an emitter's births draw from: a 16-bit state
// seeded once per emission step. A draw steps s = (s x 33797 + 1) mod 65536
// and gives the float whose bits are ((s AND 0x7FFF) << 8) OR 0x40000000,
// minus 3: a value in [-1, 1). "value +- variance" is value + variance x draw.
struct ParticleBirthRandom {
    uint16_t state = 0;

    explicit ParticleBirthRandom(uint16_t seed) : state(seed) {}

    float next() {
        state = static_cast<uint16_t>(state * 33797u + 1u);
        const uint32_t bits = (static_cast<uint32_t>(state & 0x7FFFu) << 8) | 0x40000000u;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f - 3.0f;
    }
    // value +- variance.
    float vary(float value, float variance) { return value + variance * next(); }
};
