#pragma once
// The engine's random source: one Mersenne-Twister engine (32-bit mt19937) shared by every
// caller on the engine thread. It starts from the engine's standard seed (5489) and is
// restarted with seed(), so a test can state the values it will see.
//
// Values come from the raw 32-bit draws by the mappings written below, not through the
// standard library's distributions, so one seed gives the same values everywhere:
//   rand_0_1()          (draw >> 8) / 2^24                     in [0, 1), one draw
//   random_real(a, b)   a + (b - a) * rand_0_1()               in [a, b) for a < b, one draw;
//                       computed in double; a result that rounds up to b gives the value just
//                       below b; a == b gives a; b < a gives values in (b, a]
//   random_int(a, b)    a + floor(draw * (b - a + 1) / 2^32)   in [a, b], both included, one
//                       draw; b < a gives a

#include <cmath>
#include <cstdint>
#include <random>
#include <type_traits>

namespace engine {

class RandomHelper {
public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    // Restarts the shared engine.
    static void seed(uint32_t value) { getEngine().seed(value); }
    // The next raw draw.
    static uint32_t draw() { return getEngine()(); }

    static float rand_0_1() { return static_cast<float>(draw() >> 8) * (1.0f / 16777216.0f); }

    template <class T>
    static T random_real(T min, T max) {
        static_assert(std::is_floating_point_v<T>, "random_real takes floating-point bounds");
        const double u = static_cast<double>(draw() >> 8) / 16777216.0;
        const T value = static_cast<T>(static_cast<double>(min) + (static_cast<double>(max) - min) * u);
        if (min < max && !(value < max)) return std::nextafter(max, min);
        return value;
    }

    template <class T>
    static T random_int(T min, T max) {
        static_assert(std::is_integral_v<T> && sizeof(T) <= 4, "random_int takes integers of 32 bits or less");
        const uint32_t raw = draw();
        if (max < min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min)) + 1u;
        return static_cast<T>(static_cast<int64_t>(min) + static_cast<int64_t>((raw * span) >> 32));
    }

    static std::mt19937& getEngine() {
        static std::mt19937 engine(kDefaultSeed);
        return engine;
    }
};

}  // namespace engine
