#pragma once

namespace kx {

// How an animation player runs its animation.
enum AniPlayState : int {
    PlayLoop = 0,    // repeat
    PlayOnce = 1,    // play once, then the play-over function
    PlayPaused = 2,  // a clip player holds its sequence; a skeletal player loops
};

}  // namespace kx
