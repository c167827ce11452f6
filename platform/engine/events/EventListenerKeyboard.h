#pragma once
// Keyboard listener: key presses and releases with their key codes.

#include <functional>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static const ListenerID LISTENER_ID;

    static EventListenerKeyboard* create();

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    // Needs at least one callback.
    bool checkAvailable() override;
    EventListenerKeyboard* clone() override;

protected:
    EventListenerKeyboard();
};

}  // namespace engine
