#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Rect.h"

namespace spine {
class Atlas;
class AttachmentLoader;
class SkeletonData;
}  // namespace spine

namespace kx {

class InputStream;

// One loaded skeleton: the runtime's atlas, skeleton data ("EFFECT/%s.json"
// read at scale 1.0) and the attachment loader over the atlas, all owned, plus
// the skeleton's action table from its skeleton action file
// ("ANIMATION/%s.sp": action names by index, an attack and a collision box
// per action). Shared through shared pointers: kx::EditorDataManager keeps
// the only cache of them (by skeleton name) and every skeleton node made from
// one holds it.
//
// Files are found through kx::GlobleConfig's path formats and read through
// the engine's file utilities, so asset indirection applies. Engine thread
// only.
class SpineAnimationData {
public:
    // Skeleton name -> atlas name, from "EFFECT/atlas.map"; filled at the
    // first atlas lookup and never changed afterwards (a map that is missing
    // or names nothing leaves the one entry "" -> "", so the file is read
    // once).
    static std::map<std::string, std::string> ATLAS_MAP;

    // Null when the skeleton file is missing, when no atlas is found (the
    // atlas of the given name, else of the skeleton's name, else the one the
    // atlas map names for the skeleton) or when the runtime cannot read the
    // skeleton. A missing or unreadable action file leaves the table empty.
    static std::shared_ptr<SpineAnimationData> createWithFileName(const std::string& name,
                                                                  const std::string& atlasName);

    // The path of the atlas "EFFECT/atlas.map" names for the skeleton, when
    // that atlas file exists; otherwise an empty text.
    static std::string findAtlas(const std::string& name);
    // Reads "EFFECT/atlas.map" into ATLAS_MAP while the map is empty. Each
    // line is an atlas name, a colon and the names of the skeletons that use
    // it, separated by commas (Windows or Unix line ends); a later line wins.
    static void loadAtlasMap();

    ~SpineAnimationData();
    SpineAnimationData(const SpineAnimationData&) = delete;
    SpineAnimationData& operator=(const SpineAnimationData&) = delete;

    // Reads a skeleton action file into the action table; nothing happens
    // when it cannot be opened. Sound time lines are read and skipped. An
    // action's index is its position; a repeated name keeps its last boxes
    // under the name and both indices. A cut file keeps the actions read
    // whole; false then (and true for a file read to its end).
    void addSoundTimeLineData(const std::string& path);
    bool addSoundTimeLineData(InputStream& stream);

    // The action name under the index, or a static empty text.
    const std::string& getActionNameByIndex(int index) const;
    // The action's box, or the zero rectangle when the index names no action.
    // The second argument is not used.
    engine::Rect getAttackBox(int actionIndex, int unused = 0) const;
    engine::Rect getCollisionBox(int actionIndex, int unused = 0) const;
    // -1 for a name that is not in the table.
    int getActionIndexByName(const std::string& name) const;
    int getActionCount() const { return static_cast<int>(_actionNames.size()); }

    // True when the skeleton data has an animation of that name.
    bool hasAnimation(const std::string& name) const;

    spine::Atlas* getAtlas() const { return _atlas.get(); }
    spine::SkeletonData* getSkeletonData() const { return _skeletonData.get(); }
    spine::AttachmentLoader* getAttachmentLoader() const { return _attachmentLoader.get(); }
    // The skeleton file the data was read from.
    const std::string& getSkeletonFilePath() const { return _skeletonFilePath; }

private:
    SpineAnimationData();

    // Destroyed in this order: skeleton data, loader, atlas.
    std::unique_ptr<spine::Atlas> _atlas;
    std::unique_ptr<spine::AttachmentLoader> _attachmentLoader;
    std::unique_ptr<spine::SkeletonData> _skeletonData;
    std::string _skeletonFilePath;
    std::unordered_map<int, std::string> _actionNames;
    std::unordered_map<std::string, int> _actionIndices;
    std::unordered_map<std::string, engine::Rect> _collisionBoxes;
    std::unordered_map<std::string, engine::Rect> _attackBoxes;
};

}  // namespace kx
