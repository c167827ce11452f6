/*
 * Drives an animation state from the node's frame update and passes the state's events on to
 * listeners. Each frame runs in a fixed order: advance the state, apply it to the skeleton, then
 * recompute world transforms. Events arrive by two routes, one callback on the whole state and one
 * installed on each entry that has listeners of its own. Since a listener may drop the node's last
 * reference, calls into the state are wrapped in a reference guard, and the callbacks take a
 * delayed one when no guard is active.
 */
#include "spine/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "spine/AnimationState.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/TrackEntry.h"

namespace spine {

namespace {
// Shared tail of the create functions. A node whose init fails is deleted directly, which is
// correct only because it has not yet been handed to the autorelease pool; the caller then gets
// null.
template <class Init>
SkeletonAnimation* make(SkeletonAnimation* node, Init init) {
    if (!init(node)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* skeletonData, bool ownsSkeletonData) {
    return make(new SkeletonAnimation(),
                [&](SkeletonAnimation* n) { return n->initWithData(skeletonData, ownsSkeletonData); });
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile,
                                                         const std::string& atlasFile, float scale) {
    return make(new SkeletonAnimation(),
                [&](SkeletonAnimation* n) { return n->initWithJsonFile(skeletonJsonFile, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile, Atlas* atlas,
                                                         float scale) {
    return make(new SkeletonAnimation(),
                [&](SkeletonAnimation* n) { return n->initWithJsonFile(skeletonJsonFile, atlas, scale); });
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() {
    // No events are delivered while the state goes away.
    if (_state) _state->setListener(nullptr);
    // Destroyed here, while the other members still exist. _state is declared before
    // _trackListeners, so left to implicit destruction it would go after the map that the entry
    // callbacks use.
    _state.reset();
}

// A listener may drop the last reference to this node while the state is
// still delivering; the state must outlive that delivery. The node's own calls
// into the state hold a reference until they return; an event raised by a
// call made on the state directly holds one until the end of the frame.
struct SkeletonAnimation::KeepAlive {
    explicit KeepAlive(SkeletonAnimation* n) : node(n) {
        node->retain();
        // Counts nested guards. A listener that calls setAnimation() during update() takes the
        // count from 1 to 2 and back to 1; it reaches 0 when update() returns.
        ++node->_keptAlive;
    }
    ~KeepAlive() {
        // Must come before release(), which may free the memory holding the counter.
        --node->_keptAlive;
        node->release();  // may delete the node: nothing touches it afterwards
    }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;
    SkeletonAnimation* node;
};

// Retain followed by autorelease leaves the count unchanged in the end but delays the matching
// release until the pool is drained. With a guard active this is skipped, as that guard already
// holds a reference.
void SkeletonAnimation::keepAliveForTheFrame() {
    if (_keptAlive > 0) return;
    retain();
    autorelease();
}

void SkeletonAnimation::initialize() {
    _state = std::make_unique<AnimationState>(_skeletonData);
    _state->setListener([this](AnimationState*, EventType type, TrackEntry* entry, Event* event) {
        // Taken before the listener runs, because the listener may drop the last reference.
        keepAliveForTheFrame();
        onAnimationStateEvent(entry, type, event);
    });
}

void SkeletonAnimation::onEnter() {
    SkeletonRenderer::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::onExit() {
    // Mirrors onEnter() in reverse: updates stop before the base class leaves the scene.
    unscheduleUpdate();
    SkeletonRenderer::onExit();
}

void SkeletonAnimation::update(float delta) {
    // The base class gets the unscaled delta; _timeScale affects only the animation state. With a
    // delta of 0.02 and a scale of 0.5, the state advances by 0.01.
    SkeletonRenderer::update(delta);
    if (!_state || !_state->hasAnyTrack()) return;
    // Lasts to the end of the method, early return included: listeners can run inside the state's
    // calls, and the lines after them still use the node's members.
    KeepAlive keep(this);
    _state->update(delta * _timeScale);
    // Hidden, holding the last pose of what it played: nothing to pose again
    // until it is shown or its tracks move on (the clocks still run).
    if (!isVisible() && _state->isSettled()) {
        // Bones changed by hand still need their world transforms refreshed, even though no
        // animation is applied.
        if (_worldDirty) updateWorldTransform();
        return;
    }
    _state->apply(*_skeleton);
    // Follows apply(), so that the world transforms reflect the pose just applied.
    _skeleton->updateWorldTransform();
    _worldDirty = false;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    // Rejects negatives before the cast to size_t, which would turn -1 into a huge track index.
    if (!_state || trackIndex < 0) return nullptr;
    Animation* animation = findAnimation(name);
    if (!animation) {
        engine::log("Spine: Animation not found: %s", name.c_str());
        return nullptr;
    }
    KeepAlive keep(this);
    return _state->setAnimation(size_t(trackIndex), animation, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    if (!_state || trackIndex < 0) return nullptr;
    Animation* animation = findAnimation(name);
    if (!animation) {
        engine::log("Spine: Animation not found: %s", name.c_str());
        return nullptr;
    }
    KeepAlive keep(this);
    return _state->addAnimation(size_t(trackIndex), animation, loop, delay);
}

Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    return _skeletonData ? _skeletonData->findAnimation(name) : nullptr;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    return _state && trackIndex >= 0 ? _state->getCurrent(size_t(trackIndex)) : nullptr;
}

void SkeletonAnimation::clearTracks() {
    if (!_state) return;
    KeepAlive keep(this);
    _state->clearTracks();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (!_state || trackIndex < 0) return;
    KeepAlive keep(this);
    _state->clearTrack(size_t(trackIndex));
}

// Finds or creates the listener record of an entry. The forwarding callback is installed only on
// creation, so setting a start and then an end listener gives one record and one callback. The
// returned pointer stays valid until that record is erased, since growth of an unordered_map does
// not move its elements.
SkeletonAnimation::TrackListeners* SkeletonAnimation::trackListeners(TrackEntry* entry) {
    if (!entry) return nullptr;
    auto [it, added] = _trackListeners.try_emplace(entry);
    if (added)
        entry->setListener([this](AnimationState*, EventType type, TrackEntry* e, Event* event) {
            keepAliveForTheFrame();
            onTrackEntryEvent(e, type, event);
            // Erased after the dispose listener has had its turn. A record left behind would make
            // a later entry at the same address look already registered, and no callback would be
            // installed on it.
            if (type == EventType_Dispose) _trackListeners.erase(e);
        });
    return &it->second;
}

void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, const StartListener& listener) {
    // A null entry is ignored. An empty function clears this kind and leaves the entry's other
    // listeners in place; the setters below work alike.
    if (auto* l = trackListeners(entry)) l->start = listener;
}
void SkeletonAnimation::setTrackInterruptListener(TrackEntry* entry, const InterruptListener& listener) {
    if (auto* l = trackListeners(entry)) l->interrupt = listener;
}
void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, const EndListener& listener) {
    if (auto* l = trackListeners(entry)) l->end = listener;
}
void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, const CompleteListener& listener) {
    if (auto* l = trackListeners(entry)) l->complete = listener;
}
void SkeletonAnimation::setTrackDisposeListener(TrackEntry* entry, const DisposeListener& listener) {
    if (auto* l = trackListeners(entry)) l->dispose = listener;
}
void SkeletonAnimation::setTrackEventListener(TrackEntry* entry, const EventListener& listener) {
    if (auto* l = trackListeners(entry)) l->event = listener;
}

void SkeletonAnimation::onAnimationStateEvent(TrackEntry* entry, EventType type, Event* event) {
    // Copies: a listener may replace itself.
    switch (type) {
        case EventType_Start:
            // The local copy keeps the function object alive while it runs, and the test skips a
            // kind with no listener.
            if (auto l = _startListener) l(entry);
            break;
        case EventType_Interrupt:
            if (auto l = _interruptListener) l(entry);
            break;
        case EventType_End:
            if (auto l = _endListener) l(entry);
            break;
        case EventType_Complete:
            if (auto l = _completeListener) l(entry);
            break;
        case EventType_Dispose:
            if (auto l = _disposeListener) l(entry);
            break;
        case EventType_Event:
            // The only kind that hands the event on; the others pass just the entry.
            if (auto l = _eventListener) l(entry, event);
            break;
    }
}

void SkeletonAnimation::onTrackEntryEvent(TrackEntry* entry, EventType type, Event* event) {
    // Uses find() so that an entry without listeners is ignored rather than given an empty record.
    auto it = _trackListeners.find(entry);
    if (it == _trackListeners.end()) return;
    const TrackListeners l = it->second;  // a listener may change the entry's listeners
    switch (type) {
        case EventType_Start:
            if (l.start) l.start(entry);
            break;
        case EventType_Interrupt:
            if (l.interrupt) l.interrupt(entry);
            break;
        case EventType_End:
            if (l.end) l.end(entry);
            break;
        case EventType_Complete:
            if (l.complete) l.complete(entry);
            break;
        case EventType_Dispose:
            // The record is still present here, because the forwarding callback erases it only
            // after this method returns.
            if (l.dispose) l.dispose(entry);
            break;
        case EventType_Event:
            if (l.event) l.event(entry, event);
            break;
    }
}

}  // namespace spine
