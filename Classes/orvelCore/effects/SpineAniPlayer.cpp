/*
 * Shows one action of a skeleton as a scene node by keeping a single SkeletonAnimation child and
 * passing colour, blending, listeners and slot work on to it. The create functions fetch shared
 * skeleton data from the cache; init then turns the action index into an animation name and starts
 * it, and setActionID does the same on the skeleton already there. Listeners, blending, flip and
 * rate are also kept in the player, so that applyToSkeleton can give them to the new skeleton made
 * when resetAnimation changes the data. From then on update switches the skeleton's own schedule
 * on and off, and visit sets its time scale.
 */
#include "orvelCore/effects/SpineAniPlayer.h"

#include "engine/sched/Scheduler.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/DeferredRemoval.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "spine/AnimationState.h"
#include "spine/Attachment.h"
#include "spine/Bone.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/Event.h"
#include "spine/EventData.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "spine/TrackEntry.h"

namespace kx {

namespace {

EditorDataManager* cache() { return SingletonT<EditorDataManager>::getInstance(); }

// What one set-up frame advances a skeleton whose action was set.
constexpr float kActionSetUpSeconds = 0.016f;

}  // namespace

// Read only when init makes a skeleton, so a change affects skeletons made afterwards and leaves
// existing ones as they are.
bool SpineAniPlayer::bOpacityIsModifyRGB = true;

// ---- Creation ------------------------------------------------------------------------

SpineAniPlayer* SpineAniPlayer::createWithData(const std::shared_ptr<SpineAnimationData>& data, int aniClass,
                                               int actionId, AniPlayState state, bool selfUpdate) {
    if (!data) return nullptr;
    auto* player = new SpineAniPlayer();
    // Autoreleased before init, so the failure path can simply return null and leave the object to
    // the pool.
    player->autorelease();
    player->_aniClass = aniClass;
    if (!player->init(data, actionId, state)) return nullptr;
    player->setSelfUpdate(selfUpdate);
    return player;
}

SpineAniPlayer* SpineAniPlayer::create(const AnimationID& id) {
    return create(id.aniClass, id.actionId, id.sequenceId, id.selfUpdate, id.playState, id.playType);
}

SpineAniPlayer* SpineAniPlayer::create(int aniClass, int actionId, int, bool selfUpdate, AniPlayState state,
                                       AniPlayType) {
    return createWithData(cache()->getSpineAnimationDataBy(aniClass), aniClass, actionId, state, selfUpdate);
}

SpineAniPlayer* SpineAniPlayer::create(const std::string& fileName, int actionId, int, bool selfUpdate,
                                       AniPlayState state, AniPlayType) {
    // The data is looked up by file name; the class found here is just stored in the player and
    // handed on to its clones.
    const int aniClass = SingletonT<SceneCommonDataManager>::getInstance()->getClassIDByAniFileName(fileName);
    return createWithData(cache()->getSpineAnimationDataBy(fileName, std::string()), aniClass, actionId, state,
                          selfUpdate);
}

// Run again by resetAnimation on a player that is already set up. It also succeeds when the index
// has no name and no skeleton is made, so true does not mean that something plays.
bool SpineAniPlayer::init(const std::shared_ptr<SpineAnimationData>& data, int actionId, AniPlayState state) {
    if (!data || !engine::Node::init()) return false;
    _actionId = _initActionId = actionId;
    _playState = state;
    _data = data;
    const std::string& name = data->getActionNameByIndex(actionId);
    if (!name.empty()) {
        SkeletonAnimation* skeleton = SkeletonAnimation::createWithData(data);
        if (skeleton) {
            _skeleton = skeleton;
            skeleton->setCascadeColorEnabled(true);
            skeleton->setCascadeOpacityEnabled(true);
            skeleton->setOpacityModifyRGB(bOpacityIsModifyRGB);
            // Bones and slots change only when the state is applied, so this poses the skeleton
            // from the track just started before it is first drawn.
            if (startAnimation(name, 0)) skeleton->getState()->apply(*skeleton->getSkeleton());
            skeleton->update(0);
            skeleton->setPosition(0, 0);
            addChild(skeleton);
            // After resetAnimation the earlier function is still stored, so the marker goes in
            // only where there is none.
            if (state == PlayOnce && !_playOverFunction) _playOverFunction = overMarker();
            applyToSkeleton();
        }
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

SpineAniPlayer::~SpineAniPlayer() = default;

bool SpineAniPlayer::startAnimation(const std::string& name, int track) {
    return _skeleton->setAnimation(track, name, _playState != PlayOnce) != nullptr;
}

// Goes through the public setters so that a new skeleton gets what was set before it existed. Call
// it once per skeleton: the x scale is negated, not assigned, so a second call would turn a
// flipped skeleton back.
void SpineAniPlayer::applyToSkeleton() {
    if (!_skeleton) return;
    setPlayOverFunction(_playOverFunction);
    setEventNameListener(_eventNameListener);
    if (_customBlend) _skeleton->setBlendFunc(_blendFunc);
    if (_flippedX) _skeleton->getSkeleton()->setScaleX(-_skeleton->getSkeleton()->getScaleX());
    _skeleton->setTimeScale(_playRate);
}

// The clone shares the data and starts the present action from its beginning. Listeners, flip,
// blending and rate are not carried over, and the argument is ignored.
BaseAniPlayer* SpineAniPlayer::clone(bool) const {
    return createWithData(_data, _aniClass, _actionId, _playState, _selfUpdate);
}

// ---- Node ---------------------------------------------------------------------------------

void SpineAniPlayer::setGLProgramState(engine::GLProgramState* state) {
    if (_skeleton) _skeleton->setGLProgramState(state);
}

engine::GLProgramState* SpineAniPlayer::getBaseGLProgramState() const {
    return _skeleton ? _skeleton->getGLProgramState() : nullptr;
}

// The colour is held by the skeleton, not by this node: without a skeleton setColor has no effect
// and this gives white.
const engine::Color3B& SpineAniPlayer::getColor() const {
    return _skeleton ? _skeleton->getColor() : engine::Color3B::WHITE;
}

void SpineAniPlayer::setColor(const engine::Color3B& color) {
    if (_skeleton) _skeleton->setColor(color);
}

void SpineAniPlayer::onEnter() {
    BaseAniPlayer::onEnter();
    // Entering schedules the skeleton's own update again.
    _skeletonRunning = true;
    scheduleUpdate();
}

// Acts only when the wanted state differs from _skeletonRunning, so the skeleton is scheduled or
// unscheduled once per change. Only the direct parent is asked whether it is visible. The player's
// own update keeps running meanwhile, which is how it notices the parent showing again.
void SpineAniPlayer::update(float) {
    const engine::Node* parent = getParent();
    if (!parent || !_skeleton) return;
    const bool run = parent->isVisible() || !_stopWhenParentHidden;
    if (run == _skeletonRunning) return;
    _skeletonRunning = run;
    if (run)
        _skeleton->scheduleUpdate();
    else
        _skeleton->unscheduleUpdate();
}

// The hold is counted here, so a hidden player does not use it up. setExDuration (3) stores 6: six
// visits find 6 down to 1 and set the time scale to 0, the seventh finds 0 and restores _playRate.
// As the scale is written on each visible visit, one set directly on the skeleton lasts only until
// the next draw.
void SpineAniPlayer::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (_skeleton) {
        if (_exDuration >= 1) {
            --_exDuration;
            _skeleton->setTimeScale(0);
        } else {
            _skeleton->setTimeScale(_playRate);
        }
    }
    BaseAniPlayer::visit(renderer, parentTransform, parentFlags | FLAGS_TRANSFORM_DIRTY);
}

// ---- State ------------------------------------------------------------------------------------

int SpineAniPlayer::getPlayerType() const { return kSpinePlayer; }

void SpineAniPlayer::reset() { setActionID(_initActionId, true, 0); }

void SpineAniPlayer::resetAnimation(const AnimationID& id) {
    std::shared_ptr<SpineAnimationData> data = cache()->getSpineAnimationDataBy(id.aniClass);
    if (!data) return;
    _aniClass = id.aniClass;
    // With the same data object the skeleton stays, along with its listeners, flip and blending;
    // just the play state and the action change.
    if (data == _data) {
        _playState = id.playState;
        setActionID(id.actionId, true, 0);
        return;
    }
    if (_skeleton) {
        // The old skeleton reports nothing more and leaves before the next frame.
        _skeleton->setCompleteListener(nullptr);
        _skeleton->setEventListener(nullptr);
        hideAndRemoveLater(_skeleton);
        _skeleton = nullptr;
    }
    _data.reset();
    init(data, id.actionId, id.playState);
}

void SpineAniPlayer::setPlayState(AniPlayState state, bool) {
    // Must be stored before setActionID, because startAnimation reads it there to decide whether
    // the restarted animation loops.
    _playState = state;
    setActionID(_actionId, true, 0);
    if (state == PlayOnce) setPlayOverFunction(overMarker());
}

BaseAniPlayer::PlayOverFunction SpineAniPlayer::overMarker() {
    // The function captures a bare pointer to the player, so it checks the weak token first and
    // does nothing once the player is gone.
    WeakLifeToken token = _token;
    return [token, this](void*) {
        if (!token.expired()) _playOver = true;
    };
}

// Without force, asking for the present action returns early and does not restart it. The id and
// the cleared over mark are stored even when there is no skeleton to play on.
void SpineAniPlayer::setActionID(int actionId, bool force, int track) {
    if (!force && actionId == _actionId) return;
    _actionId = _initActionId = actionId;
    _playOver = false;
    if (!_skeleton || !_data) return;
    const std::string& name = _data->getActionNameByIndex(actionId);
    if (name.empty()) return;
    const bool started = startAnimation(name, track);
    _skeleton->update(0);
    // The pose is applied at the animation's start, and only then does the skeleton advance by one
    // set-up frame.
    if (started) _skeleton->getState()->apply(*_skeleton->getSkeleton());
    _skeleton->update(kActionSetUpSeconds);
    // getCollisionBox reads _actionId, so the id has to be stored by now. A box from (-20, 0) to
    // (30, 80) gives both nodes the size 50 by 80.
    const engine::Size size = getCollisionBox().size;
    setContentSize(size);
    _skeleton->setContentSize(size);
}

int SpineAniPlayer::getActionCount() const { return _data ? _data->getActionCount() : 0; }

void SpineAniPlayer::setFlippedX(bool flipped) {
    // The scale is negated relative to its present value, so a repeated request must stop here or
    // it would undo the mirror.
    if (flipped == _flippedX) return;
    BaseAniPlayer::setFlippedX(flipped);
    if (spine::Skeleton* skeleton = _skeleton ? _skeleton->getSkeleton() : nullptr)
        skeleton->setScaleX(-skeleton->getScaleX());
}

void SpineAniPlayer::breakTrack(int track) {
    if (spine::TrackEntry* entry = _skeleton ? _skeleton->getCurrent(track) : nullptr) entry->setLoop(false);
}

void SpineAniPlayer::setSelfUpdate(bool selfUpdate) { _selfUpdate = selfUpdate; }

engine::Rect SpineAniPlayer::getAttackBox() const { return _data ? _data->getAttackBox(_actionId) : engine::Rect(); }

engine::Rect SpineAniPlayer::getCollisionBox() const {
    return _data ? _data->getCollisionBox(_actionId) : engine::Rect();
}

void SpineAniPlayer::setExDuration(int frames) { _exDuration = 2 * frames; }

void SpineAniPlayer::setPlayOverFunction(const PlayOverFunction& function) {
    // Stored before the skeleton check, so a function set on a player without a skeleton still
    // reaches one made later. The listener below holds its own copy, independent of this member.
    _playOverFunction = function;
    if (!_skeleton) return;
    if (!function) {
        _skeleton->setCompleteListener(nullptr);
        return;
    }
    _skeleton->setCompleteListener([function](spine::TrackEntry* entry) { function(entry); });
}

void SpineAniPlayer::setEventNameListener(const EventNameFunction& listener) {
    _eventNameListener = listener;
    if (!_skeleton) return;
    if (!listener) {
        _skeleton->setEventListener(nullptr);
        return;
    }
    _skeleton->setEventListener([listener](spine::TrackEntry*, spine::Event* event) {
        listener(event ? event->getData().getName() : std::string());
    });
}

void SpineAniPlayer::setCustomBlendFunc(const engine::BlendFunc& blend) {
    BaseAniPlayer::setCustomBlendFunc(blend);
    if (_skeleton) _skeleton->setBlendFunc(blend);
}

void SpineAniPlayer::setPlayRate(float rate) {
    _playRate = rate;
    if (_skeleton) _skeleton->setTimeScale(rate);
}

void SpineAniPlayer::setI18nFunc(const TranslateFunction& translate, const std::string& skinName) {
    BaseAniPlayer::setI18nFunc(translate, skinName);
    if (_skeleton && !skinName.empty()) _skeleton->setSkin(skinName);
}

// Gives the bounding boxes of the attachments now in the slots, those called name or, for an empty
// name, all of them. Only the root bone's position and scale enter the result: with the root at x
// 10 and x scale 2, a vertex at x 15 becomes 10 + 2 * (15 - 10) = 20.
std::vector<BaseAniPlayer::Polygon> SpineAniPlayer::getCollisionPolygons(const std::string& name) const {
    std::vector<Polygon> polygons;
    if (!_skeleton) return polygons;
    spine::Skeleton* skeleton = _skeleton->getSkeleton();
    const spine::Bone* root = skeleton->getRootBone();
    const engine::Vec2 origin = root ? engine::Vec2(root->getX(), root->getY()) : engine::Vec2();
    const engine::Vec2 scale = root ? engine::Vec2(root->getScaleX(), root->getScaleY()) : engine::Vec2(1, 1);
    for (const spine::Slot* slot : skeleton->getSlots()) {
        const spine::Attachment* attachment = slot->getAttachment();
        if (!attachment || attachment->getType() != spine::AttachmentType_Boundingbox) continue;
        if (!name.empty() && attachment->getName() != name) continue;
        const auto& vertices = static_cast<const spine::BoundingBoxAttachment*>(attachment)->getVertices();
        Polygon polygon;
        polygon.reserve(vertices.size() / 2);
        // Vertices are a flat list of x, y pairs: eight values make four points, and a last value
        // without a partner is left out.
        for (size_t i = 0; i + 1 < vertices.size(); i += 2)
            polygon.emplace_back(origin.x + scale.x * (vertices[i] - origin.x),
                                 origin.y + scale.y * (vertices[i + 1] - origin.y));
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

// ---- Slots ---------------------------------------------------------------------------------------

bool SpineAniPlayer::addSlotChild(const std::string& slotName, engine::Node* node) {
    if (!node || !_skeleton) return false;
    engine::Node* slotNode = _skeleton->getSlotNode(slotName);
    if (!slotNode) return false;
    slotNode->addChild(node);
    return true;
}

engine::Node* SpineAniPlayer::getSlotChild(const std::string& slotName) const {
    engine::Node* slotNode = _skeleton ? _skeleton->findSlotNode(slotName) : nullptr;
    return slotNode && !slotNode->getChildren().empty() ? slotNode->getChildren().front() : nullptr;
}

engine::Node* SpineAniPlayer::shiftSlotChild(const std::string& slotName, bool cleanup) {
    engine::Node* child = getSlotChild(slotName);
    if (!child) return nullptr;
    // Removal drops the parent's reference, which may be the last one, so the extra reference must
    // be taken first.
    child->retain();
    child->removeFromParentAndCleanup(cleanup);
    if (cleanup) child->autorelease();
    return child;
}

std::vector<engine::Node*> SpineAniPlayer::getSlotChildren(const std::string& slotName) const {
    std::vector<engine::Node*> out;
    if (engine::Node* slotNode = _skeleton ? _skeleton->findSlotNode(slotName) : nullptr) {
        // A copy of the list, so it stays usable when the slot's own list changes later.
        out = slotNode->getChildren();
        for (engine::Node* n : out) n->retain();
    }
    return out;
}

void SpineAniPlayer::removeSlotAllChildren(const std::string& slotName, bool cleanup) {
    if (engine::Node* slotNode = _skeleton ? _skeleton->findSlotNode(slotName) : nullptr)
        slotNode->removeAllChildrenWithCleanup(cleanup);
}

bool SpineAniPlayer::checkVisibilityInGameCamera() const { return true; }

}  // namespace kx
