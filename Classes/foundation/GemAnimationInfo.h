#pragma once

#include <array>
#include <string>
#include <vector>

#include "orvelCore/effects/AnimationID.h"

namespace orvel {

// The gem animations of one month (designer table 13).
struct GemAnimationInfo {
    static constexpr int kAnimationCount = 19;

    std::array<kx::AnimationID, kAnimationCount> animations;  // columns 0 to 18
    std::string text;                                          // column 19
    std::vector<kx::AnimationID> listA;  // copies of columns 6, 7, 8, 9
    std::vector<kx::AnimationID> listB;  // copies of columns 10, 11, 12, 13
};

}  // namespace orvel
