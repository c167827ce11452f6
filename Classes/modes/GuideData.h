#pragma once

#include <utility>
#include <vector>

#include "modes/GuideStep.h"

namespace orvel {

// One prepared tutorial board, as the designer tables give it.
struct GuideData {
    int value = 0;
    std::vector<std::pair<int, int>> presetCells;  // filled before the first step
    std::vector<int> pieceTypes;                   // shapes for tray slots 0, 1, 2, ...
    std::vector<GuideStep> steps;
};

}  // namespace orvel
