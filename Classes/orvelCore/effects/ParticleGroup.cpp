/*
 * Runs one particle effect as a set of named layers. Calls that take a backslash-separated name
 * path check the first part against the effect's own name, find the layer by the second and hand
 * that layer the rest. Control comes back up through the callbacks that addLayer installs, which
 * count down the emitting and the live layers. The emitting count reaching zero only reports
 * completion, while the live count reaching zero hides the effect and normally queues its removal.
 */
#include "orvelCore/effects/ParticleGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleLayer.h"
#include "orvelCore/effects/ParticleSystemExtend.h"

namespace kx {

namespace {

ExtendParticleDataManager* particleData() { return SingletonT<ExtendParticleDataManager>::getInstance(); }

// Cuts at each backslash and keeps empty parts, so the result has at least one entry: "a\b\c"
// gives three parts, "a\" gives "a" and an empty part, and an empty path gives one empty part.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t cut = path.find('\\', start);
        parts.push_back(path.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return parts;
}

}  // namespace

ParticleGroup::ParticleGroup(const std::string& effectName) : _lifeToken(makeLifeToken()) { setName(effectName); }

ParticleGroup::~ParticleGroup() = default;

void ParticleGroup::setVisible(bool visible) {
    ParticleNode::setVisible(visible);
    if (visible) reset();
}

void ParticleGroup::setGLProgramState(engine::GLProgramState* state) {
    ParticleNode::setGLProgramState(state);
    for (auto& [name, layer] : _layers) layer->setGLProgramState(state);
}

bool ParticleGroup::isRunning() const { return _layerCount > 0 && _emittingLayerCount > 0; }

bool ParticleGroup::init() {
    if (!ParticleNode::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (ParticleSystemExtend::ParticleDebugShowOpacity > 0) {
        const auto opacity = static_cast<uint8_t>(std::min(ParticleSystemExtend::ParticleDebugShowOpacity, 255));
        engine::LayerColor* square = engine::LayerColor::create(engine::Color4B(255, 255, 255, opacity), 100, 100);
        if (square) {
            square->setPosition(-50, -50);
            addChild(square);
        }
    }
    return true;
}

void ParticleGroup::setGLProgramState(const std::string& namePath, engine::GLProgramState* state) {
    std::vector<std::string> names = splitPath(namePath);
    // Effect, layer and emitter are the least a path can name, so the list passed on from the
    // third part has at least one entry.
    if (names.size() < 3 || names[0] != getName()) return;
    if (ParticleLayer* layer = getLayer(names[1])) layer->setGLProgramState({names.begin() + 2, names.end()}, state);
}

void ParticleGroup::reset() {
    // Stopped by tag first, so that a path left from the previous run does not go on moving the
    // node beside the new one.
    stopActionByTag(ExtendParticleDataManager::kPathActionTag);
    if (!_pathName.empty()) particleData()->runPathToNode(_pathName, this);
    for (auto& [name, layer] : _layers) layer->reset();
    _emittingLayerCount = _layerCount;
}

void ParticleGroup::setPauseEmissions(bool pause) {
    if (pause == _pauseEmissions) return;
    _pauseEmissions = pause;
    for (auto& [name, layer] : _layers) layer->setPauseEmissions(pause);
}

bool ParticleGroup::addParticleSystem(const std::string& namePath) {
    std::vector<std::string> names = splitPath(namePath);
    if (names.size() < 3 || names[0] != getName()) return false;
    ParticleLayer* layer = getLayer(names[1]);
    return layer && layer->addParticleSystem({names.begin() + 2, names.end()});
}

void ParticleGroup::refreshParticleSystemBaseOptions(const std::string& namePath) {
    std::vector<std::string> names = splitPath(namePath);
    if (names.size() < 3 || names[0] != getName()) return;
    if (ParticleLayer* layer = getLayer(names[1]))
        layer->refreshParticleSystemBaseOptions({names.begin() + 2, names.end()});
}

ParticleLayer* ParticleGroup::getLayer(const std::string& name) const {
    auto it = _layers.find(name);
    return it == _layers.end() ? nullptr : it->second;
}

void ParticleGroup::addLayer(ParticleLayer* layer, bool counted) {
    addChild(layer);
    layer->setAllRemovedCallback([this] { onLayerAllRemoved(); });
    ++_liveLayerCount;
    if (!counted) return;
    _layers[layer->getName()] = layer;
    layer->setAllFinishedCallback([this] { onLayerAllFinished(); });
    ++_layerCount;
    _emittingLayerCount = _layerCount;
    _liveLayerCount = _layerCount;
}

void ParticleGroup::onLayerAllRemoved() {
    --_liveLayerCount;
    doCheckAliveParticleLayerLogic();
}

void ParticleGroup::onLayerAllFinished() {
    --_emittingLayerCount;
    if (_emittingLayerCount == 0 && _completionCallback) {
        // A copy is called because the callback may replace or clear _completionCallback, and a
        // std::function must not be destroyed while it runs.
        const Callback completion = _completionCallback;
        completion(this);
    }
}

void ParticleGroup::doCheckAliveParticleLayerLogic() {
    if (_liveLayerCount > 0) return;
    // The preview branch returns before the removal callback, so that callback does not run there.
    if (particleData()->isEditorPreview()) {
        ParticleNode::setVisible(false);
        if (getTag() == kSpawnedEffectTag) queueRemoval();
        return;
    }
    if (_removalCallback) {
        const Callback removal = _removalCallback;
        removal(this);
    }
    // Hidden at once, since the node stays a child until the queued function runs.
    ParticleNode::setVisible(false);
    queueRemoval();
}

void ParticleGroup::queueRemoval() {
    // This is reached from inside a layer's callback, so leaving the parent right here could
    // destroy objects whose methods are still on the call stack. By the time the queued function
    // runs the effect may be gone already; the weak token then fails to lock and the bare pointer
    // is not touched.
    WeakLifeToken token = _lifeToken;
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([token, this] {
        if (token.lock()) removeFromParent();
    });
}

}  // namespace kx
