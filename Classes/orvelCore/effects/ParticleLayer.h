#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/effects/ParticleNode.h"

namespace engine {
class GLProgramState;
}

class ParticleSystemExtend;

namespace kx {

struct ParticleEmitterEditorData;

// One layer of a running particle effect: a positioned group of emitters.
// Its node name is the layer name; its name path is effect + "\" + layer.
// The emitters are children and are also kept by name until they remove
// themselves. The layer counts its emitters down as they finish and as they
// leave, and tells its effect through the two callbacks the effect sets.
// Engine thread only.
class ParticleLayer : public CreateSimpleT<ParticleLayer, ParticleNode> {
public:
    ParticleLayer(const std::string& layerName, const std::string& effectName);
    ~ParticleLayer() override;

    // Every emitter below takes the shader state.
    void setGLProgramState(engine::GLProgramState* state) override;
    // Cascading colour and opacity; the green debug square while the
    // emitters' debug-overlay level is above 0.
    bool init() override;

    // Only the emitter at the names (emitter, child ...) takes the state.
    void setGLProgramState(const std::vector<std::string>& names, engine::GLProgramState* state);

    // Stops the motion path and runs it again when the layer has one,
    // restarts every emitter still in the layer and counts them all as
    // emitting again.
    void reset();
    void setPauseEmissions(bool pause);

    // Adds an emitter built from the data at the names below this layer
    // (emitter[, child ...]); a top-level one becomes a child of the layer,
    // a nested one a sub-emitter of its parent. False when the data or the
    // parent emitter is missing, or a top-level emitter of that name exists.
    bool addParticleSystem(const std::vector<std::string>& names);
    // The emitter at the names re-reads its parameter record.
    void refreshParticleSystemBaseOptions(const std::vector<std::string>& names);

    // Builds the emitter of a record, adds it and counts it; null when its
    // parameter record is missing.
    ParticleSystemExtend* addEmitterFromRecord(ParticleEmitterEditorData& record);

    const std::string& getNamePath() const { return _namePath; }
    const std::string& getPathName() const { return _pathName; }
    void setPathName(const std::string& name) { _pathName = name; }
    const std::map<std::string, ParticleSystemExtend*>& getEmitters() const { return _emitters; }
    ParticleSystemExtend* getEmitter(const std::string& name) const;
    int getPresentEmitterCount() const { return _presentEmitterCount; }
    int getEmitterCount() const { return _emitterCount; }
    int getEmittingEmitterCount() const { return _emittingEmitterCount; }

    // Called when the last emitter that removes itself has left.
    void setAllRemovedCallback(std::function<void()> callback) { _allRemovedCallback = std::move(callback); }
    // Called when the last emitter has finished.
    void setAllFinishedCallback(std::function<void()> callback) { _allFinishedCallback = std::move(callback); }

private:
    void onEmitterFinished();
    void onEmitterRemoved(const std::string& name);

    std::string _layerName;
    std::string _namePath;
    std::string _pathName;
    // Not retained: the emitters are children of the layer while listed.
    std::map<std::string, ParticleSystemExtend*> _emitters;
    int _presentEmitterCount = 0;
    int _emitterCount = 0;
    int _emittingEmitterCount = 0;
    std::function<void()> _allRemovedCallback;
    std::function<void()> _allFinishedCallback;
};

}  // namespace kx
