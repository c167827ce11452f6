#pragma once

#include <functional>

#include "spine/EventType.h"

namespace spine {

class Animation;
class AnimationState;
class Event;
class TrackEntry;

using AnimationStateListener = std::function<void(AnimationState* state, EventType type, TrackEntry* entry,
                                                  Event* event)>;

// One animation played on one track of an animation state, with its own clock.
// Entries are recycled after their dispose event: a pointer kept past that
// event may later show another animation.
class TrackEntry {
public:
    Animation* getAnimation() const { return _animation; }
    int getTrackIndex() const { return _trackIndex; }

    bool getLoop() const { return _loop; }
    // Switched off while looping, the loop in progress is the last: it plays
    // to its end, completes and then holds the last pose.
    void setLoop(bool loop);
    // Seconds (of the previous entry's track time) before this entry starts.
    float getDelay() const { return _delay; }
    void setDelay(float d) { _delay = d; }
    // Seconds this entry has played, scaled by its time scale (a negative time
    // scale plays it backwards: key-frame events fire as the play head passes
    // them and a looping entry completes as it wraps past its start). Setting it maps
    // the new track time to the animation afresh (as if it had never looped).
    float getTrackTime() const { return _trackTime; }
    void setTrackTime(float t) {
        _trackTime = t;
        _lastLoopStart = 0;
    }
    // The track time at which the track is cleared (when nothing is queued).
    float getTrackEnd() const { return _trackEnd; }
    void setTrackEnd(float t) { _trackEnd = t; }
    float getAnimationStart() const { return _animationStart; }
    void setAnimationStart(float t) { _animationStart = t; }
    float getAnimationEnd() const { return _animationEnd; }
    void setAnimationEnd(float t) { _animationEnd = t; }
    float getAnimationLast() const { return _animationLast; }
    void setAnimationLast(float t) {
        _animationLast = t;
        _nextAnimationLast = t;
    }
    // The animation time the track time maps to (wrapped when looping).
    float getAnimationTime() const;
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float s) { _timeScale = s; }
    float getAlpha() const { return _alpha; }
    void setAlpha(float a) { _alpha = a; }

    TrackEntry* getNext() const { return _next; }
    // The entry this one replaced, until that one has ended.
    TrackEntry* getMixingFrom() const { return _mixingFrom; }
    // True once the track time has reached the animation's length.
    bool isComplete() const { return _trackTime - _lastLoopStart >= _animationEnd - _animationStart; }

    // Called before the state's own listener for every event of this entry.
    void setListener(AnimationStateListener listener) { _listener = std::move(listener); }
    void* getRendererObject() const { return _rendererObject; }
    void setRendererObject(void* o) { _rendererObject = o; }

private:
    friend class AnimationState;
    void reset();

    Animation* _animation = nullptr;
    int _trackIndex = 0;
    bool _loop = false;
    bool _fromApplied = false;
    bool _backwards = false;  // the last update moved the track time back
    float _delay = 0, _trackTime = 0, _trackLast = -1, _nextTrackLast = -1, _trackEnd = 0;
    float _animationStart = 0, _animationEnd = 0, _animationLast = -1, _nextAnimationLast = -1;
    float _timeScale = 1, _alpha = 1;
    // The track time at which the last loop began, once looping was switched off.
    float _lastLoopStart = 0;
    TrackEntry* _next = nullptr;
    TrackEntry* _mixingFrom = nullptr;
    AnimationStateListener _listener;
    void* _rendererObject = nullptr;
};

}  // namespace spine
