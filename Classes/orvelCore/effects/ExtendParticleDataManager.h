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
class Node;
}

namespace kx {

class InputStream;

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

    ExtendParticleDataManager() = default;
    ExtendParticleDataManager(const ExtendParticleDataManager&) = delete;
    ExtendParticleDataManager& operator=(const ExtendParticleDataManager&) = delete;

    // Reads the file into the maps (a missing or cut file leaves them empty or
    // holding the records read whole before the cut), then registers the
    // default callbacks where their ids are free. Logs nothing.
    void initWithFile(const std::string& path);
    void init(InputStream& stream);

    int getVersion() const { return _version; }
    const std::string& getHeaderText() const { return _header; }
    bool isEditorPreview() const { return _editorPreview; }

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

    void DeleteParticleGroupEditorDataByName(const std::string& name);
    void DeleteExtendParticleDataByPath(const std::string& namePath);
    // Splits at "\": effect, layer[, emitter ...]; erases the last one named.
    void DeleteParticleEditorDataByPath(const std::string& namePath);

    // Plays the sound named by the first text (id 0's default).
    static void ParticleEventPlaySound(int id, const std::string& text1, int intParam, float floatParam,
                                       const std::string& text2, engine::Node* node, engine::Node* target, float x,
                                       float y);

private:
    bool readEmitter(InputStream& s, const std::string& parentPath, int depth, ParticleEmitterEditorData& out);
    void readParticleData(InputStream& s);

    int _version = 0;
    std::string _header;
    bool _editorPreview = true;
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
