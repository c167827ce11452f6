#pragma once

namespace kx {

// Direction of a clip player.
enum AniPlayType : int {
    PlayForward = 0,
    PlayBackward = 1,
};

}  // namespace kx
