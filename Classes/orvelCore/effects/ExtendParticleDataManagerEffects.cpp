// Running effects by name, the effect-spawning particle event and the
// built-in test effect.
#include "engine/scene/Node.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/ParticleSystemExtend.h"

namespace kx {

// Builds the effect at the position stored in its record. An unknown name gives null, so callers
// must check the result.
ParticleGroup* ExtendParticleDataManager::createParticleGroupByName(const std::string& name) {
    ParticleGroupEditorData* record = getParticleGroupEditorData(name);
    return record ? record->createParticleGroup() : nullptr;
}

// The given x and y replace the record's own position, and the layers are added with the counted
// flag off instead of on.
ParticleGroup* ExtendParticleDataManager::createParticleGroupByName(const std::string& name, float x, float y) {
    ParticleGroupEditorData* record = getParticleGroupEditorData(name);
    return record ? record->createParticleGroup(x, y) : nullptr;
}

// callPathEvent passes x and y in the space of the target's parent, so the effect is added there,
// as a sibling of the target. The id doubles as a z offset: with a target at z 5, id 1 puts the
// effect at 6, in front, and id -1 at 4, behind.
void ExtendParticleDataManager::ParticleEventSpawnEffect(int id, const std::string& text1, int, float,
                                                         const std::string&, engine::Node*, engine::Node* target,
                                                         float x, float y) {
    if (!target || !target->getParent()) return;
    ParticleGroup* effect = SingletonT<ExtendParticleDataManager>::getInstance()->createParticleGroupByName(text1);
    if (!effect) return;
    effect->setTag(ParticleGroup::kSpawnedEffectTag);
    effect->setPosition(x, y);
    target->getParent()->addChild(effect, id + target->getLocalZOrder());
}

namespace {

// Two keys of equal value keep the line flat from 0 to 100.
ExtendParticleData::TimeLine constantLine(float value) {
    ExtendParticleData::TimeLine line;
    line.keys = {{0.f, value}, {100.f, value}};
    return line;
}

// A white record of `total` particles living `life` seconds.
ExtendParticleData testRecord(const std::string& name, const std::string& namePath, int total, float life) {
    using TL = ParticleSystemExtend::TimeLine;
    ExtendParticleData r;
    r.name = name;
    r.namePath = namePath;
    r.totalParticles = total;
    r.duration = 1.f;
    r.blendFunc = {770, 1};
    r.blendFuncCopy = r.blendFunc;
    r.timeLines[TL::TL_MAX_COUNT] = constantLine(static_cast<float>(total));
    r.timeLines[TL::TL_LIFE] = constantLine(life);
    r.timeLines[TL::TL_ANGLE] = constantLine(90.f);
    // With the angle of 90 this spans -90 to 270 degrees, a full turn, so particles leave in all
    // directions.
    r.timeLines[TL::TL_ANGLE_VAR] = constantLine(180.f);
    r.timeLines[TL::TL_SPEED] = constantLine(60.f);
    r.timeLines[TL::TL_MOVE_FACTOR] = constantLine(100.f);
    r.timeLines[TL::TL_SIZE_FACTOR] = constantLine(100.f);
    r.timeLines[TL::TL_START_SIZE] = constantLine(12.f);
    r.timeLines[TL::TL_END_SIZE] = constantLine(2.f);
    // The loop relies on the start colour ids being consecutive from R to A.
    for (int c = TL::TL_START_COLOR_R; c <= TL::TL_START_COLOR_A; ++c) r.timeLines[static_cast<int16_t>(c)] = constantLine(255.f);
    for (int c = TL::TL_END_COLOR_R; c <= TL::TL_END_COLOR_B; ++c) r.timeLines[static_cast<int16_t>(c)] = constantLine(255.f);
    // Only alpha drops to 0, so a particle stays white while it fades out.
    r.timeLines[TL::TL_END_COLOR_A] = constantLine(0.f);
    return r;
}

}  // namespace

// Makes the effect "test1" available to createParticleGroupByName without reading a file. The
// editor tree is keyed by short names, but _particleDatas is keyed by full paths such as
// test1\layer1\emitter1, so each namePath must match its key there.
void ExtendParticleDataManager::initTestData() {
    const std::string effectName = "test1";
    const std::string layerPath = effectName + "\\layer1";
    const std::string emitterPath = layerPath + "\\emitter1";
    const std::string childPath = emitterPath + "\\child1";

    // Filled from the innermost record outwards, because each assignment into a map stores a copy:
    // a later change to child would not reach the emitter.
    ParticleEmitterEditorData child;
    child.name = "child1";
    child.namePath = childPath;
    ParticleEmitterEditorData emitter;
    emitter.name = "emitter1";
    emitter.namePath = emitterPath;
    emitter.emitters[child.name] = child;
    ParticleLayerEditorData layer;
    layer.name = "layer1";
    layer.namePath = layerPath;
    layer.emitters[emitter.name] = emitter;
    ParticleGroupEditorData group;
    group.name = effectName;
    group.layers[layer.name] = layer;
    _groups[effectName] = group;

    _particleDatas[emitterPath] = testRecord("emitter1", emitterPath, 10, 1.f);
    ExtendParticleData childRecord = testRecord("child1", childPath, 4, 0.3f);
    childRecord.timeLines[ParticleSystemExtend::TL_START_SIZE] = constantLine(4.f);
    childRecord.takeParentColor = true;
    _particleDatas[childPath] = childRecord;
}

}  // namespace kx
