#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

// Builds a clip-animation file "ANIMATION/<name>.actor" from a description of
// its content. Frames hold their placed modules and actions their sequences;
// the writer lays them out as the file keeps them (flat lists with a start
// per frame and per action) and writes the closing entry of every start list
// itself. Damaged files for tests: a frame's or action's start and count may
// be given instead of computed, and a negative count written in place of a
// list.
class ActorWriter {
public:
    struct Image {
        std::string name;
        std::vector<std::string> alternatives;  // names without ".png"
        // Written in place of the alternatives' count when set.
        std::optional<int8_t> alternativeCount;
    };
    struct Module {
        uint8_t image = 0;
        int16_t x = 0, y = 0, width = 0, height = 0;
    };
    struct PlacedModule {
        int8_t transform = 0;
        uint16_t module = 0;
        int16_t x = 0, y = 0;  // y downwards, as the editor keeps it
        int16_t value1 = 0, value2 = 0;
        int16_t colorTransform = -1;
        int16_t value3 = 0;
    };
    struct Frame {
        uint8_t collisionBox = 0;
        uint8_t attackBox = 0;
        std::vector<PlacedModule> modules;
        std::optional<uint16_t> start;       // the index of its first placed module
        std::optional<uint8_t> moduleCount;  // else the number of its modules
    };
    struct Zone {
        int16_t type = 0, x = 0, y = 0, width = 0, height = 0;
    };
    struct Sequence {
        int16_t base[4] = {0, 0, 0, 0};
        uint8_t duration = 1;
        int16_t frame = 0;
        int16_t sound = -1;
        int16_t value1 = 0, value2 = 0;
        std::vector<std::pair<int16_t, int16_t>> custom;  // (type, value)
        std::vector<Zone> zones;
    };
    struct Action {
        int8_t value = 0;
        std::vector<Sequence> sequences;
        std::optional<int16_t> start;          // the index of its first sequence
        std::optional<uint8_t> sequenceCount;  // else the number of its sequences
    };
    struct Box {
        int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    struct ColorTransform {
        int16_t angle = 0;
        double scaleX = 1, scaleY = 1;  // kept in hundredths
        uint32_t argb = 0xffffffffu;
    };

    int8_t kind = 0;
    std::vector<Image> images;
    std::vector<Module> modules;
    // Two lists the game reads and skips: bytes (each with a 16-bit value,
    // the list closed by one more) and 32-bit values.
    std::vector<std::pair<int8_t, int16_t>> unusedPairs;
    std::vector<int32_t> unusedValues;
    std::vector<Frame> frames;
    std::vector<Action> actions;
    std::vector<Box> collisionBoxes;
    std::vector<Box> attackBoxes;
    std::vector<std::vector<uint8_t>> polygons;  // 5 bytes each
    std::vector<ColorTransform> colorTransforms;

    // A negative value set here is written in place of that count, and the
    // list (with its closing entry) is left out.
    struct NegativeCounts {
        std::optional<int16_t> unusedPairs, unusedValues, actions, sequences, collisionBoxes, attackBoxes,
            polygons, colorTransforms;
    } negative;

    std::vector<uint8_t> build() const;
};

}  // namespace datawriter
