#include "foundation/RandomObject.h"

#include <algorithm>

std::shared_ptr<RandomObject> RandomObject::create() { return std::make_shared<RandomObject>(); }

int RandomObject::rand() {
    _state = _state * 214013u + 2531011u;
    return static_cast<int>((_state >> 16) & 32767u);
}

int RandomObject::rand(int a, int b) {
    const int64_t r = rand();
    const int64_t low = std::min(a, b);
    // In 64 bits: the span of the widest range does not fit an int.
    const int64_t span = static_cast<int64_t>(std::max(a, b)) - low + 1;
    return static_cast<int>(low + r % span);
}
