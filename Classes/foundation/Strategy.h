#pragma once

#include <vector>

#include "foundation/BlockModule.h"

namespace orvel {

// A score range and a range of a board value (the generator passes its count
// of empty cells), with the piece modules that apply inside them.
struct Strategy {
    int lowScore = 0;
    int highScore = 0;
    int lowValue = 0;
    int highValue = 0;
    std::vector<BlockModule> modules;
};

}  // namespace orvel
