#pragma once

#include <map>
#include <string>
#include <vector>

#include "orvelCore/component/editorData/ParticleEmitterEditorData.h"

namespace kx {

class ParticleLayer;
class ParticleNode;

// A layer of an effect: a positioned group of emitters.
struct ParticleLayerEditorData {
    std::string name;
    std::string namePath;  // effect name + "\" + layer name
    std::string pathName;
    float x = 0.0f;
    float y = 0.0f;
    int zOrder = 0;
    std::map<std::string, ParticleEmitterEditorData> emitters;

    // The running layer of this record inside the effect, with its emitters.
    ParticleLayer* createParticleLayer(const std::string& effectName, ParticleNode* effect);

    // names[from] is a top-level emitter of this layer, the rest its children.
    ParticleEmitterEditorData* getParticleEmitterEditorData(const std::vector<std::string>& names, size_t from);
    bool DeleteParticleEditorDataByPath(const std::vector<std::string>& names, size_t from);
};

}  // namespace kx
