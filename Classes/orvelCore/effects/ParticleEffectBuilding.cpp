// Building running effects from their editor records: effect, layers,
// top-level emitters (nested emitters become sub-emitters of their parent).
#include "engine/base/Vec3.h"
#include "orvelCore/component/editorData/ParticleGroupEditorData.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/ParticleLayer.h"
#include "orvelCore/effects/ParticleSystemQuadExtend.h"

namespace kx {

namespace {

ExtendParticleDataManager* particleData() { return SingletonT<ExtendParticleDataManager>::getInstance(); }

// Position and base position are set before the path runs, because runPathToNode places the effect
// at base plus offset and leaves it alone when the path is unknown. A layer that cannot be made is
// left out and the effect is still returned.
ParticleGroup* buildGroup(ParticleGroupEditorData& record, float x, float y, bool counted) {
    ParticleGroup* effect = ParticleGroup::create(record.name);
    if (!effect) return nullptr;
    effect->setPosition(x, y);
    effect->setLocalZOrder(record.zOrder);
    // The effect is its own target, so events on its path hand callbacks the effect itself.
    effect->setTargetNode(effect);
    effect->setBasePosition(engine::Vec3(x, y, 0));
    // Kept so that reset (and showing the effect again) reruns the path.
    effect->setPathName(record.pathName);
    particleData()->runPathToNode(record.pathName, effect);
    for (auto& [name, layerRecord] : record.layers) {
        ParticleLayer* layer = layerRecord.createParticleLayer(record.name, effect);
        if (layer) effect->addLayer(layer, counted);
    }
    return effect;
}

}  // namespace

ParticleGroup* ParticleGroupEditorData::createParticleGroup() { return buildGroup(*this, x, y, true); }

ParticleGroup* ParticleGroupEditorData::createParticleGroup(float atX, float atY) {
    return buildGroup(*this, atX, atY, false);
}

// The layer's target is the whole effect, so events on the layer's path give positions in the
// space of the effect's parent.
ParticleLayer* ParticleLayerEditorData::createParticleLayer(const std::string& effectName, ParticleNode* effect) {
    ParticleLayer* layer = ParticleLayer::create(name, effectName);
    if (!layer) return nullptr;
    layer->setPosition(x, y);
    layer->setLocalZOrder(zOrder);
    layer->setBasePosition(engine::Vec3(x, y, 0));
    layer->setTargetNode(effect);
    layer->setPathName(pathName);
    particleData()->runPathToNode(pathName, layer);
    for (auto& [emitterName, emitterRecord] : emitters) layer->addEmitterFromRecord(emitterRecord);
    return layer;
}

}  // namespace kx

// Only a top-level call creates an emitter. A nested call records itself in the map and returns
// null, which is no failure there.
ParticleSystemExtend* kx::ParticleEmitterEditorData::createParticleEmitter(std::map<std::string, std::string>& nested,
                                                                           engine::Node* target, bool topLevel) {
    ParticleSystemQuadExtend* emitter = nullptr;
    if (topLevel) {
        emitter = ParticleSystemQuadExtend::create();
        if (!emitter) return nullptr;
        emitter->setCascadeOpacityEnabled(true);
        emitter->setTargetNode(target);
        emitter->setPosition(x, y);
        emitter->setBasePosition(engine::Vec3(x, y, 0));
        particleData()->runPathToNode(pathName, emitter);
        emitter->setName(name);
        emitter->setLocalZOrder(zOrder);
        // On failure the children are not visited, so nested gains no entries from this emitter.
        if (!emitter->initWithExtendParticalDataNamePath(namePath)) return nullptr;
    } else {
        // For the test effect this stores the full path test1\layer1\emitter1\child1 with the name
        // child1.
        nested[namePath] = name;
    }
    // Children of every depth go into the same map, so the tree below a top-level emitter ends up
    // flat, told apart by full path.
    for (auto& [childName, child] : emitters) child.createParticleEmitter(nested, target, false);
    return emitter;
}
