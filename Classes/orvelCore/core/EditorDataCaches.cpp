// The caches of kx::EditorDataManager: loaded clip-animation and skeleton data.
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AnimationData.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "spine/Animation.h"
#include "spine/Atlas.h"
#include "spine/AtlasPage.h"
#include "spine/SkeletonData.h"

namespace kx {

namespace {

// Turns a class id into the file name used as cache key, so lookups by id and by name share the
// same entries.
const std::string& aniFileName(int classId) {
    return SingletonT<SceneCommonDataManager>::getInstance()->getAniFileNameByClassID(classId);
}

}  // namespace

// Loads on the first request and hands out the same shared object afterwards. A failed load is not
// cached, so the next request tries the file again. The key is the plain name, not the path built
// from it.
std::shared_ptr<AnimationData> EditorDataManager::getAnimationDataBy(const std::string& name) {
    auto it = _animationData.find(name);
    if (it != _animationData.end()) return it->second;
    std::shared_ptr<AnimationData> data =
        AnimationData::createWithFileName(SingletonT<GlobleConfig>::getInstance()->getAnimationDataPath(name));
    if (data) _animationData.emplace(name, data);
    return data;
}

std::shared_ptr<AnimationData> EditorDataManager::getAnimationDataBy(int classId) {
    return getAnimationDataBy(aniFileName(classId));
}

// The cache key is the name alone, so atlasName matters only for the call that loads; later calls
// get the cached data whatever atlas they pass.
std::shared_ptr<SpineAnimationData> EditorDataManager::getSpineAnimationDataBy(const std::string& name,
                                                                               const std::string& atlasName) {
    auto it = _spineData.find(name);
    if (it != _spineData.end()) return it->second;
    std::shared_ptr<SpineAnimationData> data = SpineAnimationData::createWithFileName(name, atlasName);
    if (data) _spineData.emplace(name, data);
    return data;
}

std::shared_ptr<SpineAnimationData> EditorDataManager::getSpineAnimationDataBy(int classId) {
    return getSpineAnimationDataBy(aniFileName(classId), std::string());
}

// May load the skeleton as a side effect. The result is -1 when the data, its skeleton or the
// animation for this action index is missing.
float EditorDataManager::getSpineAnimationDurationBy(int classId, int actionIndex) {
    std::shared_ptr<SpineAnimationData> data = getSpineAnimationDataBy(classId);
    if (!data || !data->getSkeletonData()) return -1.0f;
    const spine::Animation* animation = data->getSkeletonData()->findAnimation(data->getActionNameByIndex(actionIndex));
    return animation ? animation->getDuration() : -1.0f;
}

// Drops the cache's share of the data. Holders of the shared pointer keep theirs, and the next
// request loads a new object. The texture keys must go before the erase, because the atlas is
// reached through the entry and may die with it.
void EditorDataManager::unloadSpineAnimation(const std::string& name) {
    auto it = _spineData.find(name);
    if (it == _spineData.end()) return;
    if (spine::Atlas* atlas = it->second->getAtlas()) {
        // Only the cache's keys go: each page holds its own reference to its
        // texture, so nodes still drawing the skeleton keep their pictures.
        engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
        const GlobleConfig* config = SingletonT<GlobleConfig>::getInstance();
        for (const auto& page : atlas->getPages())
            textures->removeTextureForKey(config->getSpineImageDataPath_(page->name));
    }
    _spineData.erase(it);
}

// Unlike unloadSpineAnimation, this leaves the atlas pages' keys in the texture cache.
void EditorDataManager::clearAnimationCaches() {
    _animationData.clear();
    _spineData.clear();
}

}  // namespace kx
