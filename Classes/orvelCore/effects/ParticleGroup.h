#pragma once

#include <functional>
#include <map>
#include <string>

#include "orvelCore/core/CreateT.h"
#include "orvelCore/core/NullClass.h"
#include "orvelCore/effects/ParticleNode.h"

namespace engine {
class GLProgramState;
}

namespace kx {

class ParticleLayer;

// A running particle effect, as kx::ExtendParticleDataManager::
// createParticleGroupByName gives it: its layers are children and are also
// kept by name. The effect counts its layers down: when the last one has
// finished emitting the completion callback runs; when the emitters of every
// layer have removed themselves (only emitters whose record says
// remove-when-finished do) the removal callback runs, the effect hides and,
// on a later turn of the engine thread, leaves its parent. An effect whose
// emitters stay reports completion and stays in the scene.
// Engine thread only.
class ParticleGroup : public CreateT<ParticleGroup, ParticleNode> {
public:
    // Tag of an effect spawned by a particle event or a dying particle.
    static constexpr int kSpawnedEffectTag = 678;

    using Callback = std::function<void(ParticleGroup*)>;

    explicit ParticleGroup(const std::string& effectName);
    ~ParticleGroup() override;

    // ---- Overrides, in slot order ----
    // Showing the effect also restarts it (reset), which replays it.
    void setVisible(bool visible) override;
    // Every layer (and so every emitter) takes the shader state.
    void setGLProgramState(engine::GLProgramState* state) override;
    // True while the effect has layers and some of them are still emitting.
    bool isRunning() const override;
    // Cascading colour and opacity; the white debug square while the
    // emitters' debug-overlay level is above 0.
    bool init() override;

    // Only the emitter at the name path (effect\layer\emitter[\child ...])
    // takes the state.
    void setGLProgramState(const std::string& namePath, engine::GLProgramState* state);

    // Stops the motion path and runs it again when the effect has one, resets
    // every layer (in name order) and counts them all as emitting again.
    void reset();
    // Pauses or resumes the emissions of every emitter, when the value changes.
    void setPauseEmissions(bool pause);
    bool isPauseEmissions() const { return _pauseEmissions; }

    // Adds the emitter of the data at the name path (effect\layer\emitter
    // [\child ...]) to its layer; false when the path does not lead there.
    bool addParticleSystem(const std::string& namePath);
    // The emitter at the name path re-reads its parameter record.
    void refreshParticleSystemBaseOptions(const std::string& namePath);

    // Run after a layer's emitters have all removed themselves: once no live
    // layer is left, hides the effect and queues its removal from the parent
    // on the engine thread (in the editor preview only an effect tagged
    // kSpawnedEffectTag leaves; the others just hide).
    void doCheckAliveParticleLayerLogic();

    // Adds a built layer as a child and counts it. With `counted` the layer
    // also enters the name table, takes the all-finished callback and counts
    // in the layer and emitting counts; without, it only counts as live.
    void addLayer(ParticleLayer* layer, bool counted);

    const std::string& getPathName() const { return _pathName; }
    void setPathName(const std::string& name) { _pathName = name; }
    int getLiveLayerCount() const { return _liveLayerCount; }
    int getLayerCount() const { return _layerCount; }
    int getEmittingLayerCount() const { return _emittingLayerCount; }
    const std::map<std::string, ParticleLayer*>& getLayers() const { return _layers; }
    ParticleLayer* getLayer(const std::string& name) const;

    // Called just before a finished effect hides and leaves the scene.
    void setRemovalCallback(Callback callback) { _removalCallback = std::move(callback); }
    // Called when the last layer has finished emitting.
    void setCompletionCallback(Callback callback) { _completionCallback = std::move(callback); }

private:
    void onLayerAllRemoved();
    void onLayerAllFinished();
    void queueRemoval();

    int _liveLayerCount = 0;
    int _layerCount = 0;
    int _emittingLayerCount = 0;
    std::string _pathName;
    Callback _removalCallback;
    Callback _completionCallback;
    // In name order, so that reset and pausing visit the layers the same way
    // every run. Not retained: the layers are children of the effect.
    std::map<std::string, ParticleLayer*> _layers;
    bool _pauseEmissions = false;
    LifeToken _lifeToken;
};

}  // namespace kx
