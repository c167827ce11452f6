#pragma once

#include <string>

#include "orvelCore/effects/AnimationID.h"

namespace orvel {

// One score-history category of designer table 10.
struct HistoryScoreInfo {
    kx::AnimationID badgeAnimation;  // column 2
    kx::AnimationID animation;       // column 0
    std::string title;               // column 1
    std::string text3;               // columns 3 to 7
    std::string text4;
    std::string text5;
    std::string text6;
    std::string text7;
    std::string soundPath;           // column 8
};

}  // namespace orvel
