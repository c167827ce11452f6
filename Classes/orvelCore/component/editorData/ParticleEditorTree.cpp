/*
 * Resolves name paths in the tree of group, layers and nested emitters, either to find an emitter
 * or to erase a node. Each level looks up names[from] in its own map and hands the rest of the
 * path to the child with from + 1; layers and emitters share the two helpers for this. Matching is
 * by map key, not by the records' name fields. A pointer returned points into these maps, so it
 * dies when that emitter or a node above it is erased.
 */
#include "orvelCore/component/editorData/ParticleGroupEditorData.h"

namespace kx {

namespace {

// Shared by every level: names[from] is a key of `children`.
ParticleEmitterEditorData* findEmitter(std::map<std::string, ParticleEmitterEditorData>& children,
                                       const std::vector<std::string>& names, size_t from) {
    if (from >= names.size()) return nullptr;
    auto it = children.find(names[from]);
    if (it == children.end()) return nullptr;
    return it->second.getParticleEmitterEditorData(names, from + 1);
}

bool deleteEmitter(std::map<std::string, ParticleEmitterEditorData>& children, const std::vector<std::string>& names,
                   size_t from) {
    if (from >= names.size()) return false;
    auto it = children.find(names[from]);
    if (it == children.end()) return false;
    // Children are held by value, so erasing the last name's entry also destroys everything below
    // it.
    if (from + 1 == names.size()) {
        children.erase(it);
        return true;
    }
    return it->second.DeleteParticleEditorDataByPath(names, from + 1);
}

}  // namespace

ParticleEmitterEditorData* ParticleEmitterEditorData::getParticleEmitterEditorData(const std::vector<std::string>& names,
                                                                                   size_t from) {
    // Ends the walk: for {"L", "a", "b"} from 0 the group takes "L", the layer "a", emitter a
    // takes "b", and b is called with from 3 and returns itself.
    if (from >= names.size()) return this;
    return findEmitter(emitters, names, from);
}

bool ParticleEmitterEditorData::DeleteParticleEditorDataByPath(const std::vector<std::string>& names, size_t from) {
    return deleteEmitter(emitters, names, from);
}

ParticleEmitterEditorData* ParticleLayerEditorData::getParticleEmitterEditorData(const std::vector<std::string>& names,
                                                                                 size_t from) {
    return findEmitter(emitters, names, from);
}

bool ParticleLayerEditorData::DeleteParticleEditorDataByPath(const std::vector<std::string>& names, size_t from) {
    return deleteEmitter(emitters, names, from);
}

ParticleEmitterEditorData* ParticleGroupEditorData::getParticleEmitterEditorData(const std::vector<std::string>& names,
                                                                                 size_t from) {
    // Only emitters can be returned, so an empty path or one that names just a layer gives null.
    if (from >= names.size()) return nullptr;
    auto it = layers.find(names[from]);
    if (it == layers.end()) return nullptr;
    return it->second.getParticleEmitterEditorData(names, from + 1);
}

bool ParticleGroupEditorData::DeleteParticleEditorDataByPath(const std::vector<std::string>& names, size_t from) {
    if (from >= names.size()) return false;
    auto it = layers.find(names[from]);
    if (it == layers.end()) return false;
    if (from + 1 == names.size()) {
        layers.erase(it);
        return true;
    }
    return it->second.DeleteParticleEditorDataByPath(names, from + 1);
}

}  // namespace kx
