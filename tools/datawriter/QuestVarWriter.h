#pragma once

#include <cstdint>
#include <vector>

namespace datawriter {

// Builds "Scene/questvar.bin": the declared system variables.
class QuestVarWriter {
public:
    struct Entry {
        int8_t index = 0;
        int8_t scope = 0;
    };

    // One entry per variable: the count written is the number of entries.
    static std::vector<uint8_t> build(const std::vector<Entry>& entries);
};

}  // namespace datawriter
