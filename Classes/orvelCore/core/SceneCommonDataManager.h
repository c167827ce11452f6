#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "orvelCore/core/SingletonT.h"

namespace kx {

class InputStream;

// "Scene/scene.config": for each actor class its animation file name and
// resource type, and the set of clip-animation images drawn additively.
class SceneCommonDataManager : public SingletonT<SceneCommonDataManager> {
public:
    using ActorResType = int8_t;

    struct ActorClass {
        bool flag = false;
        ActorResType resType = 0;
        int8_t extra1 = 0;
        int8_t extra2 = 0;
        std::string aniFileName;
    };

    SceneCommonDataManager();
    ~SceneCommonDataManager();

    // Reads the file; a missing one leaves the manager empty. False for a
    // missing or truncated file (what was read before the cut is kept).
    bool initWithFile(const std::string& path);
    bool init(InputStream& stream);

    // The class's animation file name, or "__cantFind__" for an unknown id.
    const std::string& getAniFileNameByClassID(int classId) const;
    // The class id of an animation file name; -1 when it is not there.
    int getClassIDByAniFileName(const std::string& name) const;
    const std::unordered_map<std::string, int>& getClassIdsByAniFileName() const { return _classIdByName; }
    int getActorClassCount() const { return static_cast<int>(_classes.size()); }
    const ActorClass* getActorClass(int classId) const;
    // The class id of the k-th flagged class; -1 when there is none.
    int getFlaggedClassID(int k) const;
    const std::array<int16_t, 4>& getHeader() const { return _header; }
    const std::vector<std::array<std::string, 4>>& getRecords() const { return _records; }

    // Whether the path ("vfs/" + image name) blends additively.
    bool isImageNeedBlendAdditive(const std::string& path) const;
    // "vfs/" + name, remembered on first use.
    const std::string& getClipAnimationTextureFullPath(const std::string& name);
    bool isClipAnimationTextureFullPathExist(const std::string& name) const;

private:
    std::array<int16_t, 4> _header{};
    std::vector<ActorClass> _classes;
    std::unordered_map<std::string, int> _classIdByName;
    std::unordered_map<int, int> _flaggedClassIds;
    std::vector<std::array<std::string, 4>> _records;
    std::unordered_map<std::string, int> _additiveImages;
    std::unordered_map<std::string, std::string> _texturePathMemo;
};

}  // namespace kx
