#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "orvelCore/component/editorData/ExtendParticleData.h"
#include "orvelCore/component/editorData/PackedInfo.h"
#include "orvelCore/component/editorData/ParticleClipTextureData.h"
#include "orvelCore/component/editorData/ParticleCustomCreateZoneData.h"
#include "orvelCore/component/editorData/ParticleDynamicTextrueData.h"
#include "orvelCore/component/editorData/ParticleGroupEditorData.h"
#include "orvelCore/component/editorData/PathData.h"
#include "orvelCore/core/SingletonT.h"

namespace engine {
class FiniteTimeAction;
class Node;
}

namespace kx {

class InputStream;
class ParticleGroup;
class ParticleNode;

// Every record of the particle editor's data ("ParticleEx/particle.bin"):
// effects (layers of emitter trees), the emitter parameters by name path,
// create zones, clip and animated textures, motion paths and packed atlases,
// each in a map by key where the first record of a key wins. Also the table
// of global particle event callbacks.
//
// Reached through kx::SingletonT<kx::ExtendParticleDataManager>; engine
// thread only.
class ExtendParticleDataManager : public SingletonT<ExtendParticleDataManager> {
public:
    // (id, first text, integer parameter, number parameter, second text,
    //  emitting node, target node or null, x, y)
    using EventCallback = std::function<void(int, const std::string&, int, float, const std::string&, engine::Node*,
                                             engine::Node*, float, float)>;

    // Emitter trees nested deeper than this are taken as damage: reading
    // stops there.
    static constexpr int kMaxEmitterDepth = 32;
    // Tag of the motion-path action running on a particle node.
    static constexpr int kPathActionTag = 345;
    // Most passes built for one run of a path that is rebuilt each pass and
    // repeated a given number of times; the repeat count is the file's.
    static constexpr int kMaxRebuiltPasses = 1000;

    ExtendParticleDataManager() = default;
    ExtendParticleDataManager(const ExtendParticleDataManager&) = delete;
    ExtendParticleDataManager& operator=(const ExtendParticleDataManager&) = delete;

    // Reads the file into the maps (a missing or cut file leaves them empty or
    // holding the records read whole before the cut), then registers the
    // default callbacks where their ids are free. Clears the editor-preview
    // flag and switches the emitters' debug overlay off
    // (ParticleSystemExtend::ParticleDebugShowOpacity = 0). Logs nothing.
    void initWithFile(const std::string& path);
    void init(InputStream& stream);

    // Forgets every record and callback and the version; the editor-preview
    // flag is kept. For tools and tests that load several files in one
    // process: no emitter bound to a record may be alive.
    void clear();

    int getVersion() const { return _version; }
    const std::string& getHeaderText() const { return _header; }
    // Set when the manager is built, cleared by loading a file. While it is
    // set, emitters draw the create zone of the emitter and zone selected
    // here, and finished effects and emitters hide instead of leaving.
    bool isEditorPreview() const { return _editorPreview; }
    void setEditorPreview(bool preview) { _editorPreview = preview; }
    void setEditorSelection(const std::string& emitterNamePath, int zoneIndex) {
        _editorEmitterPath = emitterNamePath;
        _editorZoneIndex = zoneIndex;
    }
    const std::string& getEditorEmitterPath() const { return _editorEmitterPath; }
    int getEditorZoneIndex() const { return _editorZoneIndex; }

    // A new running effect of the record, at its position and z-order with
    // its motion path started; the caller adds it to the scene. Null for a
    // name the data lacks.
    ParticleGroup* createParticleGroupByName(const std::string& name);
    // The same at the given position (the positioned form of
    // ParticleGroupEditorData::createParticleGroup, which see).
    ParticleGroup* createParticleGroupByName(const std::string& name, float x, float y);
    // Fills the maps with a complete effect "test1" built in code (one layer,
    // one emitter with a child riding on its particles), for use without the
    // data file.
    void initTestData();

    ExtendParticleData* getParticleDataByNamePath(const std::string& namePath);
    ParticleGroupEditorData* getParticleGroupEditorData(const std::string& name);
    // names: effect, layer, emitter, child ...
    ParticleEmitterEditorData* getParticleEmitterEditorData(const std::vector<std::string>& names);
    ParticleCustomCreateZoneData* getParticleCustomCreateZoneData(const std::string& name);
    ParticleClipTextureData* getParticleClipTextureData(const std::string& name);
    ParticleDynamicTextrueData* getParticleDynamicTextrueData(const std::string& name);
    bool isPackedDataExist(const std::string& name) const;
    PackedInfo* getPackedData(const std::string& name);
    // The shared empty path for an unknown name.
    const PathData& getPathData(const std::string& name) const;
    void addPathData(const PathData& path);

    // ---- Motion paths (every "value +- variance" is drawn from the engine's
    // random helper in [value - variance, value + variance), in the order the
    // fields stand in a path point) ----
    // The action wrapped in the ease of that type (0 none, 1 to 30 the
    // engine's eases, elastic ones with period 0.3); null for a null action
    // or a type outside 0-30.
    static engine::FiniteTimeAction* createEaseAction(int easeType, engine::FiniteTimeAction* action);
    // One pass along the path for the node: per point a movement (kind 0 a
    // relative move, kind 1 a relative Bezier curve) with its rotation, scale,
    // skew and event calls alongside, the points in sequence, the path's ease
    // around them. A point with no movement (another kind, or an ease outside
    // 0-30) is left out with everything it carries. Null for an unknown path,
    // no node, no point that moves, or a path ease outside 0-30.
    engine::FiniteTimeAction* getPathAction(const std::string& pathName, engine::Node* node);
    // Places the node at its base position plus the path's offset, then runs
    // the path on it (tag kPathActionTag): a pass repeated the repeat count,
    // that many rebuilt passes, one pass for ever, or a pass that starts the
    // path again from the base position when it ends. Nothing for a null node
    // or an unknown path. A looping path whose pass takes no time runs at most
    // one pass a frame.
    void runPathToNode(const std::string& pathName, ParticleNode* node);
    // A path event's call: its global callback (nothing when there is none)
    // with the node's origin in the space of its target's parent for an
    // effect node and an id other than 0, else at (0, 0).
    void callPathEvent(const EventData& event, engine::Node* node);

    const std::map<std::string, ExtendParticleData>& getParticleDatas() const { return _particleDatas; }
    const std::map<std::string, ParticleGroupEditorData>& getParticleGroups() const { return _groups; }
    const std::map<std::string, ParticleCustomCreateZoneData>& getCreateZones() const { return _createZones; }
    const std::map<std::string, ParticleClipTextureData>& getClipTextures() const { return _clipTextures; }
    const std::map<std::string, ParticleDynamicTextrueData>& getDynamicTextures() const { return _dynamicTextures; }
    const std::map<std::string, PathData>& getPaths() const { return _paths; }
    const std::map<std::string, PackedInfo>& getPackedDatas() const { return _packed; }

    // Null when nothing is registered under the id.
    EventCallback getGlobleParticleEventCallBack(int id) const;
    // Registers unless the id is taken; true when registered.
    bool addGlobleParticleEventCallBack(int id, EventCallback callback);

    // Running emitters point at their records: none of the erasing
    // operations may run while an effect built from the data lives.
    void DeleteParticleGroupEditorDataByName(const std::string& name);
    void DeleteExtendParticleDataByPath(const std::string& namePath);
    // Splits at "\": effect, layer[, emitter ...]; erases the last one named.
    void DeleteParticleEditorDataByPath(const std::string& namePath);

    // Plays the sound named by the first text (id 0's default).
    static void ParticleEventPlaySound(int id, const std::string& text1, int intParam, float floatParam,
                                       const std::string& text2, engine::Node* node, engine::Node* target, float x,
                                       float y);

    // Creates the effect named by the first text (id 1's default), tagged
    // ParticleGroup::kSpawnedEffectTag, at (x, y) in the target's parent,
    // local z-order = id + the target's. Nothing without a target node (every
    // sub-emitter has none) or for an unknown effect.
    static void ParticleEventSpawnEffect(int id, const std::string& text1, int intParam, float floatParam,
                                         const std::string& text2, engine::Node* node, engine::Node* target, float x,
                                         float y);

private:
    bool readEmitter(InputStream& s, const std::string& parentPath, int depth, ParticleEmitterEditorData& out);
    void readParticleData(InputStream& s);

    int _version = 0;
    std::string _header;
    bool _editorPreview = true;
    std::string _editorEmitterPath;
    int _editorZoneIndex = 0;
    std::map<std::string, ExtendParticleData> _particleDatas;
    std::map<std::string, ParticleGroupEditorData> _groups;
    std::map<std::string, ParticleCustomCreateZoneData> _createZones;
    std::map<std::string, ParticleClipTextureData> _clipTextures;
    std::map<std::string, ParticleDynamicTextrueData> _dynamicTextures;
    std::map<std::string, PathData> _paths;
    std::map<std::string, PackedInfo> _packed;
    std::map<int, EventCallback> _callbacks;
};

}  // namespace kx
