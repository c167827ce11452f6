#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spine/TrackEntry.h"

namespace spine {

class SkeletonData;
class Skeleton;
class Timeline;

// Plays animations on numbered tracks; higher tracks are applied over lower
// ones. A new animation replaces the track's current one at once (no mixing):
// the replaced entry's keyed values return to the set-up pose at the next
// apply and the entry ends at the update after that. Listener events are
// queued and delivered in order at the end of each call that raises them; a
// listener may set, add or clear animations, but must not destroy the state.
class AnimationState {
public:
    explicit AnimationState(SkeletonData* data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    SkeletonData* getSkeletonData() const { return _data; }

    // Advances every track by delta seconds (scaled by the time scales).
    void update(float delta);
    // Poses the skeleton from the current entries; false when no track played.
    bool apply(Skeleton& skeleton);

    // Null (and no change) when the animation is unknown.
    TrackEntry* setAnimation(size_t trackIndex, const std::string& animationName, bool loop);
    TrackEntry* setAnimation(size_t trackIndex, Animation* animation, bool loop);
    // Queues after the last entry of the track; with delay <= 0 it starts when
    // that entry ends (at the end of its present loop when looping), plus delay.
    TrackEntry* addAnimation(size_t trackIndex, const std::string& animationName, bool loop, float delay);
    TrackEntry* addAnimation(size_t trackIndex, Animation* animation, bool loop, float delay);

    void clearTrack(size_t trackIndex);
    void clearTracks();
    TrackEntry* getCurrent(size_t trackIndex) const;
    const std::vector<TrackEntry*>& getTracks() const { return _tracks; }
    // True when some track holds an entry.
    bool hasAnyTrack() const;
    // True when another apply would pose nothing new and raise no event: every
    // current entry is a non-looping one that was applied at its end and still
    // stands there, with nothing replaced left to put back.
    bool isSettled() const;

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float s) { _timeScale = s; }
    void setListener(AnimationStateListener listener) { _listener = std::move(listener); }

private:
    struct Queued {
        EventType type;
        TrackEntry* entry;
        Event* event;
    };

    TrackEntry* newEntry(size_t trackIndex, Animation* animation, bool loop);
    TrackEntry*& track(size_t index);
    void setCurrent(size_t index, TrackEntry* entry, bool interrupt);
    void disposeNext(TrackEntry* entry);
    void queueEnd(TrackEntry* entry);
    void queueEvents(TrackEntry* entry, float animationTime, bool wrapped);
    // The event keys in (from, to] of an event time line, latest first.
    static void eventsBetween(Timeline& timeline, Skeleton& skeleton, float from, float to,
                              std::vector<Event*>& out);
    void drain();

    SkeletonData* _data;
    std::vector<TrackEntry*> _tracks;
    std::vector<Event*> _events;       // keyed up to the end of the present loop
    std::vector<Event*> _eventsAfter;  // keyed in the loop that began during the frame
    std::vector<Queued> _queue;
    bool _draining = false;
    bool _drainDisabled = false;
    float _timeScale = 1;
    AnimationStateListener _listener;
    std::vector<std::unique_ptr<TrackEntry>> _pool;
    std::vector<TrackEntry*> _free;
};

}  // namespace spine
