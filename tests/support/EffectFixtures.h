#pragma once
// Particle data for tests that only need effects to exist by name.

#include <string>
#include <vector>

namespace testsupport {

// Replaces the particle data with effects of these names and no layers
// (they stay where they are put and never finish).
void loadPlainEffects(const std::vector<std::string>& names);

}  // namespace testsupport
