#pragma once
// The runner's clock for --frame-clock: it starts at the real time and moves
// on by exactly one frame time per turn of the frame loop, the turns in the
// background included, so that times the game measures (the ad pacing's
// background minute, say) count frames instead of the speed of the machine.

#include <cstdint>

#include "engine/base/Clock.h"

namespace desktop {

class FrameClock : public engine::Clock {
public:
    // `framesPerSecond` turns make one second.
    FrameClock(int64_t startMicros, int framesPerSecond);

    int64_t nowMicroseconds() const override;
    // One more turn of the loop.
    void advanceFrame() { ++_frames; }
    int64_t frames() const { return _frames; }

private:
    int64_t _startMicros;
    int64_t _framesPerSecond;
    int64_t _frames = 0;
};

}  // namespace desktop
