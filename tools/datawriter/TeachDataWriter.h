#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace datawriter {

// Builds "teachData.bin": the tutorial step types and the steps of each
// tutorial.
class TeachDataWriter {
public:
    struct Rect {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    // Written as two int32 hundredths.
    struct Point {
        double x = 0;
        double y = 0;
    };

    // A parameter value; the kind of its position in the step's type decides
    // how it is written: 1 int (int32), 2 text, 3 Rect, 4 a number (int32
    // hundredths), 5 a pair (two int16), 6 and 8 int (int16), 7 Point;
    // other kinds nothing. A value of the wrong form is written as 0 or "".
    using Value = std::variant<int, double, std::string, Rect, Point, std::pair<int, int>>;

    struct StepType {
        std::string name;
        std::vector<int> kinds;
    };

    struct Step {
        int sourceType = 0;
        // Values by position; missing ones are written as 0 or "".
        std::vector<Value> values;
        // The declared number of positions; -1: the number of values.
        int positionCount = -1;
    };

    std::vector<StepType> types;
    std::vector<std::vector<Step>> teaches;

    // A step whose type is not in the table is written with no values.
    std::vector<uint8_t> build() const;
};

}  // namespace datawriter
