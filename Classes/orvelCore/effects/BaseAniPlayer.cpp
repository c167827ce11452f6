/*
 * Picks and builds the inner animation player for a class id or file name by testing which asset
 * file exists, and supplies the state and default behaviour the player kinds inherit. A class id
 * is first turned into a file name; the clip file is tested before the skeleton action file, and
 * with neither the result is null. In the base part, a few setters store values in protected
 * fields for derived players to use, and many other virtual methods do nothing or return a neutral
 * value until a kind overrides them. Nothing here advances an animation.
 */
#include "orvelCore/effects/BaseAniPlayer.h"

#include "engine/io/FileUtils.h"
#include "engine/render/GLProgramState.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/ClipAniPlayer.h"
#include "orvelCore/effects/SpineAniPlayer.h"

namespace kx {

namespace {

const GlobleConfig& config() { return *SingletonT<GlobleConfig>::getInstance(); }

bool fileExists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

bool hasClipFile(const std::string& fileName) { return fileExists(config().getAnimationDataPath(fileName)); }

bool hasSkeletonActionFile(const std::string& fileName) {
    return fileExists(config().getSpineAnimationDataPath(fileName));
}

// The scene configuration answers "__cantFind__" for a class it does not list.
const std::string& fileNameOfClass(int aniClass) {
    return SingletonT<SceneCommonDataManager>::getInstance()->getAniFileNameByClassID(aniClass);
}

}  // namespace

// ---- Choosing the kind -------------------------------------------------------------

BaseAniPlayer* BaseAniPlayer::create(const AnimationID& id) {
    return create(id.aniClass, id.actionId, id.sequenceId, id.selfUpdate, id.playState, id.playType);
}

BaseAniPlayer* BaseAniPlayer::create(int aniClass, int actionId, int sequenceId, bool selfUpdate, AniPlayState state,
                                     AniPlayType type) {
    const std::string& fileName = fileNameOfClass(aniClass);
    // The clip test comes first, so a name that has both files gives a clip player. The class id,
    // not the file name, is passed on, so the player does its own lookup by class.
    if (hasClipFile(fileName)) return ClipAniPlayer::create(aniClass, actionId, sequenceId, selfUpdate, state, type);
    if (hasSkeletonActionFile(fileName))
        return SpineAniPlayer::create(aniClass, actionId, sequenceId, selfUpdate, state, type);
    return nullptr;
}

// Same choice as the overload by class, but the name is used as given and passed on. A name
// without a class can therefore still be played if its file exists.
BaseAniPlayer* BaseAniPlayer::create(const std::string& fileName, int actionId, int sequenceId, bool selfUpdate,
                                     AniPlayState state, AniPlayType type) {
    if (hasClipFile(fileName)) return ClipAniPlayer::create(fileName, actionId, sequenceId, selfUpdate, state, type);
    if (hasSkeletonActionFile(fileName))
        return SpineAniPlayer::create(fileName, actionId, sequenceId, selfUpdate, state, type);
    return nullptr;
}

int BaseAniPlayer::getPlayerType(const AnimationID& id) { return getPlayerTypeByFileName(fileNameOfClass(id.aniClass)); }

// The tests must stay in the same order as in both create overloads, or the reported kind would
// differ from the player that create builds. Only file existence is checked, so a kind other than
// 0 does not promise that the data loads.
int BaseAniPlayer::getPlayerTypeByFileName(const std::string& fileName) {
    if (hasClipFile(fileName)) return kClipPlayer;
    if (hasSkeletonActionFile(fileName)) return kSpinePlayer;
    return kNoPlayer;
}

// ---- The shared base ------------------------------------------------------------------

BaseAniPlayer::BaseAniPlayer() : _token(makeLifeToken()) {}

// Drops the token before the members and the node base are destroyed, so queued work holding a
// weak copy finds it expired and leaves the player alone.
BaseAniPlayer::~BaseAniPlayer() { _token.reset(); }

void BaseAniPlayer::setGLProgramState(engine::GLProgramState* state) { engine::Node::setGLProgramState(state); }

int BaseAniPlayer::getPlayerType() const { return kNoPlayer; }
engine::GLProgramState* BaseAniPlayer::getBaseGLProgramState() const { return nullptr; }
BaseAniPlayer* BaseAniPlayer::clone(bool) const { return nullptr; }
void BaseAniPlayer::reset() {}
void BaseAniPlayer::resetAnimation(const AnimationID&) {}
void BaseAniPlayer::setPlayState(AniPlayState, bool) {}
void BaseAniPlayer::setPlayType(AniPlayType, bool) {}
void BaseAniPlayer::autoSetSequenceID() {}
void BaseAniPlayer::setActionID(int, bool, int) {}
int BaseAniPlayer::getActionCount() const { return 0; }
int BaseAniPlayer::getSequenceCount() const { return 0; }
int BaseAniPlayer::getSequenceCount(int) const { return 0; }
void BaseAniPlayer::setSequenceID(int) {}
int BaseAniPlayer::getSuitChangeID(int) const { return 0; }
void BaseAniPlayer::setSuitChange(int, int) {}
void BaseAniPlayer::clearSuitChangeData() {}

// Setting the current value again returns early and so does not cause a redraw. Only a real change
// sets the refresh flag; nothing is mirrored here.
void BaseAniPlayer::setFlippedX(bool flipped) {
    if (flipped == _flippedX) return;
    _flippedX = flipped;
    _needRefresh = true;
}

void BaseAniPlayer::breakTrack(int) {}
void BaseAniPlayer::setEnablePlaySound(bool enable) { _playSound = enable; }

// The flag and the schedule are changed together, so isSelfUpdate matches what was last asked of
// the scheduler. An override should keep both steps or call this one.
void BaseAniPlayer::setSelfUpdate(bool selfUpdate) {
    _selfUpdate = selfUpdate;
    if (selfUpdate)
        scheduleUpdate();
    else
        unscheduleUpdate();
}

bool BaseAniPlayer::isKeyFrameDataNeedToDeal() const { return false; }
// The 0 returned for absent data can also be a real value in a kind that has such data; the
// matching Exist query tells the two apart.
int BaseAniPlayer::getKeyFrameBaseData(int) const { return 0; }
int BaseAniPlayer::getKeyFrameBaseData(int, int, int) const { return 0; }
int BaseAniPlayer::getKeyFrameCustomData(int) const { return 0; }
int BaseAniPlayer::getKeyFrameCustomData(int, int, int) const { return 0; }
engine::Rect BaseAniPlayer::getKeyFrameCustomZoneData(int) const { return engine::Rect(); }
engine::Rect BaseAniPlayer::getKeyFrameCustomZoneData(int, int, int) const { return engine::Rect(); }
bool BaseAniPlayer::isKeyFrameBaseDataExist(int) const { return false; }
bool BaseAniPlayer::isKeyFrameCustomDataExist(int) const { return false; }
bool BaseAniPlayer::isKeyFrameCustomZoneDataExist(int) const { return false; }
bool BaseAniPlayer::isKeyFrameBaseDataExist(int, int, int) const { return false; }
bool BaseAniPlayer::isKeyFrameCustomDataExist(int, int, int) const { return false; }
bool BaseAniPlayer::isKeyFrameCustomZoneDataExist(int, int, int) const { return false; }
engine::Rect BaseAniPlayer::getAttackBox() const { return engine::Rect(); }
engine::Rect BaseAniPlayer::getCollisionBox() const { return engine::Rect(); }
// Replaces the stored amount rather than adding to it: 3 and then 5 leaves 5.
void BaseAniPlayer::setExDuration(int frames) { _exDuration = frames; }
void BaseAniPlayer::setShowColAtkBoxRect(bool) {}
void BaseAniPlayer::setShowCustomZoneBox(int, bool, const engine::Color4F&) {}
void BaseAniPlayer::setPlayOverFunction(const PlayOverFunction& function) { _playOverFunction = function; }
void BaseAniPlayer::setEventNameListener(const EventNameFunction&) {}

// The flag records that a blend function was chosen, since the stored function alone cannot tell a
// chosen value from the default. This class has no setter that turns the flag off again.
void BaseAniPlayer::setCustomBlendFunc(const engine::BlendFunc& blend) {
    _customBlend = true;
    _blendFunc = blend;
}

void BaseAniPlayer::setPlayRate(float rate) { _playRate = rate; }
float BaseAniPlayer::getPlayRate() const { return _playRate; }

// The skin name is ignored here; a kind that needs it has to override this method.
void BaseAniPlayer::setI18nFunc(const TranslateFunction& translate, const std::string&) { _translate = translate; }

std::vector<BaseAniPlayer::Polygon> BaseAniPlayer::getCollisionPolygons(const std::string&) const { return {}; }

void BaseAniPlayer::setSuitChangeMap(const std::map<int, int>& suitChanges) { _suitChanges = suitChanges; }

}  // namespace kx
