#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// Builds "Scene/flyer.bin": entries of triples (not kept by the game), then
// groups of named units of 17 values.
class FlyerWriter {
public:
    struct Unit {
        std::string name;
        std::array<int16_t, 17> values{};
    };
    using Triple = std::array<int16_t, 3>;

    // At most BigEndianWriter::kMaxCount16 of each list are written.
    static std::vector<uint8_t> build(const std::vector<std::vector<Triple>>& entries,
                                      const std::vector<std::vector<Unit>>& groups);
};

}  // namespace datawriter
