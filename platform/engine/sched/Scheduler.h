#pragma once
// The frame scheduler.
//
// Once per frame the director calls update(dt), which runs, in this order:
//   1. per-frame updates of priority < 0, then 0, then > 0 (lower first; equal
//      priorities in the order they were scheduled);
//   2. keyed timers, in the order they were scheduled;
//   3. per-frame updates of priority PRIORITY_SYSTEM (the engine's own, such
//      as the director's action manager).
// dt is multiplied by the time scale first. Paused targets are skipped.
// Anything scheduled while update() runs starts with the next frame; anything
// unscheduled while it runs is not called again, not even later in the same
// frame.
//
// Timers: `interval` seconds between calls (0: every frame), `repeat` further
// calls after the first (REPEAT_FOREVER: unlimited), the first call `delay`
// seconds after scheduling (0: after the first interval). Time is carried
// over: a timer of 1 s stepped with dt 0.7 fires at 1.4, 2.1, 3.5, ... and a
// frame longer than several intervals fires it once per elapsed interval. Each
// call receives the time it stands for (the delay, the interval, or the
// frame's dt for interval 0). Elapsed time is summed in double precision and
// counts as reaching the delay or interval when within 10 microseconds of it
// (relative for times over a second; at most half the time), so that float frame times such as 1/60
// that add up to it fire in that frame and not one frame later (as actions
// finish). Schedules are keyed by (key, target); scheduling an existing key
// again only changes its interval.
//
// performFunctionInEngineThread may be called from any thread; the functions
// run at the start of the next frame, first in, first out. A function queued
// while the queue runs waits for the following frame.

#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Scheduler : public Ref {
public:
    using SchedulerFunc = std::function<void(float)>;

    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler();
    ~Scheduler() override;

    float getTimeScale() const { return _timeScale; }
    // Negative or NaN scales count as 0.
    void setTimeScale(float scale);

    void update(float dt);

    void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                  const std::string& key);
    // A single call after `delay` seconds.
    void scheduleOnce(const SchedulerFunc& callback, void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update of `target` calling `target->update(dt)`.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate(static_cast<void*>(target), priority, paused, [target](float dt) { target->update(dt); });
    }
    // A per-frame update of `target` calling `callback`. A target has at most
    // one update; scheduling it again replaces the callback and priority.
    void scheduleUpdate(void* target, int priority, bool paused, const SchedulerFunc& callback);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // Timers and update of one target.
    void unscheduleAllForTarget(void* target);
    // Everything, the engine's own system-priority updates included.
    void unscheduleAll();

    // Pausing applies to the target's current timers and update, and to those
    // scheduled for it later while it stays paused. A target with no entries
    // has no pause state. `paused` given to schedule* applies only when the
    // target has no entries yet.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    void performFunctionInEngineThread(std::function<void()> function);
    // Runs the functions queued so far (called by the director at frame start).
    void runFunctionsFromEngineThread();
    void removeAllFunctionsToBePerformedInEngineThread();

private:
    struct Timer {
        void* target;
        std::string key;
        SchedulerFunc callback;
        float interval;
        unsigned int repeat;
        float delay;
        double elapsed = 0.0;
        unsigned int timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
    };
    struct UpdateEntry {
        void* target;
        int priority;
        SchedulerFunc callback;
        bool removed = false;
        unsigned long order;
    };

    // Live (not removed) entries and pause state per target; a target
    // without live entries has no record.
    struct TargetInfo {
        unsigned int entries = 0;
        bool paused = false;
    };

    // Registers one more live entry; returns whether it starts paused.
    bool addEntryFor(const void* target, bool requestedPaused);
    void markRemoved(Timer* t);
    void markRemoved(UpdateEntry* u);
    void purge();
    void runTimer(Timer& t, float dt);
    void insertUpdate(UpdateEntry* u);

    std::vector<Timer*> _timers;
    std::vector<UpdateEntry*> _updates;  // sorted: priority, then order
    std::unordered_map<const void*, TargetInfo> _targets;
    bool _updating = false;
    bool _needsPurge = false;
    std::vector<Timer*> _pendingTimers;
    std::vector<UpdateEntry*> _pendingUpdates;
    unsigned long _nextOrder = 0;
    float _timeScale = 1.f;

    std::mutex _functionsMutex;
    std::vector<std::function<void()>> _functions;
};

}  // namespace engine
