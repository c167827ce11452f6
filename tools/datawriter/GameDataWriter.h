#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace datawriter {

// Builds "gamedata.bin": the designer's tables by type number.
class GameDataWriter {
public:
    // A cell's value; the column's kind decides how it is written (kind 0
    // text, 1 int32, 2 and 3 a pair of int16, 4 to 6 one int16, others
    // nothing). A value of the wrong form is written as 0 or "".
    using Value = std::variant<int, std::string, std::pair<int, int>>;

    struct Link {
        int16_t type = 0;
        int16_t index = 0;
        int16_t value1 = 0;
        int16_t value2 = 0;
    };

    struct Row {
        std::vector<Link> links;
        std::vector<Value> values;  // one per column
        int cellCount = -1;         // the declared cell count; -1: the column count
    };

    struct Table {
        std::string name;
        std::vector<int> kinds;
        std::vector<Row> rows;
    };

    // Appends a table; its position is its type number.
    GameDataWriter& add(Table table);
    std::vector<uint8_t> build() const;

private:
    std::vector<Table> _tables;
};

}  // namespace datawriter
