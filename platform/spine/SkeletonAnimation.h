#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "spine/EventType.h"
#include "spine/SkeletonRenderer.h"

namespace spine {

class Animation;
class AnimationState;
class Event;
class TrackEntry;

using StartListener = std::function<void(TrackEntry* entry)>;
using InterruptListener = std::function<void(TrackEntry* entry)>;
using EndListener = std::function<void(TrackEntry* entry)>;
using CompleteListener = std::function<void(TrackEntry* entry)>;
using DisposeListener = std::function<void(TrackEntry* entry)>;
using EventListener = std::function<void(TrackEntry* entry, Event* event)>;

// A skeleton node that plays its animation state: while in the running scene
// its per-frame update advances the state, applies it and updates the world
// transforms. A node with no animation on any track does no work per frame
// beyond its clock; nor does a hidden node whose tracks hold the end of
// animations played once (bones changed by hand meanwhile keep their values
// until the node is shown again). State events reach onAnimationStateEvent (whose default
// calls the node's listeners); events of an entry with listeners of its own
// reach onTrackEntryEvent first. A listener may remove the node, even drop
// its last reference: the node then goes when the node's call that raised the
// event returns (when the state was called directly, at the end of the frame).
class SkeletonAnimation : public SkeletonRenderer {
public:
    static SkeletonAnimation* createWithData(SkeletonData* skeletonData, bool ownsSkeletonData = false);
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                                 float scale = 1);
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile, Atlas* atlas,
                                                 float scale = 1);

    void update(float delta) override;
    void onEnter() override;
    void onExit() override;

    // Null, with "Spine: Animation not found: <name>" logged, for an unknown
    // animation (the track is left as it was); null for a negative track.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    Animation* findAnimation(const std::string& name) const;
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    AnimationState* getState() const { return _state.get(); }

    // State-wide listeners (one of each kind; an empty function clears it).
    void setStartListener(const StartListener& listener) { _startListener = listener; }
    void setInterruptListener(const InterruptListener& listener) { _interruptListener = listener; }
    void setEndListener(const EndListener& listener) { _endListener = listener; }
    void setCompleteListener(const CompleteListener& listener) { _completeListener = listener; }
    void setDisposeListener(const DisposeListener& listener) { _disposeListener = listener; }
    void setEventListener(const EventListener& listener) { _eventListener = listener; }

    // Listeners of one entry; they are dropped when the entry is disposed.
    void setTrackStartListener(TrackEntry* entry, const StartListener& listener);
    void setTrackInterruptListener(TrackEntry* entry, const InterruptListener& listener);
    void setTrackEndListener(TrackEntry* entry, const EndListener& listener);
    void setTrackCompleteListener(TrackEntry* entry, const CompleteListener& listener);
    void setTrackDisposeListener(TrackEntry* entry, const DisposeListener& listener);
    void setTrackEventListener(TrackEntry* entry, const EventListener& listener);

    virtual void onAnimationStateEvent(TrackEntry* entry, EventType type, Event* event);
    virtual void onTrackEntryEvent(TrackEntry* entry, EventType type, Event* event);

    SkeletonAnimation();
    ~SkeletonAnimation() override;

protected:
    void initialize() override;

private:
    struct TrackListeners {
        StartListener start;
        InterruptListener interrupt;
        EndListener end;
        CompleteListener complete;
        DisposeListener dispose;
        EventListener event;
    };
    TrackListeners* trackListeners(TrackEntry* entry);
    struct KeepAlive;
    void keepAliveForTheFrame();

    std::unique_ptr<AnimationState> _state;
    StartListener _startListener;
    InterruptListener _interruptListener;
    EndListener _endListener;
    CompleteListener _completeListener;
    DisposeListener _disposeListener;
    EventListener _eventListener;
    std::unordered_map<TrackEntry*, TrackListeners> _trackListeners;
    int _keptAlive = 0;  // calls into the state now holding a reference
};

}  // namespace spine
