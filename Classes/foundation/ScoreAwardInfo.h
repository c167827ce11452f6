#pragma once

#include <string>

#include "orvelCore/effects/AnimationID.h"

namespace orvel {

// One score award of designer table 3, with the fields of its (last) link.
struct ScoreAwardInfo {
    int value = 0;                   // column 0
    kx::AnimationID animation1;      // columns 1 to 4
    kx::AnimationID animation2;
    kx::AnimationID animation3;
    kx::AnimationID animation4;
    std::string text1;               // column 5
    std::string text2;               // column 6
    int linkedValue = 0;             // column 1 of the linked row
    int linkValue = 0;               // the link's first value
    kx::AnimationID linkedAnimation; // column 2 of the linked row
};

}  // namespace orvel
