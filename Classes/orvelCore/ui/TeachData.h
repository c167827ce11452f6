#pragma once

#include <vector>

namespace kx {

// One tutorial step: its step type and, per parameter position, the index
// of its value in the pool of that position's kind (0 where nothing was read).
class TeachData {
public:
    int sourceType = -1;
    std::vector<int> indices;
};

}  // namespace kx
