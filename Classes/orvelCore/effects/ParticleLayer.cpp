/*
 * Builds, holds and counts the emitters of one layer of a particle effect. addEmitterFromRecord
 * turns a data record into an emitter, hangs the nested ones below it and installs the finished
 * and removed callbacks. These lower two separate counts, and the layer reports upwards when
 * either reaches zero. Finishing leaves the name table alone; an entry goes only when its emitter
 * is removed. Calls that take a list of names use the first to find a top-level emitter and give
 * the rest to that emitter.
 */
#include "orvelCore/effects/ParticleLayer.h"

#include <algorithm>

#include "engine/scene/LayerColor.h"
#include "orvelCore/component/editorData/ParticleEmitterEditorData.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleSystemExtend.h"

namespace kx {

namespace {
ExtendParticleDataManager* particleData() { return SingletonT<ExtendParticleDataManager>::getInstance(); }
}  // namespace

ParticleLayer::ParticleLayer(const std::string& layerName, const std::string& effectName)
    : _layerName(layerName), _namePath(effectName + "\\" + layerName) {
    setName(layerName);
}

ParticleLayer::~ParticleLayer() = default;

void ParticleLayer::setGLProgramState(engine::GLProgramState* state) {
    ParticleNode::setGLProgramState(state);
    for (auto& [name, emitter] : _emitters) emitter->setGLProgramState(state);
}

bool ParticleLayer::init() {
    if (!ParticleNode::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (ParticleSystemExtend::ParticleDebugShowOpacity > 0) {
        const auto opacity = static_cast<uint8_t>(std::min(ParticleSystemExtend::ParticleDebugShowOpacity, 255));
        engine::LayerColor* square = engine::LayerColor::create(engine::Color4B(0, 255, 0, opacity), 60, 60);
        if (square) {
            square->setPosition(-30, -30);
            addChild(square);
        }
    }
    return true;
}

ParticleSystemExtend* ParticleLayer::getEmitter(const std::string& name) const {
    auto it = _emitters.find(name);
    return it == _emitters.end() ? nullptr : it->second;
}

void ParticleLayer::setGLProgramState(const std::vector<std::string>& names, engine::GLProgramState* state) {
    if (names.empty()) return;
    ParticleSystemExtend* emitter = getEmitter(names[0]);
    if (!emitter) return;
    if (names.size() == 1) emitter->setGLProgramState(state);
    // A nested name reaches a sub-emitter, which the emitter passes it to.
    else
        emitter->setGLProgramState(std::vector<std::string>(names.begin() + 1, names.end()), state);
}

void ParticleLayer::reset() {
    stopActionByTag(ExtendParticleDataManager::kPathActionTag);
    if (!_pathName.empty()) particleData()->runPathToNode(_pathName, this);
    for (auto& [name, emitter] : _emitters) emitter->resetSystem();
    _emittingEmitterCount = _emitterCount;
}

void ParticleLayer::setPauseEmissions(bool pause) {
    for (auto& [name, emitter] : _emitters) {
        if (pause)
            emitter->pauseEmissions();
        else
            emitter->resumeEmissions();
    }
}

bool ParticleLayer::addParticleSystem(const std::vector<std::string>& names) {
    if (names.empty()) return false;
    // The target node is the effect, so its name supplies the first part: effect "fire", layer
    // "smoke" and names {"puff"} look up {"fire", "smoke", "puff"}. Without a target the first
    // part is empty.
    std::vector<std::string> fullPath{getTargetNode() ? getTargetNode()->getName() : std::string(), _layerName};
    fullPath.insert(fullPath.end(), names.begin(), names.end());
    // A nested emitter is the business of its parent, which gets the list without its own name:
    // {"puff", "spark"} asks "puff" to add {"spark"}. It enters neither _emitters nor this layer's
    // counts.
    if (names.size() > 1) {
        ParticleSystemExtend* parent = getEmitter(names[0]);
        return parent && parent->addParticleSystem(std::vector<std::string>(names.begin() + 1, names.end()), 0);
    }
    // The table holds one emitter per name; a second would push the first out of it while both
    // stayed children.
    if (getEmitter(names[0])) return false;
    ParticleEmitterEditorData* record = particleData()->getParticleEmitterEditorData(fullPath);
    return record && addEmitterFromRecord(*record);
}

void ParticleLayer::refreshParticleSystemBaseOptions(const std::vector<std::string>& names) {
    if (names.empty()) return;
    ParticleSystemExtend* emitter = getEmitter(names[0]);
    if (!emitter) return;
    if (names.size() == 1)
        emitter->refreshBaseOptionsFromExtendParticleData();
    else
        emitter->refreshBaseOptionsFromExtendParticleData(std::vector<std::string>(names.begin() + 1, names.end()));
}

ParticleSystemExtend* ParticleLayer::addEmitterFromRecord(ParticleEmitterEditorData& record) {
    std::map<std::string, std::string> nested;
    ParticleSystemExtend* emitter = record.createParticleEmitter(nested, getTargetNode(), true);
    if (!emitter) return nullptr;
    // Each nested name path, taken below the emitter's own, becomes a
    // sub-emitter riding on its particles.
    const std::string own = record.namePath + "\\";
    for (const auto& [path, unused] : nested) {
        // The backslash at the end of the prefix keeps out siblings whose names merely begin
        // alike. With the prefix "fire\smoke\puff\" the path "fire\smoke\puff2\x" is skipped,
        // while "fire\smoke\puff\spark\dust" gives {"spark", "dust"}. The map sorts a path before
        // the longer ones that extend it, so a parent is added ahead of its children.
        if (path.compare(0, own.size(), own) != 0) continue;
        std::vector<std::string> names;
        size_t start = own.size();
        while (true) {
            const size_t cut = path.find('\\', start);
            names.push_back(path.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
        emitter->addParticleSystem(names, 0);
    }
    addChild(emitter, record.zOrder);
    _emitters[record.name] = emitter;
    const std::string name = record.name;
    emitter->setFinishedCallback([this] { onEmitterFinished(); });
    // The name is captured by value, so the callback does not depend on the record staying alive.
    emitter->setRemovedCallback([this, name] { onEmitterRemoved(name); });
    ++_presentEmitterCount;
    ++_emitterCount;
    ++_emittingEmitterCount;
    return emitter;
}

void ParticleLayer::onEmitterFinished() {
    --_emittingEmitterCount;
    if (_emittingEmitterCount == 0 && _allFinishedCallback) {
        // Called through a copy, since what it sets off may replace the stored function while it
        // is running.
        const std::function<void()> finished = _allFinishedCallback;
        finished();
    }
}

void ParticleLayer::onEmitterRemoved(const std::string& name) {
    // The entry goes before the callback runs, so that nothing reached from there can find the
    // departed emitter by name.
    _emitters.erase(name);
    --_presentEmitterCount;
    if (_presentEmitterCount == 0 && _allRemovedCallback) {
        const std::function<void()> removed = _allRemovedCallback;
        removed();
    }
}

}  // namespace kx
