#pragma once

#include <map>
#include <string>
#include <vector>

#include "orvelCore/component/editorData/ParticleLayerEditorData.h"

namespace kx {

// A particle effect: its layers, position, z-order and motion path.
struct ParticleGroupEditorData {
    std::string name;
    std::string pathName;
    float x = 0.0f;
    float y = 0.0f;
    int zOrder = 0;
    std::map<std::string, ParticleLayerEditorData> layers;

    // names[from] is a layer, the rest the emitters down to the one wanted.
    ParticleEmitterEditorData* getParticleEmitterEditorData(const std::vector<std::string>& names, size_t from);
    // names[from] alone erases that layer; more names erase an emitter in it.
    bool DeleteParticleEditorDataByPath(const std::vector<std::string>& names, size_t from);
};

}  // namespace kx
