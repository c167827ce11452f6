#pragma once

#include "orvelCore/effects/AniPlayState.h"
#include "orvelCore/effects/AniPlayType.h"

namespace kx {

// What an animation player shows: the animation class (an index into the
// scene configuration's animation-class file names; negative or too large
// means none), the action, the sequence a clip player starts at, whether the
// player updates itself, and how it plays. Default-constructed it is the
// empty animation id (class and action -1).
struct AnimationID {
    int aniClass = -1;
    int actionId = -1;
    int sequenceId = 0;
    bool selfUpdate = true;
    AniPlayState playState = PlayLoop;
    AniPlayType playType = PlayForward;

    AnimationID() = default;
    AnimationID(int aniClass_, int actionId_, int sequenceId_ = 0, bool selfUpdate_ = true,
                AniPlayState playState_ = PlayLoop, AniPlayType playType_ = PlayForward)
        : aniClass(aniClass_),
          actionId(actionId_),
          sequenceId(sequenceId_),
          selfUpdate(selfUpdate_),
          playState(playState_),
          playType(playType_) {}

    bool isEmpty() const { return aniClass < 0; }
    bool operator==(const AnimationID& other) const = default;
};

}  // namespace kx
