// Sub-emitters riding on an emitter's particles, and the effects spawned
// where a particle dies.
#include <algorithm>

#include "engine/base/Ref.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/ParticleSystemExtend.h"
#include "orvelCore/effects/ParticleSystemQuadExtend.h"

namespace {
// Gives access to the shared data manager that holds the emitter records and builds the death
// effects.
kx::ExtendParticleDataManager* manager() { return kx::SingletonT<kx::ExtendParticleDataManager>::getInstance(); }
}  // namespace

// Builds one paused child emitter from the data at this emitter's path plus a backslash and
// childName. The extra retain belongs to _subEmitters and is paired with the release in
// releaseSubEmitters. A failed init returns before that retain, so the autoreleased node goes with
// the pool.
ParticleSystemExtend* ParticleSystemExtend::makeSubEmitter(const std::string& childName, int zOrder) {
    ParticleSystemQuadExtend* sub = ParticleSystemQuadExtend::create();
    if (!sub) return nullptr;
    sub->setCascadeOpacityEnabled(true);
    sub->setName(childName);
    sub->setLocalZOrder(zOrder);
    if (!sub->initWithExtendParticalDataNamePath(_namePath + "\\" + childName)) return nullptr;
    sub->pauseEmissions();
    sub->retain();
    addChild(sub, zOrder);
    return sub;
}

// names is a path below this emitter. One name makes a new list with a sub-emitter per particle
// slot; a longer path is handed to the subs of the first name, so a parent has to be added before
// its children. With {a, b} and three subs under a, each of the three gets its own list b. An
// empty path, an unknown name or one already present gives false.
bool ParticleSystemExtend::addParticleSystem(const std::vector<std::string>& names, int zOrder) {
    if (names.empty()) return false;
    auto found = _subEmitters.find(names[0]);
    if (names.size() > 1) {
        if (found == _subEmitters.end()) return false;
        const std::vector<std::string> rest(names.begin() + 1, names.end());
        bool added = true;
        // The call stands before && so that the remaining subs still get the child after one has
        // failed.
        for (ParticleSystemExtend* sub : found->second) added = sub->addParticleSystem(rest, zOrder) && added;
        return added;
    }
    if (found != _subEmitters.end()) return false;
    // Checked before operator[] below, which would otherwise leave an empty list under an unknown
    // name.
    if (!manager()->getParticleDataByNamePath(_namePath + "\\" + names[0])) return false;
    std::vector<ParticleSystemExtend*>& list = _subEmitters[names[0]];
    for (int slot = 0; slot < _totalParticles; ++slot) {
        ParticleSystemExtend* sub = makeSubEmitter(names[0], zOrder);
        // The list can therefore be shorter than _totalParticles, which is why the slot methods
        // compare with list.size().
        if (!sub) break;
        list.push_back(sub);
    }
    return true;
}

void ParticleSystemExtend::refreshBaseOptionsFromExtendParticleData(const std::vector<std::string>& names) {
    if (names.empty()) return;
    auto found = _subEmitters.find(names[0]);
    if (found == _subEmitters.end()) return;
    const std::vector<std::string> rest(names.begin() + 1, names.end());
    for (ParticleSystemExtend* sub : found->second) {
        if (rest.empty())
            sub->refreshBaseOptionsFromExtendParticleData();
        else
            sub->refreshBaseOptionsFromExtendParticleData(rest);
    }
}

// Walks down the path until it is empty and sets the state there; a name that is not found changes
// nothing.
void ParticleSystemExtend::setGLProgramState(const std::vector<std::string>& names, engine::GLProgramState* state) {
    if (names.empty()) {
        setGLProgramState(state);
        return;
    }
    auto found = _subEmitters.find(names[0]);
    if (found == _subEmitters.end()) return;
    const std::vector<std::string> rest(names.begin() + 1, names.end());
    for (ParticleSystemExtend* sub : found->second) sub->setGLProgramState(rest, state);
}

void ParticleSystemExtend::pauseSubEmitters(int slot) {
    for (auto& [name, list] : _subEmitters)
        if (slot < static_cast<int>(list.size())) list[static_cast<size_t>(slot)]->pauseEmissions();
}

// The eight floats are the four channels r, g, b, a, then their changes per second in the same
// order.
void ParticleSystemExtend::setParentColor(const float colorAndChange[8]) {
    _takeColor = true;
    std::copy(colorAndChange, colorAndChange + 8, _parentColor);
}

void ParticleSystemExtend::handMotionToSubEmitters(int slot, float angle, float speed) {
    for (auto& [name, list] : _subEmitters) {
        if (slot >= static_cast<int>(list.size())) continue;
        ParticleSystemExtend* sub = list[static_cast<size_t>(slot)];
        if (!sub->_extendData) continue;
        if (sub->_extendData->takeParentAngle) sub->setParentAngle(angle);
        if (sub->_extendData->takeParentSpeed) sub->setParentSpeed(speed);
    }
}

// Covers the slots from start up to but not including end. The particle arrays must already hold
// these particles, since position and colour are copied from them. With start 2, end 5 and a list
// of 4, slots 2 and 3 are resumed.
void ParticleSystemExtend::resumeSubEmitters(int start, int end) {
    const ParticleDataExtend& d = _particleData;
    for (auto& [name, list] : _subEmitters) {
        const int n = std::min(end, static_cast<int>(list.size()));
        for (int i = start; i < n; ++i) {
            ParticleSystemExtend* sub = list[static_cast<size_t>(i)];
            sub->setPosition(d.posx[i], d.posy[i]);
            sub->resumeEmissions();
            if (sub->_extendData && sub->_extendData->takeParentColor) {
                const float colour[8] = {d.colorR[i],      d.colorG[i],      d.colorB[i],      d.colorA[i],
                                         d.deltaColorR[i], d.deltaColorG[i], d.deltaColorB[i], d.deltaColorA[i]};
                sub->setParentColor(colour);
            }
        }
    }
}

// Follows removeDeadParticles when it moves the last particle into a freed slot. With slot 1 and
// last 3, the list A B C D becomes A D C B: D keeps riding on its particle and the paused B waits
// at the end for reuse. Swapping keeps each pointer in the list once, so each is released once.
void ParticleSystemExtend::swapSubEmitters(int slot, int last) {
    for (auto& [name, list] : _subEmitters) {
        if (slot >= static_cast<int>(list.size())) continue;
        list[static_cast<size_t>(slot)]->pauseEmissions();
        if (slot != last && last < static_cast<int>(list.size()))
            std::swap(list[static_cast<size_t>(slot)], list[static_cast<size_t>(last)]);
    }
}

void ParticleSystemExtend::moveSubEmitters() {
    for (auto& [name, list] : _subEmitters) {
        const int n = std::min(_particleCount, static_cast<int>(list.size()));
        for (int i = 0; i < n; ++i) list[static_cast<size_t>(i)]->setPosition(_particleData.posx[i], _particleData.posy[i]);
    }
}

void ParticleSystemExtend::growSubEmitters(int total) {
    for (auto& [name, list] : _subEmitters) {
        if (list.empty()) continue;
        // New subs copy the z order of the first one, so an empty list has none to copy and is
        // passed over.
        const int zOrder = list.front()->getLocalZOrder();
        while (static_cast<int>(list.size()) < total) {
            ParticleSystemExtend* sub = makeSubEmitter(name, zOrder);
            if (!sub) break;
            list.push_back(sub);
        }
    }
}

// Drops the references taken in makeSubEmitter; it does not detach the subs from the node tree.
void ParticleSystemExtend::releaseSubEmitters() {
    for (auto& [name, list] : _subEmitters)
        for (ParticleSystemExtend* sub : list) sub->release();
    _subEmitters.clear();
}

// Must run while the slot still holds the dead particle, because the effect takes its position
// from there. The effect becomes a child of the emitter, so that position needs no conversion.
void ParticleSystemExtend::createDeathEffect(int slot) {
    if (!_extendData || _extendData->deathEffectName.empty()) return;
    kx::ParticleGroup* effect = manager()->createParticleGroupByName(_extendData->deathEffectName);
    if (!effect) return;
    effect->setTag(kx::ParticleGroup::kSpawnedEffectTag);
    addChild(effect);
    effect->setCameraMask(getCameraMask());
    effect->setPosition(_particleData.posx[slot], _particleData.posy[slot]);
}
