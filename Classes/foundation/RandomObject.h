#pragma once

#include <cstdint>
#include <memory>

// A random generator of its own, apart from the C library's: the classic
// linear congruential step (state x 214013 + 2531011 modulo 2^32, the value
// bits 16 to 30 of the state), so one seed always gives the same values.
class RandomObject {
public:
    RandomObject() = default;
    virtual ~RandomObject() = default;

    static std::shared_ptr<RandomObject> create();

    void randSeed(int seed) { _state = static_cast<uint32_t>(seed); }
    // 0 to 32767.
    int rand();
    // The next value mapped into [min(a, b), max(a, b)].
    int rand(int a, int b);

private:
    uint32_t _state = 0;
};
