/*
 * Plays animations on tracks and reports their progress to listeners. The update method moves
 * track times, lets queued entries take over and ends replaced ones; apply then poses the skeleton
 * and notes the times it reached, which the next update takes as the "last" times, so the two are
 * meant to be called in turn. Both, like the calls that set or clear tracks, put events in one
 * queue that drain delivers. Entries are owned by the pool and return to the free list once their
 * Dispose event is delivered.
 */
#include "spine/AnimationState.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "spine/Animation.h"
#include "spine/Event.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"

namespace spine {

// ---- TrackEntry

float TrackEntry::getAnimationTime() const {
    // A looping entry wraps within its range: with start 1, end 3 and track time 5, fmod(5, 2) is
    // 1 and the result is 2.
    if (_loop) {
        const float duration = _animationEnd - _animationStart;
        if (duration == 0) return _animationStart;
        float t = std::fmod(_trackTime, duration);
        if (t < 0) t += duration;  // played backwards past the start
        return t + _animationStart;
    }
    // Without a loop the time stops at the animation end. The loops played before looping was
    // switched off are taken out first.
    return std::min(_trackTime - _lastLoopStart + _animationStart, _animationEnd);
}

// Switching the loop off keeps the present position: with duration 2 and track time 5, two whole
// loops make _lastLoopStart 4, so play goes on from 1 into the animation. Without this the time
// would jump to the end.
void TrackEntry::setLoop(bool loop) {
    const float duration = _animationEnd - _animationStart;
    if (_loop && !loop && duration > 0 && _trackTime > 0 && std::isfinite(_trackTime))
        _lastLoopStart = duration * std::floor(_trackTime / duration);
    else if (loop)
        _lastLoopStart = 0;
    _loop = loop;
}

void TrackEntry::reset() { *this = TrackEntry(); }

// ---- AnimationState

AnimationState::AnimationState(SkeletonData* data) : _data(data) {}

// Frees the entries with the pool; no End or Dispose event is raised for them.
AnimationState::~AnimationState() = default;

// Grows the list on demand. The returned reference holds only until the list is resized again.
TrackEntry*& AnimationState::track(size_t index) {
    if (index >= _tracks.size()) _tracks.resize(index + 1, nullptr);
    return _tracks[index];
}

TrackEntry* AnimationState::getCurrent(size_t trackIndex) const {
    return trackIndex < _tracks.size() ? _tracks[trackIndex] : nullptr;
}

bool AnimationState::hasAnyTrack() const {
    for (TrackEntry* t : _tracks)
        if (t) return true;
    return false;
}

bool AnimationState::isSettled() const {
    for (TrackEntry* t : _tracks) {
        if (!t) continue;
        // The last apply must have reached the end and the time must still be there. The
        // comparisons are written as !(a >= b) so that a NaN time counts as not settled.
        if (t->_loop || t->_mixingFrom || t->_delay > 0 || !(t->_nextAnimationLast >= t->_animationEnd) ||
            !(t->getAnimationTime() >= t->_animationEnd))
            return false;
    }
    return true;
}

// Takes a used entry before making a new one. The pool holds unique_ptrs, so entry pointers stay
// valid when it grows.
TrackEntry* AnimationState::newEntry(size_t trackIndex, Animation* animation, bool loop) {
    TrackEntry* e;
    if (!_free.empty()) {
        e = _free.back();
        _free.pop_back();
    } else {
        _pool.push_back(std::make_unique<TrackEntry>());
        e = _pool.back().get();
    }
    // Clears what an earlier use left behind, such as links, times and the listener.
    e->reset();
    e->_trackIndex = int(trackIndex);
    e->_animation = animation;
    e->_loop = loop;
    // With no practical track end, the entry stays current until it is replaced, cleared or given
    // a lower end.
    e->_trackEnd = FLT_MAX;
    e->_animationEnd = animation->getDuration();
    return e;
}

// Puts the entry in the slot and links the one it replaces behind it through _mixingFrom, where it
// waits for apply and update to retire it. Interrupt for the old entry is queued ahead of Start
// for the new one.
void AnimationState::setCurrent(size_t index, TrackEntry* entry, bool interrupt) {
    TrackEntry*& slot = track(index);
    TrackEntry* from = slot;
    slot = entry;
    if (from) {
        if (interrupt) _queue.push_back({EventType_Interrupt, from, nullptr});
        entry->_mixingFrom = from;
    }
    _queue.push_back({EventType_Start, entry, nullptr});
}

// Entries still waiting in the queue never started, so they get Dispose alone, without Start or
// End.
void AnimationState::disposeNext(TrackEntry* entry) {
    for (TrackEntry* next = entry->_next; next;) {
        TrackEntry* after = next->_next;
        _queue.push_back({EventType_Dispose, next, nullptr});
        next = after;
    }
    entry->_next = nullptr;
}

// End must come before Dispose, because drain resets and recycles the entry right after Dispose.
void AnimationState::queueEnd(TrackEntry* entry) {
    _queue.push_back({EventType_End, entry, nullptr});
    _queue.push_back({EventType_Dispose, entry, nullptr});
}

TrackEntry* AnimationState::setAnimation(size_t trackIndex, const std::string& animationName, bool loop) {
    Animation* a = _data ? _data->findAnimation(animationName) : nullptr;
    return a ? setAnimation(trackIndex, a, loop) : nullptr;
}

TrackEntry* AnimationState::setAnimation(size_t trackIndex, Animation* animation, bool loop) {
    if (!animation) return nullptr;
    bool interrupt = true;
    TrackEntry* current = track(trackIndex);
    if (current) {
        // Here _nextTrackLast is still -1 because only apply changes it.
        if (current->_nextTrackLast == -1) {
            // Never applied: drop it outright, back to what it replaced.
            _tracks[trackIndex] = current->_mixingFrom;
            current->_mixingFrom = nullptr;
            _queue.push_back({EventType_Interrupt, current, nullptr});
            queueEnd(current);
            disposeNext(current);
            // The entry now back in the slot had its Interrupt when the dropped one replaced it;
            // setCurrent must not raise a second.
            interrupt = false;
        } else {
            disposeNext(current);
        }
    }
    TrackEntry* entry = newEntry(trackIndex, animation, loop);
    setCurrent(trackIndex, entry, interrupt);
    drain();
    return entry;
}

TrackEntry* AnimationState::addAnimation(size_t trackIndex, const std::string& animationName, bool loop,
                                         float delay) {
    Animation* a = _data ? _data->findAnimation(animationName) : nullptr;
    return a ? addAnimation(trackIndex, a, loop, delay) : nullptr;
}

TrackEntry* AnimationState::addAnimation(size_t trackIndex, Animation* animation, bool loop, float delay) {
    if (!animation) return nullptr;
    TrackEntry* last = track(trackIndex);
    while (last && last->_next) last = last->_next;
    TrackEntry* entry = newEntry(trackIndex, animation, loop);
    if (!last) {
        setCurrent(trackIndex, entry, true);
        drain();
    } else {
        last->_next = entry;
        // The delay is stored as a track time of the last entry. For a loop of 2 at track time 5
        // it becomes 2 * (1 + 2) = 6, the end of the present loop; a given delay of -0.5 makes
        // that 5.5. A non-looping entry already past its end counts from its present time instead.
        if (delay <= 0) {
            const float duration = last->_animationEnd - last->_animationStart;
            if (duration != 0) {
                if (last->_loop)
                    delay += duration * (1 + std::floor(last->_trackTime / duration));
                else
                    delay += std::max(duration + last->_lastLoopStart, last->_trackTime);
            } else {
                delay = last->_trackTime;
            }
        }
    }
    // On an empty track the new entry is already current, and a positive delay holds it back:
    // update counts it down while apply skips the entry.
    entry->_delay = delay;
    return entry;
}

// Ends the current entry, then the replaced ones from newest to oldest. The skeleton keeps its
// last pose, as nothing is put back to set-up here.
void AnimationState::clearTrack(size_t trackIndex) {
    TrackEntry* current = getCurrent(trackIndex);
    if (!current) return;
    queueEnd(current);
    disposeNext(current);
    for (TrackEntry* from = current->_mixingFrom; from;) {
        TrackEntry* older = from->_mixingFrom;
        from->_mixingFrom = nullptr;
        queueEnd(from);
        from = older;
    }
    current->_mixingFrom = nullptr;
    // Emptied before drain, so that a listener sees a free track and may set a new animation on
    // it.
    _tracks[trackIndex] = nullptr;
    drain();
}

void AnimationState::clearTracks() {
    const bool was = _drainDisabled;
    // Delivery waits until all tracks are gone; otherwise a listener could start an animation that
    // the rest of this method would clear. The former value is put back for nested calls.
    _drainDisabled = true;
    for (size_t i = 0; i < _tracks.size(); ++i) clearTrack(i);
    _tracks.clear();
    _drainDisabled = was;
    drain();
}

void AnimationState::update(float delta) {
    // A NaN or infinite delta would stay in the track times for good, so it counts as no time.
    if (!std::isfinite(delta)) delta = 0;
    delta *= _timeScale;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        TrackEntry* current = _tracks[i];
        if (!current) continue;
        // The times the last apply reached become the start of the span the next apply covers.
        current->_animationLast = current->_nextAnimationLast;
        current->_trackLast = current->_nextTrackLast;
        float currentDelta = delta * current->_timeScale;
        if (current->_delay > 0) {
            current->_delay -= currentDelta;
            if (current->_delay > 0) continue;
            // Time beyond the delay is not lost: a delay of 0.1 and a delta of 0.25 leave 0.15 to
            // play.
            currentDelta = -current->_delay;
            current->_delay = 0;
        }
        if (TrackEntry* next = current->_next) {
            // The queued entry takes over once its delay has passed, keeping the leftover time.
            const float nextTime = current->_trackLast - next->_delay;
            // Judged by the time last applied, not the time about to be reached. With 2.1 applied,
            // a delay of 2, a delta of 0.1 and scales of 1, the next entry starts at 0.1 + 0.1 =
            // 0.2.
            if (nextTime >= 0) {
                next->_delay = 0;
                // Dividing by the old entry's scale turns its overshoot back into unscaled time; a
                // scale of 0 would divide by zero.
                next->_trackTime +=
                    current->_timeScale == 0 ? 0 : (nextTime / current->_timeScale + delta) * next->_timeScale;
                current->_trackTime += currentDelta;
                current->_next = nullptr;
                setCurrent(i, next, true);
                continue;
            }
        } else if (current->_trackLast >= current->_trackEnd && !current->_mixingFrom) {
            // A finished entry leaves its track once an apply has reached the track end, nothing
            // is queued and nothing replaced is left to put back.
            _tracks[i] = nullptr;
            queueEnd(current);
            disposeNext(current);
            continue;
        }
        // Replaced entries whose values an apply has put back to set-up end now,
        // with everything they had replaced themselves.
        for (TrackEntry* to = current; to->_mixingFrom; to = to->_mixingFrom) {
            // Only links that an apply has seen may end. If C has just replaced B, which had
            // replaced A, only B is marked: A ends now, while B stays linked until the next apply
            // has put its values back.
            if (!to->_fromApplied) continue;
            for (TrackEntry* from = to->_mixingFrom; from;) {
                TrackEntry* older = from->_mixingFrom;
                from->_mixingFrom = nullptr;
                queueEnd(from);
                from = older;
            }
            to->_mixingFrom = nullptr;
            to->_fromApplied = false;
            break;
        }
        // Remembered for apply, which sees only times and must know which way they moved.
        current->_backwards = currentDelta < 0;
        current->_trackTime += currentDelta;
    }
    drain();
}

bool AnimationState::apply(Skeleton& skeleton) {
    // What replaced entries keyed goes back to the set-up pose first, so that no
    // track's values are overwritten by another track's leftovers.
    for (TrackEntry* current : _tracks) {
        if (!current || !current->_mixingFrom) continue;
        for (TrackEntry* to = current; to->_mixingFrom; to = to->_mixingFrom) {
            for (Timeline* t : to->_mixingFrom->_animation->getTimelines()) t->setToSetupPose(skeleton);
            to->_fromApplied = true;
        }
    }
    bool applied = false;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        TrackEntry* current = _tracks[i];
        if (!current || current->_delay > 0) continue;
        applied = true;
        const MixBlend blend = i == 0 ? MixBlend_First : MixBlend_Replace;
        float mix = current->_alpha;
        // Past its track end, with nothing queued, the entry is applied at mix 0 before the next
        // update drops it.
        if (!current->_mixingFrom && current->_trackTime >= current->_trackEnd && !current->_next) mix = 0;
        const float animationLast = current->_animationLast, animationTime = current->getAnimationTime();
        // A looping entry that crossed the end of a loop since the last apply (however
        // long the frame) fires the rest of that loop's events, completes, then fires
        // the events of the new loop up to now. Played backwards, the same in
        // reverse: the start of a loop is its end.
        const float duration = current->_animationEnd - current->_animationStart;
        const bool backwards = current->_backwards;
        // An entry never applied has -1 here. Played forwards, that would floor to loop -1 and
        // look like a loop crossing, so it is raised to 0.
        const float trackLast = std::max(current->_trackLast, backwards ? -FLT_MAX : 0.0f);
        // Compares loop numbers: from 1.9 to 4.1 with duration 2 goes from loop 0 to loop 2. This
        // counts as one wrap, however many loops were passed.
        const bool wrapped = current->_loop && duration > 0 &&
                             (backwards ? std::floor(current->_trackTime / duration) < std::floor(trackLast / duration)
                                        : std::floor(trackLast / duration) < std::floor(current->_trackTime / duration));
        for (Timeline* t : current->_animation->getTimelines()) {
            if (t->getType() != TimelineType_Event) {
                t->apply(skeleton, animationLast, animationTime, nullptr, mix, blend);
            } else if (backwards) {
                // Keys in (time, last], each list in the order the play head meets them.
                if (wrapped) {
                    // Going back from 0.3 to 1.8 in a loop of 2 meets the keys from 0.3 down to
                    // the start, then those from the end down to 1.8.
                    eventsBetween(*t, skeleton, -1, animationLast, _events);
                    eventsBetween(*t, skeleton, animationTime, FLT_MAX, _eventsAfter);
                } else if (animationTime < animationLast) {
                    eventsBetween(*t, skeleton, animationTime, animationLast, _events);
                }
            } else if (wrapped) {
                // The open upper limit also collects keys past the animation end, which
                // queueEvents drops. The second call starts from -1 so that a key at 0 is
                // included.
                t->apply(skeleton, animationLast, FLT_MAX, &_events, mix, blend);
                t->apply(skeleton, -1, animationTime, &_eventsAfter, mix, blend);
            } else {
                t->apply(skeleton, animationLast, animationTime, &_events, mix, blend);
            }
        }
        // Must run before the two lists are cleared for the next track, and reads _animationLast
        // as update left it.
        queueEvents(current, animationTime, wrapped);
        _events.clear();
        _eventsAfter.clear();
        current->_nextAnimationLast = animationTime;
        current->_nextTrackLast = current->_trackTime;
    }
    drain();
    return applied;
}

void AnimationState::eventsBetween(Timeline& timeline, Skeleton& skeleton, float from, float to,
                                   std::vector<Event*>& out) {
    const size_t first = out.size();
    timeline.apply(skeleton, from, to, &out, 1, MixBlend_Replace);
    // Reverses only what this call added, since the list may already hold events of another time
    // line.
    std::reverse(out.begin() + long(first), out.end());
}

// Queues the events of the old loop, then Complete, then those of the new loop, so listeners hear
// them in playing order.
void AnimationState::queueEvents(TrackEntry* entry, float animationTime, bool wrapped) {
    const float start = entry->_animationStart, end = entry->_animationEnd;
    for (Event* e : _events)
        if (e->getTime() <= end) _queue.push_back({EventType_Event, entry, e});

    bool complete;
    if (entry->_loop)
        complete = wrapped || end - start == 0;
    else
        complete = animationTime >= end && entry->_animationLast < end;
    // A non-looping entry completes only on the apply that crosses its end; later ones find
    // _animationLast already there. A loop of zero length completes on each apply.
    if (complete) _queue.push_back({EventType_Complete, entry, nullptr});

    for (Event* e : _eventsAfter)
        if (e->getTime() >= start) _queue.push_back({EventType_Event, entry, e});
}

void AnimationState::drain() {
    // A call made from within a listener returns here; the events it queued are delivered by the
    // loop already running below.
    if (_draining || _drainDisabled) return;
    _draining = true;
    for (size_t i = 0; i < _queue.size(); ++i) {
        // Copied, and walked by index, because a push from a listener can move the queue's
        // storage.
        const Queued q = _queue[i];  // listeners may queue more
        if (q.entry->_listener) {
            AnimationStateListener l = q.entry->_listener;  // a listener may replace itself
            l(this, q.type, q.entry, q.event);
        }
        if (_listener) {
            AnimationStateListener l = _listener;
            l(this, q.type, q.entry, q.event);
        }
        // Recycled only after both listeners have seen Dispose. From then on the pointer may stand
        // for a new entry, so callers must not keep it.
        if (q.type == EventType_Dispose) {
            q.entry->reset();
            _free.push_back(q.entry);
        }
    }
    _queue.clear();
    _draining = false;
}

}  // namespace spine
