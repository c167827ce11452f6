/*
 * Collects named animation requests and releases them in batches by priority. play() only appends
 * to the queue; onUpdate() moves one batch to the playing list and calls its handlers, and
 * onPlayEnd() takes names off that list. The next batch waits until the list is empty, so a
 * started animation whose end is not reported holds the queue back until reset().
 */
#include "foundation/AnimationPlayBuffer.h"

#include <algorithm>

void AnimationPlayBuffer::registerAnimation(const std::string& name, Handler handler,
                                            int priority) {
    _handlers[name] = std::move(handler);
    _priorities[name] = priority;
}

void AnimationPlayBuffer::play(const std::string& name, AnyParam param) {
    auto it = _priorities.find(name);
    if (it == _priorities.end()) return;
    play(name, it->second, std::move(param));
}

void AnimationPlayBuffer::play(const std::string& name, int priority, AnyParam param) {
    auto it = _handlers.find(name);
    if (it == _handlers.end() || !it->second) return;
    _queue.push_back(Data{priority, name, std::move(param)});
}

void AnimationPlayBuffer::onUpdate() {
    if (!_playing.empty() || _queue.empty()) return;

    // Stable, so requests of equal priority start in the order they came.
    std::stable_sort(_queue.begin(), _queue.end(),
                     [](const Data& a, const Data& b) { return a.priority < b.priority; });

    // Here -1 means that no priority is picked yet, so requests of priority -1 join without fixing
    // the batch. Sorted priorities -1, 2, 2, 5 give taken = 3 and leave the 5 queued.
    int chosen = -1;
    size_t taken = 0;
    while (taken < _queue.size()) {
        const int p = _queue[taken].priority;
        if (chosen != -1 && chosen != p) break;
        if (p != -1) chosen = p;
        ++taken;
    }
    std::vector<Data> started(std::make_move_iterator(_queue.begin()),
                              std::make_move_iterator(_queue.begin() + taken));
    _queue.erase(_queue.begin(), _queue.begin() + taken);
    // All names are listed before the first handler runs, so a handler that reports its end at
    // once finds its entry.
    for (const Data& d : started) _playing.push_back(d.name);

    // Handlers may queue, end or register animations while this runs: the
    // started requests are our own copy and each handler is copied before
    // it is called.
    for (const Data& d : started) {
        auto it = _handlers.find(d.name);
        if (it == _handlers.end() || !it->second) continue;
        Handler handler = it->second;
        handler(d.param);
    }
}

void AnimationPlayBuffer::onPlayEnd(const std::string& name) {
    auto it = std::find(_playing.begin(), _playing.end(), name);
    if (it != _playing.end()) _playing.erase(it);
}

void AnimationPlayBuffer::reset() {
    _queue.clear();
    _playing.clear();
}
