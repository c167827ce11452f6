/*
 * Turns a plist particle file into an engine particle system, using the property map that
 * ParticleDataManager caches.
 */
#include "orvelCore/effects/Particle.h"

#include "engine/base/Value.h"
#include "engine/render/ParticleSystemQuad.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ParticleDataManager.h"

namespace kx {

engine::ParticleSystemQuad* Particle::create(const std::string& particleFile) {
    const engine::ValueMap& properties =
        SingletonT<ParticleDataManager>::getInstance()->getParticleValueMapBy(particleFile);
    if (properties.empty()) return nullptr;
    // The slash stays in the folder: "fx/fire.plist" gives "fx/".
    const size_t slash = particleFile.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : particleFile.substr(0, slash + 1);
    return engine::ParticleSystemQuad::create(properties, folder);
}

}  // namespace kx
