#pragma once

#include <vector>

namespace kx {

// One control's definition: its control type index and, per stored
// parameter value in parameter order, the index of the value in the pool of
// its kind. A parameter of an unknown kind records no index, so parameter i
// is simply the i-th entry here.
struct UISourceControlData {
    int controlType = -1;
    std::vector<int> dataIndices;
};

}  // namespace kx
