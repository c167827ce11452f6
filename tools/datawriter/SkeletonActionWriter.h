#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// Builds a skeleton action file "ANIMATION/<skeleton>.sp": the sound time
// lines (names with entries of a name and a value; the game reads and skips
// them), then the action table: per action its name and two boxes given by
// their corners.
class SkeletonActionWriter {
public:
    struct Box {
        int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    struct SoundEntry {
        std::string name;
        int16_t value = 0;
    };
    struct SoundTimeLine {
        std::string name;
        std::vector<SoundEntry> entries;
    };
    struct Action {
        std::string name;
        Box attack;
        Box collision;
    };

    std::vector<SoundTimeLine> soundTimeLines;
    std::vector<Action> actions;

    // Big-endian throughout; counts are 16-bit, at most
    // BigEndianWriter::kMaxCount16 entries of a list are written.
    std::vector<uint8_t> build() const;
};

}  // namespace datawriter
