#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (Timer* t : _timers) delete t;
    for (Timer* t : _pendingTimers) delete t;
    for (UpdateEntry* u : _updates) delete u;
    for (UpdateEntry* u : _pendingUpdates) delete u;
}

void Scheduler::setTimeScale(float scale) { _timeScale = scale > 0.f ? scale : 0.f; }

bool Scheduler::targetHasEntries(const void* target) const {
    auto hasT = [target](const Timer* t) { return t->target == target && !t->removed; };
    auto hasU = [target](const UpdateEntry* u) { return u->target == target && !u->removed; };
    return std::any_of(_timers.begin(), _timers.end(), hasT) ||
           std::any_of(_pendingTimers.begin(), _pendingTimers.end(), hasT) ||
           std::any_of(_updates.begin(), _updates.end(), hasU) ||
           std::any_of(_pendingUpdates.begin(), _pendingUpdates.end(), hasU);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(_pausedTargets.begin(), _pausedTargets.end(), target) != _pausedTargets.end();
}

bool Scheduler::targetPausedState(const void* target, bool requested) const {
    if (targetHasEntries(target)) return isTargetPaused(target);
    return requested;
}

void Scheduler::pauseTarget(void* target) {
    if (!target || isTargetPaused(target) || !targetHasEntries(target)) return;
    _pausedTargets.push_back(target);
}

void Scheduler::resumeTarget(void* target) {
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target), _pausedTargets.end());
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) return;
    if (!(interval > 0.f)) interval = 0.f;
    if (!(delay > 0.f)) delay = 0.f;
    auto sameKey = [&](Timer* t) { return !t->removed && t->target == target && t->key == key; };
    for (auto* list : {&_timers, &_pendingTimers}) {
        auto it = std::find_if(list->begin(), list->end(), sameKey);
        if (it != list->end()) {
            (*it)->interval = interval;
            return;
        }
    }
    bool pausedNow = targetPausedState(target, paused);
    auto* t = new Timer{target, key, callback, interval, repeat, delay};
    t->useDelay = delay > 0.f;
    if (pausedNow && !isTargetPaused(target)) _pausedTargets.push_back(target);
    if (!pausedNow) resumeTarget(target);
    (_updating ? _pendingTimers : _timers).push_back(t);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::scheduleOnce(const SchedulerFunc& callback, void* target, float delay, const std::string& key) {
    schedule(callback, target, 0.f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (Timer* t : *list) {
            if (!t->removed && t->target == target && t->key == key) {
                t->removed = true;
                _needsPurge = true;
            }
        }
    }
    if (!_updating) purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (auto* list : {&_timers, &_pendingTimers})
        for (const Timer* t : *list)
            if (!t->removed && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback) {
    if (!target || !callback) return;
    bool pausedNow = targetPausedState(target, paused);
    // One update per target: drop an existing one.
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target && !u->removed) {
                u->removed = true;
                _needsPurge = true;
            }
    auto* u = new UpdateEntry{target, priority, callback, false, _nextOrder++};
    if (pausedNow && !isTargetPaused(target)) _pausedTargets.push_back(target);
    if (!pausedNow) resumeTarget(target);
    if (_updating) {
        _pendingUpdates.push_back(u);
    } else {
        purge();
        auto pos = std::upper_bound(_updates.begin(), _updates.end(), u, [](const UpdateEntry* a, const UpdateEntry* b) {
            return a->priority < b->priority;
        });
        _updates.insert(pos, u);
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target && !u->removed) {
                u->removed = true;
                _needsPurge = true;
            }
    if (!_updating) purge();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (auto* list : {&_updates, &_pendingUpdates})
        for (const UpdateEntry* u : *list)
            if (u->target == target && !u->removed) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto* list : {&_timers, &_pendingTimers})
        for (Timer* t : *list)
            if (t->target == target) t->removed = true;
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list)
            if (u->target == target) u->removed = true;
    _needsPurge = true;
    resumeTarget(target);
    if (!_updating) purge();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&_timers, &_pendingTimers})
        for (Timer* t : *list) t->removed = true;
    for (auto* list : {&_updates, &_pendingUpdates})
        for (UpdateEntry* u : *list) u->removed = true;
    _pausedTargets.clear();
    _needsPurge = true;
    if (!_updating) purge();
}

void Scheduler::purge() {
    if (!_needsPurge) return;
    _needsPurge = false;
    for (auto* list : {&_timers, &_pendingTimers}) {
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
    // Forget the pause state of targets that have nothing left.
    _pausedTargets.erase(std::remove_if(_pausedTargets.begin(), _pausedTargets.end(),
                                        [this](const void* t) { return !targetHasEntries(t); }),
                         _pausedTargets.end());
}

void Scheduler::runTimer(Timer& t, float dt) {
    if (t.interval <= 0.f && !t.useDelay) {
        // Every frame.
        t.callback(dt);
        ++t.timesExecuted;
        if (t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat) t.removed = true;
        return;
    }
    t.elapsed += dt;
    while (!t.removed) {
        float need = t.useDelay ? t.delay : t.interval;
        if (t.elapsed < need) break;
        t.elapsed -= need;
        t.useDelay = false;
        t.callback(need);
        ++t.timesExecuted;
        if (t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat) {
            t.removed = true;
            break;
        }
        if (t.interval <= 0.f) {
            // After the delay an interval-0 timer runs once per frame.
            t.elapsed = 0.f;
            break;
        }
    }
}

void Scheduler::update(float dt) {
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    dt *= _timeScale;
    _updating = true;

    // Index loops: entries are only appended to the pending lists meanwhile.
    auto runUpdates = [&](bool system) {
        for (size_t i = 0; i < _updates.size(); ++i) {
            UpdateEntry* u = _updates[i];
            bool isSystem = u->priority == PRIORITY_SYSTEM;
            if (isSystem != system || u->removed || isTargetPaused(u->target)) continue;
            // Entries are only deleted by purge(), after the loop.
            u->callback(dt);
        }
    };
    runUpdates(false);
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i];
        if (t->removed || isTargetPaused(t->target)) continue;
        runTimer(*t, dt);
        if (t->removed) _needsPurge = true;
    }
    runUpdates(true);

    _updating = false;
    _needsPurge = true;
    purge();
    for (Timer* t : _pendingTimers) _timers.push_back(t);
    _pendingTimers.clear();
    for (UpdateEntry* u : _pendingUpdates) {
        auto pos = std::upper_bound(_updates.begin(), _updates.end(), u, [](const UpdateEntry* a, const UpdateEntry* b) {
            return a->priority < b->priority;
        });
        _updates.insert(pos, u);
    }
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
        running.swap(_functions);
    }
    for (auto& f : running) f();
}

void Scheduler::removeAllFunctionsToBePerformedInEngineThread() {
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.clear();
}

}  // namespace engine
