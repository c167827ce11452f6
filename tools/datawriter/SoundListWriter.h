#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// Builds "Scene/music.bin": the sound list, file names below "sounds/".
class SoundListWriter {
public:
    // A big-endian 16-bit count, then each name as a string. At most
    // BigEndianWriter::kMaxCount16 names (and bytes per name) are written.
    static std::vector<uint8_t> build(const std::vector<std::string>& names);
};

}  // namespace datawriter
