/*
 * Reads the scene configuration in one forward pass into lookup tables: a header, the actor
 * classes, four-text records and the additive images. A class's id is its position in the file,
 * and the name and flag tables refer back to classes by that id. Texture paths are a separate
 * memo, filled on request and untouched by loading.
 */
#include "orvelCore/core/SceneCommonDataManager.h"

#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

namespace {
const std::string kCantFind = "__cantFind__";
}

SceneCommonDataManager::SceneCommonDataManager() = default;
SceneCommonDataManager::~SceneCommonDataManager() = default;

bool SceneCommonDataManager::initWithFile(const std::string& path) {
    InputStream stream(path);
    // Returns before init, so a file that yields no bytes leaves the tables of an earlier load as
    // they were.
    if (stream.invalid()) {
        DataFileReport::checkStream(path, stream);
        return false;
    }
    const bool read = init(stream);
    DataFileReport::checkStream(path, stream);
    return read;
}

// Sections are read in file order. After an overrun every further count reads as 0, so the later
// tables are cleared and stay empty while the complete entries before the cut remain.
bool SceneCommonDataManager::init(InputStream& s) {
    for (auto& h : _header) h = s.ReadJInt16();
    int n = s.ReadJInt16();
    _classes.clear();
    _classIdByName.clear();
    _flaggedClassIds.clear();
    for (int id = 0; id < n && !s.overrun(); ++id) {
        ActorClass c;
        c.flag = s.ReadBool();
        c.resType = s.ReadInt8();
        c.extra1 = s.ReadInt8();
        c.extra2 = s.ReadInt8();
        c.aniFileName = s.ReadStringUTF8();
        if (s.overrun()) break;
        // A later duplicate name takes the name over.
        _classIdByName[c.aniFileName] = id;
        // The name is moved away here, so the name table must be filled first. Stopping before
        // this line on an overrun keeps ids equal to positions in the list.
        _classes.push_back(std::move(c));
    }
    // Numbers the flagged classes from 0 in id order: with flags on classes 2 and 5, 0 gives 2 and
    // 1 gives 5.
    int k = 0;
    for (size_t id = 0; id < _classes.size(); ++id)
        if (_classes[id].flag) _flaggedClassIds[k++] = static_cast<int>(id);

    int m = s.ReadJInt16();
    _records.clear();
    for (int i = 0; i < m && !s.overrun(); ++i) {
        std::array<std::string, 4> record;
        for (auto& text : record) text = s.ReadStringUTF8();
        if (s.overrun()) break;
        _records.push_back(std::move(record));
    }

    int images = s.ReadJInt16();
    _additiveImages.clear();
    for (int i = 0; i < images && !s.overrun(); ++i) {
        std::string name = s.ReadStringUTF8();
        bool additive = s.ReadBool();
        if (s.overrun()) break;
        // Stored with the prefix because queries pass the prefixed path. The value is the image's
        // position among all images, additive or not.
        if (additive) _additiveImages["vfs/" + name] = i;
    }
    return !s.overrun();
}

const std::string& SceneCommonDataManager::getAniFileNameByClassID(int classId) const {
    const ActorClass* c = getActorClass(classId);
    return c ? c->aniFileName : kCantFind;
}

int SceneCommonDataManager::getClassIDByAniFileName(const std::string& name) const {
    auto it = _classIdByName.find(name);
    return it == _classIdByName.end() ? -1 : it->second;
}

const SceneCommonDataManager::ActorClass* SceneCommonDataManager::getActorClass(int classId) const {
    if (classId < 0 || classId >= static_cast<int>(_classes.size())) return nullptr;
    return &_classes[static_cast<size_t>(classId)];
}

int SceneCommonDataManager::getFlaggedClassID(int k) const {
    auto it = _flaggedClassIds.find(k);
    return it == _flaggedClassIds.end() ? -1 : it->second;
}

bool SceneCommonDataManager::isImageNeedBlendAdditive(const std::string& path) const {
    return _additiveImages.count(path) != 0;
}

// The path is built once per name. The returned reference stays valid as the memo grows, because
// an unordered_map does not move its elements and none are erased.
const std::string& SceneCommonDataManager::getClipAnimationTextureFullPath(const std::string& name) {
    auto it = _texturePathMemo.find(name);
    if (it == _texturePathMemo.end())
        it = _texturePathMemo.emplace(name, SingletonT<GlobleConfig>::getInstance()->getAnimationImagePath(name)).first;
    return it->second;
}

// Tells whether the path was already requested through the method above; it does not look for a
// file.
bool SceneCommonDataManager::isClipAnimationTextureFullPathExist(const std::string& name) const {
    return _texturePathMemo.count(name) != 0;
}

}  // namespace kx
