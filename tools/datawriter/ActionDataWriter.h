#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datawriter {

// Builds "gameaction.bin": the action type table (per type its name and the
// value kinds of its parameters), then per game-action id an optional initial
// node state and an optional action tree.
class ActionDataWriter {
public:
    // Value kinds of a parameter position, as the file numbers them.
    enum Kind : int16_t { Int32 = 1, Int16 = 2, Fixed = 3, Vec2 = 4, Vec2Fixed = 5, Vec3 = 6, String = 7 };

    struct Type {
        std::string name;
        std::vector<int16_t> kinds;
    };

    // One parameter value, written as the kind at its position says: numbers
    // as int32, int16 or hundredths; points from x, y (and z); texts.
    struct Param {
        double x = 0, y = 0, z = 0;
        std::string text;

        static Param number(double v) { return {v, 0, 0, {}}; }
        static Param point(double x, double y) { return {x, y, 0, {}}; }
        static Param vec3(double x, double y, double z) { return {x, y, z, {}}; }
        static Param string(std::string s) { return {0, 0, 0, std::move(s)}; }
    };

    struct Node {
        int16_t type = -1;
        std::vector<Param> params;
        std::vector<Node> children;
        // The declared parameter count; params.size() when left out. Values
        // are written only for the positions that have both a param and a
        // kind in the type table.
        std::optional<int16_t> paramCount;
    };

    struct InitialState {
        int32_t offsetX = 0, offsetY = 0;
        double scaleX = 1, scaleY = 1;
        int16_t rotationX = 0, rotationY = 0, rotationZ = 0;
        uint8_t r = 255, g = 255, b = 255, a = 255;
    };

    struct Entry {
        std::optional<InitialState> initial;
        std::optional<Node> action;
    };

    std::vector<Type> types;
    std::vector<Entry> entries;

    std::vector<uint8_t> build() const;
};

}  // namespace datawriter
