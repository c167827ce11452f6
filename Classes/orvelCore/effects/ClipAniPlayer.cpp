/*
 * Plays clip animations from shared, read-only AnimationData: it creates players, tracks the
 * current action, sequence and elapsed time, and answers queries about them. Creation stores the
 * data, sets the starting position and then builds a pool of hidden sprites big enough for the
 * largest frame. The state setters change only fields and raise the refresh flag, leaving the
 * sprites to be redrawn later. The data must be in place before an action is chosen, because the
 * sequence count that limits the position comes from it. A reset to other data is queued on the
 * engine thread, since it replaces the child nodes.
 */
#include "orvelCore/effects/ClipAniPlayer.h"

#include "engine/render/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AnimationData.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/SpriteEx.h"

namespace kx {

namespace {

EditorDataManager* cache() { return SingletonT<EditorDataManager>::getInstance(); }

// Negative sizes mark an absent rectangle and keep it distinct from a stored zero rectangle.
const engine::Rect kNoRect(-1, -1, -1, -1);

}  // namespace

bool ClipAniPlayer::sUseAntialiasTextures_ = true;

// ---- Creation ------------------------------------------------------------------------

ClipAniPlayer* ClipAniPlayer::createWithData(const std::shared_ptr<AnimationData>& data, int aniClass, int actionId,
                                             int sequenceId, bool selfUpdate, AniPlayState state, AniPlayType type) {
    if (!data) return nullptr;
    auto* player = new ClipAniPlayer();
    player->autorelease();
    player->_aniClass = aniClass;
    // Must precede startAt and initAllPlayerAniChildren: without data the sequence count and the
    // sprite count are both 0, so the requested sequence would be refused and no sprites made.
    player->_data = data;
    player->startAt(actionId, state, type, sequenceId);
    player->initAllPlayerAniChildren();
    player->setCascadeColorEnabled(true);
    player->setCascadeOpacityEnabled(true);
    player->setSelfUpdate(selfUpdate);
    return player;
}

ClipAniPlayer* ClipAniPlayer::create(const AnimationID& id) {
    return create(id.aniClass, id.actionId, id.sequenceId, id.selfUpdate, id.playState, id.playType);
}

ClipAniPlayer* ClipAniPlayer::create(int aniClass, int actionId, int sequenceId, bool selfUpdate, AniPlayState state,
                                     AniPlayType type) {
    return createWithData(cache()->getAnimationDataBy(aniClass), aniClass, actionId, sequenceId, selfUpdate, state,
                          type);
}

ClipAniPlayer* ClipAniPlayer::create(const std::string& fileName, int actionId, int sequenceId, bool selfUpdate,
                                     AniPlayState state, AniPlayType type) {
    const int aniClass = SingletonT<SceneCommonDataManager>::getInstance()->getClassIDByAniFileName(fileName);
    return createWithData(cache()->getAnimationDataBy(fileName), aniClass, actionId, sequenceId, selfUpdate, state,
                          type);
}

ClipAniPlayer::~ClipAniPlayer() = default;

// The order matters. The first three calls each move to the default start sequence, so the
// requested sequence has to be set last or it would be overwritten.
void ClipAniPlayer::startAt(int actionId, AniPlayState state, AniPlayType type, int sequenceId) {
    setActionID(actionId, true, 0);
    setPlayState(state, true);
    setPlayType(type, true);
    setSequenceID(sequenceId);
}

void ClipAniPlayer::initAllPlayerAniChildren() {
    removeAllChildrenWithCleanup(true);
    _sprites.clear();
    // The box nodes were children and went with the removal above, so the old pointers must be
    // cleared before the boxes are created again.
    _collisionBoxNode = _attackBoxNode = nullptr;
    if (_showBoxes) setShowColAtkBoxRect(true, true);
    resetCustomZoneBox();
    // One sprite per module of the largest frame: frames of 3, 7 and 5 modules need 7 sprites, and
    // the smaller frames use only part of them.
    const int count = _data ? _data->getMaxFrameModuleCount() : 0;
    _sprites.reserve(count);
    for (int j = 0; j < count; ++j) {
        SpriteEx* sprite = SpriteEx::create();
        sprite->setVisible(false);
        // The index is also the z-order, so a later sprite draws over an earlier one.
        addChild(sprite, j);
        _sprites.push_back(sprite);
    }
    // The shader belonged to the sprites just removed, so the new ones need it applied again.
    if (!_shaderName.empty()) setUseCustomFSHShader(_shaderName);
    // The new sprites show nothing until the sequence is drawn.
    _needRefresh = true;
}

// Shares the animation data and repeats the creation steps with this player's current values. The
// argument is ignored. The action becomes the copy's initial action too, so reset on the copy
// returns to it.
BaseAniPlayer* ClipAniPlayer::clone(bool) const {
    if (!_data) return nullptr;
    auto* copy = new ClipAniPlayer();
    copy->autorelease();
    copy->_aniClass = _aniClass;
    copy->_data = _data;
    copy->setActionID(_actionId, true, 0);
    copy->setPlayState(_playState, true);
    copy->setPlayType(_playType, true);
    copy->initAllPlayerAniChildren();
    copy->setCascadeColorEnabled(true);
    copy->setCascadeOpacityEnabled(true);
    copy->setFlippedX(_flippedX);
    copy->setSelfUpdate(_selfUpdate);
    // Has to follow the action, state and type calls, which reset the sequence. It also sets the
    // elapsed time to 0, so the copy starts this sequence from its beginning.
    copy->setSequenceID(_sequence);
    copy->setRotationSkewX(getRotationSkewX());
    copy->setRotationSkewY(getRotationSkewY());
    copy->setScaleX(getScaleX());
    copy->setScaleY(getScaleY());
    copy->setSuitChangeMap(_suitChanges);
    return copy;
}

// ---- State -------------------------------------------------------------------------------

int ClipAniPlayer::getPlayerType() const { return kClipPlayer; }

bool ClipAniPlayer::actionInRange() const { return _data && _actionId >= 0 && _actionId < _data->getActionCount(); }

// Without force, asking for the current action changes nothing, so a repeated call does not
// restart it. The index is stored unchecked; one out of range has a sequence count of 0. The track
// is ignored.
void ClipAniPlayer::setActionID(int actionId, bool force, int) {
    if (!force && actionId == _actionId) return;
    _actionId = _initActionId = actionId;
    autoSetSequenceID();
    _playOver = false;
    _needRefresh = true;
}

void ClipAniPlayer::autoSetSequenceID() {
    const int count = getSequenceCount();
    // Backward play starts at the last sequence: with 6 sequences it starts at 5, forward play at
    // 0. The count test keeps an empty action at 0 instead of -1.
    _sequence = _playType == PlayBackward && count > 0 ? count - 1 : 0;
    _elapsed = 0;
}

void ClipAniPlayer::setSequenceID(int sequenceId) {
    // An index out of range, negative ones included, falls back to the default start for the play
    // type.
    if (sequenceId >= 0 && sequenceId < getSequenceCount())
        _sequence = sequenceId;
    else
        autoSetSequenceID();
    _elapsed = 0;
    _playOver = false;
    _needRefresh = true;
}

// Without reset the sequence and elapsed time are kept, so play goes on from the same place; the
// play-over flag is cleared either way.
void ClipAniPlayer::setPlayState(AniPlayState state, bool reset) {
    _playState = state;
    _needRefresh = true;
    if (reset) autoSetSequenceID();
    _playOver = false;
}

void ClipAniPlayer::setPlayType(AniPlayType type, bool reset) {
    // Stored before the reset below, which reads it to choose the first or last sequence.
    _playType = type;
    _needRefresh = true;
    if (reset) autoSetSequenceID();
    _playOver = false;
}

void ClipAniPlayer::reset() { setActionID(_initActionId, true, 0); }

void ClipAniPlayer::resetAnimation(const AnimationID& id) {
    std::shared_ptr<AnimationData> data = cache()->getAnimationDataBy(id.aniClass);
    // If the new data does not load, the current animation stays as it is.
    if (!data) return;
    // The same data needs the same number of sprites, so the existing ones are kept and the change
    // takes effect at once.
    if (data == _data) {
        _aniClass = id.aniClass;
        startAt(id.actionId, id.playState, id.playType, id.sequenceId);
        return;
    }
    // The queued function holds a plain pointer to the player, so it tests the weak token before
    // touching it. It also holds its own reference to the new data and a copy of the id. Until it
    // runs, the player keeps its old data and position.
    WeakLifeToken token = _token;
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([token, this, data, id] {
        if (token.expired()) return;
        _data = data;
        _aniClass = id.aniClass;
        startAt(id.actionId, id.playState, id.playType, id.sequenceId);
        initAllPlayerAniChildren();
    });
}

// Gives -1 when the image has no change, as 0 is a valid alternative index.
int ClipAniPlayer::getSuitChangeID(int imageIndex) const {
    auto it = _suitChanges.find(imageIndex);
    return it == _suitChanges.end() ? -1 : it->second;
}

void ClipAniPlayer::setSuitChange(int imageIndex, int alternativeIndex) {
    // A negative index removes the change, so the image goes back to having none.
    if (alternativeIndex < 0)
        _suitChanges.erase(imageIndex);
    else
        _suitChanges[imageIndex] = alternativeIndex;
}

void ClipAniPlayer::clearSuitChangeData() { _suitChanges.clear(); }

void ClipAniPlayer::setI18nFunc(const TranslateFunction& translate, const std::string&) { _translate = translate; }

// ---- Queries -------------------------------------------------------------------------------

int ClipAniPlayer::getActionCount() const { return _data ? _data->getActionCount() : 0; }

int ClipAniPlayer::getSequenceCount() const { return getSequenceCount(_actionId); }

int ClipAniPlayer::getSequenceCount(int actionId) const { return _data ? _data->getSequenceCount(actionId) : 0; }

bool ClipAniPlayer::isKeyFrameDataNeedToDeal() const {
    // The sequence may be null even with data loaded, for an action or sequence out of range; the
    // answer is then false.
    const AnimationData::Sequence* sequence = _data ? _data->getSequence(_actionId, _sequence) : nullptr;
    return sequence && sequence->hasKeyFrameData;
}

int ClipAniPlayer::getKeyFrameBaseData(int type) const { return getKeyFrameBaseData(_actionId, _sequence, type); }

int ClipAniPlayer::getKeyFrameBaseData(int actionId, int sequenceId, int type) const {
    return _data ? _data->getKeyFrameBaseData(actionId, sequenceId, static_cast<AnimationData::KeyFrameBaseType>(type))
                 : 0;
}

int ClipAniPlayer::getKeyFrameCustomData(int customType) const {
    return getKeyFrameCustomData(_actionId, _sequence, customType);
}

int ClipAniPlayer::getKeyFrameCustomData(int actionId, int sequenceId, int customType) const {
    return _data ? _data->getKeyFrameCustomData(actionId, sequenceId, customType) : 0;
}

engine::Rect ClipAniPlayer::getKeyFrameCustomZoneData(int zoneType) const {
    return getKeyFrameCustomZoneData(_actionId, _sequence, zoneType);
}

engine::Rect ClipAniPlayer::getKeyFrameCustomZoneData(int actionId, int sequenceId, int zoneType) const {
    return _data ? _data->getKeyFrameCustomZoneData(actionId, sequenceId, zoneType) : kNoRect;
}

bool ClipAniPlayer::isKeyFrameBaseDataExist(int type) const { return isKeyFrameBaseDataExist(_actionId, _sequence, type); }

bool ClipAniPlayer::isKeyFrameCustomDataExist(int customType) const {
    return isKeyFrameCustomDataExist(_actionId, _sequence, customType);
}

bool ClipAniPlayer::isKeyFrameCustomZoneDataExist(int zoneType) const {
    return isKeyFrameCustomZoneDataExist(_actionId, _sequence, zoneType);
}

bool ClipAniPlayer::isKeyFrameBaseDataExist(int actionId, int sequenceId, int type) const {
    return _data &&
           _data->isKeyFrameBaseDataExist(actionId, sequenceId, static_cast<AnimationData::KeyFrameBaseType>(type));
}

bool ClipAniPlayer::isKeyFrameCustomDataExist(int actionId, int sequenceId, int customType) const {
    return _data && _data->isKeyFrameCustomDataExist(actionId, sequenceId, customType);
}

bool ClipAniPlayer::isKeyFrameCustomZoneDataExist(int actionId, int sequenceId, int zoneType) const {
    return _data && _data->isKeyFrameCustomZoneDataExist(actionId, sequenceId, zoneType);
}

engine::Rect ClipAniPlayer::getAttackBox() const { return _data ? _data->getAttackBox(_actionId, _sequence) : kNoRect; }

engine::Rect ClipAniPlayer::getCollisionBox() const {
    return _data ? _data->getCollisionBox(_actionId, _sequence) : kNoRect;
}

// Estimates the frame units left until a sequence with an attack box begins: 0 if the current one
// has it, 10000 if none is found. It looks only at later sequences of the action and does not wrap
// round to the start.
int ClipAniPlayer::getGoAttackSequenceFrame() const {
    constexpr int kNoAttack = 10000;
    if (!_data) return kNoAttack;
    auto hasAttack = [&](int sequence) {
        const engine::Rect box = _data->getAttackBox(_actionId, sequence);
        return box.size.width > 0 && box.size.height > 0;
    };
    if (hasAttack(_sequence)) return 0;
    const AnimationData::Sequence* current = _data->getSequence(_actionId, _sequence);
    if (!current) return kNoAttack;
    const float scale = SingletonT<GlobleConfig>::getInstance()->clipFrameScale;
    // What is left of the current sequence. With scale 1, duration 5 and elapsed 2, t is 3; if the
    // next sequence lasts 4 without a box and the one after has one, the result is 7.
    int t = static_cast<int>(scale * static_cast<float>(current->duration) - _elapsed);
    const int count = getSequenceCount();
    for (int s = _sequence + 1; s < count; ++s) {
        // An action may claim more sequences than the file holds.
        const AnimationData::Sequence* next = _data->getSequence(_actionId, s);
        // Must come before the box test, because AnimationData answers a missing sequence with the
        // box of frame 0, which could pass for an attack.
        if (!next) break;
        if (hasAttack(s)) return t;
        // The fraction is cut at each step, not once at the end: with scale 0.5 and two durations
        // of 5, t goes 2, then 4, though the exact sum is 5.
        t = static_cast<int>(static_cast<float>(t) + scale * static_cast<float>(next->duration));
    }
    return kNoAttack;
}

}  // namespace kx
