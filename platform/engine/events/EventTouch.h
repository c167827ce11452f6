#pragma once
// A touch event: the phase and the touches it concerns (not retained; they
// live while the event is dispatched).

#include <vector>

#include "engine/events/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    static constexpr int MAX_TOUCHES = 15;
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return _eventCode; }
    void setEventCode(EventCode code) { _eventCode = code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    EventCode _eventCode = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

}  // namespace engine
