#include "desktop/FrameClock.h"

namespace desktop {

FrameClock::FrameClock(int64_t startMicros, int framesPerSecond)
    : _startMicros(startMicros), _framesPerSecond(framesPerSecond > 0 ? framesPerSecond : 1) {}

// From the frame count each time, so that the rounding of a frame's
// microseconds never adds up: frame 60 at 60 frames a second is exactly one
// second on.
int64_t FrameClock::nowMicroseconds() const { return _startMicros + _frames * 1000000 / _framesPerSecond; }

}  // namespace desktop
