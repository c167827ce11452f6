// Any bytes as "ParticleEx/particle.bin", then every lookup over what was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"

// Reads the input into a local manager, then uses the names and paths found there as lookup keys,
// so the lookups meet entries that exist. Deletion comes last, after the loops that iterate over
// the manager's own collections.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::ExtendParticleDataManager m;
    m.init(s);
    for (const auto& [path, record] : m.getParticleDatas()) {
        for (const auto& [type, line] : record.timeLines) {
            kx::ExtendParticleData::TimeLineChecker checker(&line);
            // The times are out of order on purpose: one checker goes from 1.0 back to 0.1, then
            // on to 5.0.
            for (float t : {0.0f, 0.3f, 1.0f, 0.1f, 5.0f}) checker.getTimeLineValue(t, record.duration);
        }
        m.getParticleDataByNamePath(path);
    }
    for (const auto& [name, group] : m.getParticleGroups())
        for (const auto& [layerName, layer] : group.layers)
            for (const auto& [emitterName, emitter] : layer.emitters)
                m.getParticleEmitterEditorData({name, layerName, emitterName});
    m.DeleteParticleEditorDataByPath(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16));
    return 0;
}
