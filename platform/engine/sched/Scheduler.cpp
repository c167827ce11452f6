/*
 * Calls per-frame updates and keyed timers for targets, and runs functions queued from other
 * threads. During update() nothing is inserted into or deleted from the main lists: new entries
 * wait in pending lists and removed ones are only marked, then purge() and a merge settle both. A
 * per-target record counts live entries and holds the shared pause state. Only the function queue
 * is guarded by a mutex; timers and updates are not.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

Scheduler::Scheduler() = default;

// The lists own their entries. Each entry sits in exactly one list, so each is deleted once.
Scheduler::~Scheduler() {
    for (Timer* t : _timers) delete t;
    for (Timer* t : _pendingTimers) delete t;
    for (UpdateEntry* u : _updates) delete u;
    for (UpdateEntry* u : _pendingUpdates) delete u;
}

// Negative and NaN scales become 0. At 0, every-frame callbacks still run, with a dt of 0.
void Scheduler::setTimeScale(float scale) { _timeScale = scale > 0.f ? scale : 0.f; }

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

void Scheduler::pauseTarget(void* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = false;
}

bool Scheduler::addEntryFor(const void* target, bool requestedPaused) {
    TargetInfo& info = _targets[target];
    // The requested pause state counts only for a target's first live entry; later entries take
    // the state the target already has.
    if (info.entries == 0) info.paused = requestedPaused;
    ++info.entries;
    return info.paused;
}

void Scheduler::markRemoved(Timer* t) {
    // Marking twice must not lower the count twice, or the record would vanish while entries are
    // still live.
    if (t->removed) return;
    t->removed = true;
    _needsPurge = true;
    auto it = _targets.find(t->target);
    // When the last entry goes, the pause state goes too, so a target scheduled again later starts
    // with the state then requested.
    if (it != _targets.end() && --it->second.entries == 0) _targets.erase(it);
}

void Scheduler::markRemoved(UpdateEntry* u) {
    if (u->removed) return;
    u->removed = true;
    _needsPurge = true;
    auto it = _targets.find(u->target);
    if (it != _targets.end() && --it->second.entries == 0) _targets.erase(it);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) return;
    // Written as a negated test so that NaN also becomes 0.
    if (!(interval > 0.f)) interval = 0.f;
    if (!(delay > 0.f)) delay = 0.f;
    auto sameKey = [&](Timer* t) { return !t->removed && t->target == target && t->key == key; };
    for (auto* list : {&_timers, &_pendingTimers}) {
        auto it = std::find_if(list->begin(), list->end(), sameKey);
        // A live timer with the same target and key only gets the new interval. Its callback,
        // repeat count, delay and pause state stay as they were.
        if (it != list->end()) {
            (*it)->interval = interval;
            return;
        }
    }
    addEntryFor(target, paused);
    auto* t = new Timer{target, key, callback, interval, repeat, delay};
    t->useDelay = delay > 0.f;
    (_updating ? _pendingTimers : _timers).push_back(t);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::scheduleOnce(const SchedulerFunc& callback, void* target, float delay, const std::string& key) {
    // Repeat 0 means one call: the timer is removed once its executions exceed the repeat count.
    schedule(callback, target, 0.f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto* list : {&_timers, &_pendingTimers})
        for (Timer* t : *list)
            if (!t->removed && t->target == target && t->key == key) markRemoved(t);
    if (!_updating) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (auto* list : {&_timers, &_pendingTimers})
        for (const Timer* t : *list)
            if (!t->removed && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::insertUpdate(UpdateEntry* u) {
    // Keeps the list in ascending priority. upper_bound places a new entry after its equals, so
    // updates of one priority run in the order they were inserted.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), u,
                                [](const UpdateEntry* a, const UpdateEntry* b) { return a->priority < b->priority; });
    _updates.insert(pos, u);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback) {
    if (!target || !callback) return;
    // One update per target: the new one replaces the old and keeps its pause state.
    addEntryFor(target, paused);
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target && !u->removed) markRemoved(u);
    auto* u = new UpdateEntry{target, priority, callback, false, _nextOrder++};
    if (_updating) {
        _pendingUpdates.push_back(u);
    } else {
        purge();
        insertUpdate(u);
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target && !u->removed) markRemoved(u);
    // Inside update() the entry may be the one whose callback is running, so deletion waits for
    // the purge at the end.
    if (!_updating) purge();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (const UpdateEntry* u : *list)
            if (u->target == target && !u->removed) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    // Any live entry has a record here, so a missing one saves the walk through all four lists.
    if (_targets.find(target) == _targets.end()) return;  // nothing live
    for (auto* list : {&_timers, &_pendingTimers})
        for (Timer* t : *list)
            if (t->target == target) markRemoved(t);
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target) markRemoved(u);
    if (!_updating) purge();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&_timers, &_pendingTimers})
        for (Timer* t : *list) markRemoved(t);
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list) markRemoved(u);
    _targets.clear();
    if (!_updating) purge();
}

void Scheduler::purge() {
    if (!_needsPurge) return;
    _needsPurge = false;
    for (auto* list : {&_timers, &_pendingTimers}) {
        // The predicate deletes the entry as it filters it out; the erase below then drops the
        // leftover tail without reading those pointers.
        auto it = std::remove_if(list->begin(), list->end(), [](Timer* t) {
            if (!t->removed) return false;
            delete t;
            return true;
        });
        list->erase(it, list->end());
    }
    for (auto* list : {&_updates, &_pendingUpdates}) {
        auto it = std::remove_if(list->begin(), list->end(), [](UpdateEntry* u) {
            if (!u->removed) return false;
            delete u;
            return true;
        });
        list->erase(it, list->end());
    }
}

void Scheduler::runTimer(Timer& t, float dt) {
    if (t.interval <= 0.f && !t.useDelay) {
        // Every frame.
        t.callback(dt);
        ++t.timesExecuted;
        // Repeat 2 gives three calls: the test first holds when the count reaches 3.
        if (t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat) markRemoved(&t);
        return;
    }
    t.elapsed += dt;
    // One long frame can make several calls: interval 0.1 and dt 0.25 call twice and carry about
    // 0.05 over. The condition also stops the loop when the callback unschedules its own timer.
    while (!t.removed) {
        // The first call waits for the delay alone and receives it as its dt; later calls wait for
        // the interval.
        float need = t.useDelay ? t.delay : t.interval;
        // The rounding allowance of float frame times (see the header); at
        // most half the time itself, so that every call uses up time.
        const double allowance = std::min(1e-5 * std::max(1.0, double(need)), 0.5 * need);
        if (t.elapsed + allowance < need) break;
        // A call let through early by the allowance would leave a negative rest, so it is clamped
        // to 0.
        t.elapsed = std::max(0.0, t.elapsed - need);
        t.useDelay = false;
        t.callback(need);
        ++t.timesExecuted;
        if (t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat) {
            markRemoved(&t);
            break;
        }
        if (t.interval <= 0.f) {
            // After the delay an interval-0 timer runs once per frame.
            t.elapsed = 0.0;
            break;
        }
    }
}

void Scheduler::update(float dt) {
    // A negative or non-finite frame time counts as 0, so it cannot spoil the elapsed sums.
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    dt *= _timeScale;
    _updating = true;

    // Index loops: meanwhile entries are only appended to the pending lists,
    // and removed entries are only deleted by purge() after the loops.
    auto runUpdates = [&](bool system) {
        for (size_t i = 0; i < _updates.size(); ++i) {
            UpdateEntry* u = _updates[i];
            bool isSystem = u->priority == PRIORITY_SYSTEM;
            if (isSystem != system || u->removed || isTargetPaused(u->target)) continue;
            u->callback(dt);
        }
    };
    // Ordinary updates run first, then timers, then system-priority updates, which therefore see
    // what the others did in this frame.
    runUpdates(false);
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i];
        if (t->removed || isTargetPaused(t->target)) continue;
        runTimer(*t, dt);
    }
    runUpdates(true);

    _updating = false;
    // Purging comes before the merge, so entries both added and cancelled during this update never
    // reach the main lists. Those merged run from the next update on.
    purge();
    for (Timer* t : _pendingTimers) _timers.push_back(t);
    _pendingTimers.clear();
    // Updates go through insertUpdate() to keep the priority order; timers are simply appended.
    for (UpdateEntry* u : _pendingUpdates) insertUpdate(u);
    _pendingUpdates.clear();
}

void Scheduler::performFunctionInEngineThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.push_back(std::move(function));
}

void Scheduler::runFunctionsFromEngineThread() {
    std::vector<std::function<void()>> running;
    {
        std::lock_guard<std::mutex> lock(_functionsMutex);
        // Taking the whole queue and unlocking before the calls lets a function queue another
        // without deadlock; that one runs at the next call of this method.
        running.swap(_functions);
    }
    for (auto& f : running) f();
}

void Scheduler::removeAllFunctionsToBePerformedInEngineThread() {
    std::lock_guard<std::mutex> lock(_functionsMutex);
    // Drops only what is still queued; a batch already swapped out keeps running.
    _functions.clear();
}

}  // namespace engine
