#pragma once

#include <string>

namespace engine {
class ParticleSystemQuad;
}

namespace kx {

// Engine particle systems made from plist particle files.
class Particle {
public:
    // A new quad particle system from the file's property map (read once and
    // kept by kx::ParticleDataManager), its textures looked up in the file's
    // folder; null when the file is missing, holds no properties or the
    // system cannot be made from them.
    static engine::ParticleSystemQuad* create(const std::string& particleFile);
};

}  // namespace kx
