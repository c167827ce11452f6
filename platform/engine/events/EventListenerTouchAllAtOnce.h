#pragma once
// Touch listener that receives every touch of an event at once (the touches
// not swallowed by a one-by-one listener), with their ids.

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const ListenerID LISTENER_ID;

    static EventListenerTouchAllAtOnce* create();

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

    // Needs at least one callback.
    bool checkAvailable() override;
    EventListenerTouchAllAtOnce* clone() override;

protected:
    EventListenerTouchAllAtOnce();
};

}  // namespace engine
