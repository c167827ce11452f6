#pragma once
// Limits for a group of sounds played with the same profile.

#include <string>

namespace engine {

struct AudioProfile {
    std::string name;
    // At most this many instances of the profile play at once (0: no limit).
    unsigned int maxInstances = 0;
    // Seconds between two starts of the profile; recorded, not enforced.
    double minDelay = 0.0;
};

}  // namespace engine
