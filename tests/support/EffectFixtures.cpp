/*
 * Serialises one effect per name, with everything but the name left at its default, and feeds the
 * bytes to the shared particle data manager.
 */
#include "support/EffectFixtures.h"

#include <cstdint>

#include "datawriter/ParticleDataWriter.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"

namespace testsupport {

void loadPlainEffects(const std::vector<std::string>& names) {
    datawriter::ParticleDataWriter::File file;
    for (const std::string& name : names) {
        datawriter::ParticleDataWriter::Effect effect;
        effect.name = name;
        file.effects.push_back(effect);
    }
    const std::vector<uint8_t> bytes = datawriter::ParticleDataWriter::build(file);
    kx::InputStream stream(bytes.data(), bytes.size());
    auto* particles = kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
    // Clearing comes before init so that effects loaded by an earlier call do not stay beside the
    // new ones.
    particles->clear();
    particles->init(stream);
}

}  // namespace testsupport
