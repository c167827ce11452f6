#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/AnyParam.h"

// Queue of named display animations. Requests wait while anything plays;
// then one update starts the requests of priority -1 together with those of
// the lowest priority above it, and the rest wait until every started
// animation has reported its end.
class AnimationPlayBuffer {
public:
    struct Data {
        int priority = 0;
        std::string name;
        AnyParam param;
    };
    using Handler = std::function<void(AnyParam)>;

    // Stores or replaces the handler and the default priority of the name.
    void registerAnimation(const std::string& name, Handler handler, int priority);
    // Queues a request with the name's default priority; a name without a
    // handler is ignored.
    void play(const std::string& name, AnyParam param);
    void play(const std::string& name, int priority, AnyParam param);
    // Once per frame: starts queued requests when nothing plays.
    void onUpdate();
    // Removes the first occurrence of the name from the playing list.
    void onPlayEnd(const std::string& name);
    // Drops every queued request and forgets what plays (a restart took the
    // animations away); the registrations stay.
    void reset();

    const std::vector<Data>& getQueue() const { return _queue; }
    const std::vector<std::string>& getPlaying() const { return _playing; }

private:
    std::map<std::string, Handler> _handlers;
    std::map<std::string, int> _priorities;
    std::vector<Data> _queue;
    std::vector<std::string> _playing;
};
