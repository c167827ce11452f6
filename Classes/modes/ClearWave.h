#pragma once

#include <functional>

#include "board/MapCheck.h"

// The order in which the cells of a clear die in the tutorials: along every
// full row from the dropped piece's cell that completed it outward (a cell k
// cells away after k steps, the left or upper one first at each distance),
// then every full column the same way, then every full 3 x 3 box in its
// list order (the i-th cell after i steps).
class ClearWave {
public:
    // Seconds between one cell and the next.
    static constexpr float kStep = 0.1f;
    using Visit = std::function<void(int x, int y, float delay)>;

    // Visits the cells of the full lines inside the board, each with its delay.
    static void forEachCell(const MapCheck::CheckResult& result, const Visit& visit);
};
