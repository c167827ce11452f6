#pragma once

namespace kx {

// The step types registered by registerUIDefaultTeachType(); a step of
// "teachData.bin" names one by its number.
enum TeachSourceType : int {
    Tap = 0,
    Drag = 1,
    Wait = 2,
    DimAction = 3,
    DimActionNew = 4,
};

}  // namespace kx
