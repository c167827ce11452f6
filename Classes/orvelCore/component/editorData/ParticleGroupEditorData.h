#pragma once

#include <map>
#include <string>
#include <vector>

#include "orvelCore/component/editorData/ParticleLayerEditorData.h"

namespace kx {

class ParticleGroup;

// A particle effect: its layers, position, z-order and motion path.
struct ParticleGroupEditorData {
    std::string name;
    std::string pathName;
    float x = 0.0f;
    float y = 0.0f;
    int zOrder = 0;
    std::map<std::string, ParticleLayerEditorData> layers;

    // The running effect of this record at its position and z-order, its
    // motion path started.
    ParticleGroup* createParticleGroup();
    // The effect at `x, y` instead. Such an effect removes itself once its
    // emitters have all removed themselves, but its layers are not listed:
    // reset, pausing and the completion callback do not reach them, and its
    // layer and emitting counts stay 0.
    ParticleGroup* createParticleGroup(float x, float y);

    // names[from] is a layer, the rest the emitters down to the one wanted.
    ParticleEmitterEditorData* getParticleEmitterEditorData(const std::vector<std::string>& names, size_t from);
    // names[from] alone erases that layer; more names erase an emitter in it.
    bool DeleteParticleEditorDataByPath(const std::vector<std::string>& names, size_t from);
};

}  // namespace kx
