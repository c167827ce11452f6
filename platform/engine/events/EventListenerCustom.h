/*
 * Ties one callback to one event name by using the name itself as the listener id, so listeners of
 * differently named events have different ids.
 */
#pragma once
// Listener of the custom events of one name.

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    // Needs a callback.
    bool checkAvailable() override;
    EventListenerCustom* clone() override;

    // The id inherited from the base doubles as the name, so no second copy can drift from it.
    const std::string& getEventName() const { return _listenerID; }

protected:
    EventListenerCustom(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
    friend class EventDispatcher;

    std::function<void(EventCustom*)> _onCustomEvent;
};

}  // namespace engine
