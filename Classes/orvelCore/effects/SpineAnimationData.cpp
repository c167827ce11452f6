/*
 * Loads a skeleton, its atlas and its binary action table into one shared object, and answers
 * lookups on that table. createWithFileName finds the files, parses the skeleton against the atlas
 * and then reads the table, whose boxes are stored by action name, so a lookup by index goes
 * through the name first. ATLAS_MAP is shared by all objects and filled once, the first time a
 * skeleton's atlas is not found under the expected name. Unknown actions give an empty name, -1 or
 * an empty box.
 */
#include "orvelCore/effects/SpineAnimationData.h"

#include <vector>

#include "engine/io/FileUtils.h"
#include "orvelCore/component/cache/AttachmentTextures.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/core/Tools.h"
#include "spine/Atlas.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/EngineTextureLoader.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"

namespace kx {

std::map<std::string, std::string> SpineAnimationData::ATLAS_MAP;

namespace {

// getActionNameByIndex returns a reference, so its empty answer has to be an object that outlives
// the call.
const std::string kEmptyText;

// Every atlas this class makes loads its pages through this one loader. It is
// never destroyed: atlases of data cached in singletons go after it at exit.
spine::EngineTextureLoader& textureLoader() {
    static auto* loader = new spine::EngineTextureLoader();
    return *loader;
}

GlobleConfig& config() { return *SingletonT<GlobleConfig>::getInstance(); }

bool fileExists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

engine::Rect readBox(InputStream& s) {
    // Two corners, x1, y1, x2, y2, become a position and a size: -20, 0, 30, 80 gives 50 by 80 at
    // (-20, 0). The reads stay in separate declarators because the order of function arguments is
    // not fixed. The differences are taken as int, so they cannot overflow 16 bits.
    const int x1 = s.ReadJInt16(), y1 = s.ReadJInt16(), x2 = s.ReadJInt16(), y2 = s.ReadJInt16();
    return engine::Rect(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                        static_cast<float>(y2 - y1));
}

}  // namespace

SpineAnimationData::SpineAnimationData() = default;

// The body runs before the members are destroyed, so the skeleton data is still whole here. It is
// null when parsing failed.
SpineAnimationData::~SpineAnimationData() {
    // Textures that nodes gave this skeleton's attachments go with it.
    if (_skeletonData) AttachmentTextures::releaseFor(*_skeletonData);
}

std::shared_ptr<SpineAnimationData> SpineAnimationData::createWithFileName(const std::string& name,
                                                                           const std::string& atlasName) {
    const std::string skeletonPath = config().getSpineJsonDataPath(name);
    if (!fileExists(skeletonPath)) return nullptr;
    std::string atlasPath = config().getSpineAtlasDataPath(atlasName.empty() ? name : atlasName);
    // The fallback goes by the skeleton's name, even when the caller asked for another atlas.
    if (!fileExists(atlasPath)) atlasPath = findAtlas(name);
    if (atlasPath.empty()) return nullptr;

    std::shared_ptr<SpineAnimationData> data(new SpineAnimationData());
    data->_skeletonFilePath = skeletonPath;
    // The object owns the atlas and the loader because the parsed attachments go on using the
    // atlas's regions; the JSON reader is needed for parsing only.
    data->_atlas = std::make_unique<spine::Atlas>(atlasPath, &textureLoader(), true);
    data->_attachmentLoader = std::make_unique<spine::AtlasAttachmentLoader>(data->_atlas.get());
    spine::SkeletonJson json(data->_attachmentLoader.get());
    json.setScale(1.0f);
    data->_skeletonData.reset(json.readSkeletonDataFile(skeletonPath));
    if (!data->_skeletonData) return nullptr;
    // The table is optional: without it the data is still returned, but no action index has a
    // name.
    data->addSoundTimeLineData(config().getSpineAnimationDataPath(name));
    return data;
}

void SpineAnimationData::loadAtlasMap() {
    // An empty map stands for not read yet.
    if (!ATLAS_MAP.empty()) return;
    const std::string& path = config().atlasMapPath;
    if (fileExists(path)) {
        std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
        if (!text.empty()) {
            // Otherwise the last skeleton name on a line would keep a carriage return and never
            // match.
            Tools::replace_all(text, "\r\n", "\n");
            for (const std::string& line : Tools::split(text, "\n")) {
                // A line "common:hero,pet" maps hero and pet to common. Without a colon both parts
                // are the whole line, so "boss" maps to itself. A skeleton named twice gets the
                // later atlas.
                const size_t colon = line.find(':');
                const std::string atlas = line.substr(0, colon);
                const std::string skeletons = colon == std::string::npos ? line : line.substr(colon + 1);
                for (const std::string& skeleton : Tools::split(skeletons, ","))
                    if (!skeleton.empty()) ATLAS_MAP[skeleton] = atlas;
            }
        }
    }
    // Never read again, even when it named nothing.
    if (ATLAS_MAP.empty()) ATLAS_MAP.emplace(std::string(), std::string());
}

std::string SpineAnimationData::findAtlas(const std::string& name) {
    loadAtlasMap();
    auto it = ATLAS_MAP.find(name);
    if (it == ATLAS_MAP.end()) return std::string();
    std::string path = config().getSpineAtlasDataPath(it->second);
    return fileExists(path) ? path : std::string();
}

void SpineAnimationData::addSoundTimeLineData(const std::string& path) {
    InputStream stream(path);
    if (stream.invalid()) return;
    addSoundTimeLineData(stream);
}

bool SpineAnimationData::addSoundTimeLineData(InputStream& s) {
    // Counts are signed; 0 or less means none. Every entry takes bytes, so a
    // damaged count ends with the stream.
    const int lines = s.ReadJInt16();
    // This first section is read and dropped, only to bring the stream to the actions behind it.
    for (int i = 0; i < lines && !s.overrun(); ++i) {
        s.ReadStringUTF8();
        const int entries = s.ReadJInt16();
        for (int e = 0; e < entries && !s.overrun(); ++e) {
            s.ReadStringUTF8();
            s.ReadJInt16();
        }
    }
    const int actions = s.ReadJInt16();
    for (int i = 0; i < actions && !s.overrun(); ++i) {
        std::string name = s.ReadStringUTF8();
        const engine::Rect attack = readBox(s);
        const engine::Rect collision = readBox(s);
        // Checked before storing, so a half-read action is dropped while the complete ones before
        // it stay.
        if (s.overrun()) break;
        // The index is the action's place in the table, from 0. If entries 0 and 2 are both
        // "walk", both indices give that name, the name gives 2, and the boxes are those of entry
        // 2.
        _actionNames[i] = name;
        _actionIndices[name] = i;
        _attackBoxes[name] = attack;
        _collisionBoxes[name] = collision;
    }
    return !s.overrun();
}

// The reference points into this object's table, so copy the name if it must outlive the data.
const std::string& SpineAnimationData::getActionNameByIndex(int index) const {
    auto it = _actionNames.find(index);
    return it == _actionNames.end() ? kEmptyText : it->second;
}

int SpineAnimationData::getActionIndexByName(const std::string& name) const {
    auto it = _actionIndices.find(name);
    return it == _actionIndices.end() ? -1 : it->second;
}

engine::Rect SpineAnimationData::getAttackBox(int actionIndex, int) const {
    auto name = _actionNames.find(actionIndex);
    if (name == _actionNames.end()) return engine::Rect();
    auto it = _attackBoxes.find(name->second);
    return it == _attackBoxes.end() ? engine::Rect() : it->second;
}

engine::Rect SpineAnimationData::getCollisionBox(int actionIndex, int) const {
    auto name = _actionNames.find(actionIndex);
    if (name == _actionNames.end()) return engine::Rect();
    auto it = _collisionBoxes.find(name->second);
    return it == _collisionBoxes.end() ? engine::Rect() : it->second;
}

// Asks the skeleton itself, not the action table, which may name an animation the skeleton does
// not have.
bool SpineAnimationData::hasAnimation(const std::string& name) const {
    return _skeletonData && _skeletonData->findAnimation(name) != nullptr;
}

}  // namespace kx
