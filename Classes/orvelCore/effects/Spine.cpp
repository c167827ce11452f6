/*
 * Shows a skeleton animation as a scene node by holding one SkeletonAnimation child and passing
 * playback, lookup, slot and attachment calls on to it. The create functions build the node
 * through one of the init methods, which hand the child to takeSkeleton; without a skeleton, calls
 * do nothing or return a neutral value such as null, 0 or a scale of 1. Animation events take a
 * longer way: the skeleton calls a wrapper, which copies the track entry and queues the user's
 * listener on the scheduler, and a life token drops the call if the node is gone by then.
 */
#include "orvelCore/effects/Spine.h"

#include <memory>

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "spine/Animation.h"
#include "spine/Bone.h"
#include "spine/Event.h"
#include "spine/EventData.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/TrackEntry.h"

namespace kx {

namespace {

// What a deferred listener is handed: a copy of the entry as it stood at the
// event, owned by the queued call.
std::shared_ptr<spine::TrackEntry> snapshotOf(spine::TrackEntry* entry) {
    if (!entry) return nullptr;
    auto copy = std::make_shared<spine::TrackEntry>(*entry);
    copy->setListener(nullptr);
    return copy;
}

// Hands the call to the scheduler instead of making it inside the animation update that raised the
// event, so a listener can change tracks or remove the node without disturbing that update.
void queue(std::function<void()> call) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(call));
}

// Shared last step of the create functions and clone. init runs on a bare new node, which is
// deleted outright on failure because it is not autoreleased yet. On success the caller gets an
// autoreleased node and must retain it or add it to a parent to keep it.
template <class Init>
Spine* make(Spine* node, Init init) {
    if (!init(node)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace

// ---- Creation ------------------------------------------------------------------

Spine::Spine() : _token(makeLifeToken()) {}

// Expires the token before the base class is torn down, so a listener that is still queued finds
// it expired and is not called.
Spine::~Spine() { _token.reset(); }

Spine* Spine::create(const std::string& name, const std::string& atlasName) {
    return make(new Spine(), [&](Spine* n) { return n->initWithFile(name, atlasName); });
}

Spine* Spine::create(const AnimationID& id) {
    return make(new Spine(), [&](Spine* n) { return n->initWithData(id); });
}

void Spine::takeSkeleton(SkeletonAnimation* skeleton) {
    if (_skeleton) removeChild(_skeleton, true);
    _skeleton = skeleton;
    // Tints reach the slot nodes through the skeleton; opacity reaches them
    // through the skeleton's displayed opacity.
    _skeleton->setCascadeColorEnabled(true);
    addChild(_skeleton);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

bool Spine::initWithFile(const std::string& name, const std::string& atlasName) {
    if (!Node::init()) return false;
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithFile(name, atlasName);
    if (!skeleton) return false;
    takeSkeleton(skeleton);
    return true;
}

bool Spine::initWithAnimation(SkeletonAnimation* skeleton) {
    if (!skeleton || !Node::init()) return false;
    takeSkeleton(skeleton);
    return true;
}

bool Spine::initWithData(const AnimationID& id) {
    if (!Node::init()) return false;
    SkeletonAnimation* skeleton =
        SkeletonAnimation::createWithData(SingletonT<EditorDataManager>::getInstance()->getSpineAnimationDataBy(id.aniClass));
    if (!skeleton) return false;
    takeSkeleton(skeleton);
    // The result is not checked, so an id whose action cannot be started still gives a node.
    // PlayLoop repeats the action; other play states run it without looping.
    setAnimation(0, id, id.playState == PlayLoop);
    return true;
}

// Only the skeleton is copied: the new node gets its own life token, and this node's position,
// scale and other node settings are not carried over.
Spine* Spine::clone() const {
    SkeletonAnimation* copy = _skeleton ? _skeleton->clone() : nullptr;
    if (!copy) return nullptr;
    return make(new Spine(), [&](Spine* n) { return n->initWithAnimation(copy); });
}

// ---- Animations ----------------------------------------------------------------

spine::TrackEntry* Spine::setAnimation(int trackIndex, const std::string& name, bool loop) {
    return _skeleton ? _skeleton->setAnimation(trackIndex, name, loop) : nullptr;
}

spine::TrackEntry* Spine::setAnimation(int trackIndex, const AnimationID& id, bool loop) {
    // The action name comes from the data of id.aniClass and not from the data this node was built
    // with, so the id should belong to the same class, or the skeleton may not know the name.
    std::shared_ptr<SpineAnimationData> data =
        SingletonT<EditorDataManager>::getInstance()->getSpineAnimationDataBy(id.aniClass);
    if (!data || !_skeleton) return nullptr;
    return _skeleton->setAnimation(trackIndex, data->getActionNameByIndex(id.actionId), loop);
}

spine::TrackEntry* Spine::setAnimation(int trackIndex, const AnimationID& id) {
    return setAnimation(trackIndex, id, id.playState == PlayLoop);
}

spine::TrackEntry* Spine::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    return _skeleton ? _skeleton->addAnimation(trackIndex, name, loop, delay) : nullptr;
}

void Spine::clearTrack(int trackIndex) {
    if (_skeleton) _skeleton->clearTrack(trackIndex);
}

void Spine::breakTrack(int trackIndex) {
    if (spine::TrackEntry* entry = _skeleton ? _skeleton->getCurrent(trackIndex) : nullptr) entry->setLoop(false);
}

void Spine::setTimeScale(float scale) {
    if (_skeleton) _skeleton->setTimeScale(scale);
}

float Spine::getTimeScale() const { return _skeleton ? _skeleton->getTimeScale() : 1.0f; }

// Takes the skeleton off the frame update instead of setting its time scale to 0, so the scale is
// unchanged on resume.
void Spine::pauseAnimation() {
    if (_skeleton) _skeleton->unscheduleUpdate();
}

void Spine::resumeAnimation() {
    if (_skeleton) _skeleton->scheduleUpdate();
}

spine::TrackEntry* Spine::reverseAnimation(int trackIndex) {
    return _skeleton ? _skeleton->reverseAnimation(trackIndex) : nullptr;
}

spine::TrackEntry* Spine::nextAnimation(int trackIndex) {
    return _skeleton ? _skeleton->nextAnimation(trackIndex) : nullptr;
}

spine::AnimationState* Spine::getState() const { return _skeleton ? _skeleton->getState() : nullptr; }

spine::Skeleton* Spine::getSkeleton() const { return _skeleton ? _skeleton->getSkeleton() : nullptr; }

int Spine::getAnimationsCount() const {
    spine::SkeletonData* data = _skeleton ? _skeleton->getSkeletonData() : nullptr;
    return data ? static_cast<int>(data->getAnimations().size()) : 0;
}

// The entry and name overloads both lead to the Animation one. The result is the animation's own
// length, without the time scale: a 2 s animation played at scale 2 still reports 2.
float Spine::getAnimationDuration(spine::TrackEntry* entry) const {
    return entry ? getAnimationDuration(entry->getAnimation()) : 0.0f;
}

float Spine::getAnimationDuration(spine::Animation* animation) const {
    return animation ? animation->getDuration() : 0.0f;
}

float Spine::getAnimationDuration(const std::string& name) const { return getAnimationDuration(findAnimation(name)); }

std::string Spine::getAnimationName(spine::TrackEntry* entry) const {
    if (!entry && _skeleton) entry = _skeleton->getCurrent(0);
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : std::string();
}

// ---- Lookups -------------------------------------------------------------------

spine::Animation* Spine::findAnimation(const std::string& name) const {
    return _skeleton ? _skeleton->findAnimation(name) : nullptr;
}
spine::Bone* Spine::findBone(const std::string& name) const { return _skeleton ? _skeleton->findBone(name) : nullptr; }
spine::Slot* Spine::findSlot(const std::string& name) const { return _skeleton ? _skeleton->findSlot(name) : nullptr; }
spine::Skin* Spine::findSkin(const std::string& name) const { return _skeleton ? _skeleton->findSkin(name) : nullptr; }
spine::EventData* Spine::findEventData(const std::string& name) const {
    return _skeleton ? _skeleton->findEventData(name) : nullptr;
}
spine::Event* Spine::findEvent(spine::TrackEntry* entry, const std::string& name) const {
    return _skeleton ? _skeleton->findEvent(entry, name) : nullptr;
}
spine::EventData* Spine::findSoundEventData() const { return _skeleton ? _skeleton->findSoundEventData() : nullptr; }
spine::EventData* Spine::findSoundEventData(const std::string& name) const {
    return _skeleton ? _skeleton->findSoundEventData(name) : nullptr;
}
spine::Event* Spine::findSoundEvent(spine::TrackEntry* entry) const {
    return _skeleton ? _skeleton->findSoundEvent(entry) : nullptr;
}
spine::Event* Spine::findSoundEvent(spine::TrackEntry* entry, const std::string& name) const {
    return _skeleton ? _skeleton->findSoundEvent(entry, name) : nullptr;
}

float Spine::getEventTime(spine::TrackEntry* entry, const std::string& eventName) const {
    spine::Event* event = findEvent(entry, eventName);
    // 0 stands both for an event at the very start and for one that is not found; call findEvent
    // where the difference matters.
    return event ? event->getTime() : 0.0f;
}

// ---- Slots ---------------------------------------------------------------------

bool Spine::setSkin(const std::string& skinName) { return _skeleton && _skeleton->setSkin(skinName); }

// False means the node was not added, so the caller still has to deal with it. Adding goes through
// getSlotNode, while the methods below that read or remove children use findSlotNode.
bool Spine::addSlotChild(const std::string& slotName, engine::Node* node) {
    if (!node || !_skeleton) return false;
    engine::Node* slotNode = _skeleton->getSlotNode(slotName);
    if (!slotNode) return false;
    slotNode->addChild(node);
    return true;
}

engine::Node* Spine::getSlotNode(const std::string& slotName) {
    return _skeleton ? _skeleton->getSlotNode(slotName) : nullptr;
}

engine::Node* Spine::findSlotNode(const std::string& slotName) const {
    return _skeleton ? _skeleton->findSlotNode(slotName) : nullptr;
}

engine::Node* Spine::getSlotChild(const std::string& slotName) const {
    engine::Node* slotNode = findSlotNode(slotName);
    // Only the first child is returned, so removeSlotChild and shiftSlotChild also act on one node
    // per call: with children A, B and C, two shifts give A, then B.
    return slotNode && !slotNode->getChildren().empty() ? slotNode->getChildren().front() : nullptr;
}

void Spine::removeSlotChild(const std::string& slotName, bool cleanup) {
    if (engine::Node* child = getSlotChild(slotName)) child->removeFromParentAndCleanup(cleanup);
}

engine::Node* Spine::shiftSlotChild(const std::string& slotName, bool cleanup) {
    engine::Node* child = getSlotChild(slotName);
    if (!child) return nullptr;
    // Retained before the removal, which may drop the last other reference and destroy the child.
    // With cleanup false this reference passes to the caller, who must release it.
    child->retain();
    child->removeFromParentAndCleanup(cleanup);
    // The caller's reference, or one that lasts to the end of the frame.
    if (cleanup) child->autorelease();
    return child;
}

std::vector<engine::Node*> Spine::getSlotChildren(const std::string& slotName) const {
    std::vector<engine::Node*> out;
    if (engine::Node* slotNode = findSlotNode(slotName)) {
        out = slotNode->getChildren();
        // The caller must release each node once; the nodes also stay in the slot. The vector is a
        // copy, so removing slot children while walking it does not upset the loop.
        for (engine::Node* n : out) n->retain();
    }
    return out;
}

void Spine::removeSlotAllChildren(const std::string& slotName, bool cleanup) {
    if (engine::Node* slotNode = findSlotNode(slotName)) slotNode->removeAllChildrenWithCleanup(cleanup);
}

engine::Vec2 Spine::getSlotPosition(const std::string& slotName) const {
    return _skeleton ? _skeleton->getSlotPosition(slotName) : engine::Vec2();
}

engine::Vec2 Spine::getBonePosition(const std::string& boneName) const {
    return _skeleton ? _skeleton->getBonePosition(boneName) : engine::Vec2();
}

float Spine::getBoneWorldX(const std::string& boneName) const {
    spine::Bone* bone = findBone(boneName);
    return bone ? bone->getWorldX() : 0.0f;
}

void Spine::setSkeletonFlipX(bool flip) {
    // Sets the whole x scale and not only its sign: a skeleton scale of 0.5 becomes -1 or 1.
    if (spine::Skeleton* skeleton = getSkeleton()) skeleton->setScaleX(flip ? -1.0f : 1.0f);
}

void Spine::setSkeletonFlipY(bool flip) {
    if (spine::Skeleton* skeleton = getSkeleton()) skeleton->setScaleY(flip ? -1.0f : 1.0f);
}

float Spine::getSkeletonFlipX() const {
    spine::Skeleton* skeleton = getSkeleton();
    // This is the scale and not a flag: -1 after setSkeletonFlipX(true), 1 after
    // setSkeletonFlipX(false) or without a skeleton.
    return skeleton ? skeleton->getScaleX() : 1.0f;
}

// ---- Run-time changes ------------------------------------------------------------

spine::Animation* Spine::createAnimation(const std::string& newName, const std::string& sourceName) {
    return _skeleton ? _skeleton->createAnimation(newName, sourceName) : nullptr;
}

spine::RotateTimeline* Spine::addRotateTimeline(spine::TrackEntry* entry, const std::string& slotName,
                                                const std::vector<std::pair<float, float>>& pairs) {
    return _skeleton ? _skeleton->addRotateTimeline(entry, slotName, pairs) : nullptr;
}

bool Spine::setAttachmentImage(const std::string& slotName, const std::string& imageName) {
    return _skeleton && _skeleton->setAttachmentImage(slotName, imageName);
}

bool Spine::setAttachmentImage(const std::string& slotName, const std::string& attachmentName,
                               const std::string& imageName) {
    return _skeleton && _skeleton->setAttachmentImage(slotName, attachmentName, imageName);
}

void Spine::setAliasTexParameters() {
    if (_skeleton) _skeleton->setAliasTexParameters();
}

// ---- Listeners -----------------------------------------------------------------

Spine::EntryFunction Spine::deferredEntryListener(const EntryFunction& deferred,
                                                  const EntryFunction& immediate) const {
    // The closure holds a weak token and not this, so it does not keep the node alive and can tell
    // when it is gone.
    WeakLifeToken token = _token;
    return [token, deferred, immediate](spine::TrackEntry* entry) {
        // Runs inside the event with the live entry, before the snapshot is taken, so the deferred
        // listener sees changes it makes to the entry.
        if (immediate) immediate(entry);
        queue([token, deferred, snapshot = snapshotOf(entry)] {
            // The pointer is valid only during the call, since the snapshot goes away with the
            // queued function. A listener that needs the values later must copy them.
            if (!token.expired()) deferred(snapshot.get());
        });
    };
}

void Spine::setCompleteListener(const EntryFunction& deferred, const EntryFunction& immediate) {
    if (!_skeleton) return;
    _skeleton->setCompleteListener(deferred ? deferredEntryListener(deferred, immediate) : nullptr);
}

void Spine::setStartListener(const EntryFunction& listener) {
    if (_skeleton) _skeleton->setStartListener(listener ? deferredEntryListener(listener) : nullptr);
}

void Spine::setEndListener(const EntryFunction& listener) {
    if (_skeleton) _skeleton->setEndListener(listener ? deferredEntryListener(listener) : nullptr);
}

void Spine::setEventListener(const EventFunction& listener) {
    if (!_skeleton) return;
    if (!listener) {
        _skeleton->setEventListener(nullptr);
        return;
    }
    WeakLifeToken token = _token;
    _skeleton->setEventListener([token, listener](spine::TrackEntry* entry, spine::Event* event) {
        // The event is copied at once as well, because the queued call may run after the original
        // has gone.
        std::shared_ptr<spine::Event> copy = event ? std::make_shared<spine::Event>(*event) : nullptr;
        queue([token, listener, snapshot = snapshotOf(entry), copy] {
            if (!token.expired()) listener(snapshot.get(), copy.get());
        });
    });
}

void Spine::setEventNameListener(const EventNameFunction& listener) {
    if (!listener) {
        setEventListener(nullptr);
        return;
    }
    // Goes through setEventListener, so setting either kind replaces the other. A null event gives
    // an empty name.
    setEventListener([listener](spine::TrackEntry* entry, spine::Event* event) {
        listener(entry, event ? event->getData().getName() : std::string());
    });
}

void Spine::setTrackCompleteListener(spine::TrackEntry* entry, const EntryFunction& listener) {
    if (!_skeleton || !entry) return;
    // An empty listener becomes a function that does nothing, so the skeleton gets a callable one
    // here, unlike in the setters above, which pass null.
    _skeleton->setTrackCompleteListener(entry, listener ? deferredEntryListener(listener)
                                                        : EntryFunction([](spine::TrackEntry*) {}));
}

}  // namespace kx
