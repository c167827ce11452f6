#pragma once

#include <map>
#include <string>
#include <vector>

class ParticleSystemExtend;
namespace engine {
class Node;
}

namespace kx {

// An emitter of the effect tree; its parameters are the ExtendParticleData
// stored under its name path. Children ride on this emitter's particles.
struct ParticleEmitterEditorData {
    std::string name;
    std::string namePath;
    std::string pathName;  // motion path (empty: none)
    float x = 0.0f;
    float y = 0.0f;
    int zOrder = 0;
    std::map<std::string, ParticleEmitterEditorData> emitters;

    // Top level: builds the emitter of this record (target: the effect) and
    // records the name paths of its children, depth first, in `nested`
    // (path -> child name). Not top level: only records this emitter's path
    // and its children's. Null for a nested emitter or a missing parameter
    // record.
    ::ParticleSystemExtend* createParticleEmitter(std::map<std::string, std::string>& nested, engine::Node* target,
                                                  bool topLevel);

    // Walks names[from...] down the children: names[from] is a child of this
    // emitter. Null for an unknown name; this emitter for an empty rest.
    ParticleEmitterEditorData* getParticleEmitterEditorData(const std::vector<std::string>& names, size_t from);
    // Erases the child named by the last name, reached through the others.
    bool DeleteParticleEditorDataByPath(const std::vector<std::string>& names, size_t from);
};

}  // namespace kx
