/*
 * Carries one key change as a code and a flag that is true for a press and false for a release;
 * both are fixed at construction.
 */
#pragma once
// A key press or release. Key codes are the engine's; the Android back key
// arrives as KEY_BACK (6, the same code as KEY_ESCAPE).

#include "engine/events/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    // Values count up from 0 in the order written, so a name inserted in the middle shifts the
    // later ones and changes the meaning of any stored number.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_PAUSE,
        KEY_SCROLL_LOCK,
        KEY_PRINT,
        KEY_SYSREQ,
        KEY_BREAK,
        KEY_ESCAPE,  // 6
        KEY_BACK = KEY_ESCAPE,
        // The alias above repeats 6, so counting goes on from there and this is 7.
        KEY_BACKSPACE,
        KEY_TAB,
        KEY_BACK_TAB,
        KEY_RETURN,
        KEY_CAPS_LOCK,
        KEY_SHIFT,
        KEY_CTRL,
        KEY_ALT,
        KEY_MENU,
        KEY_HYPER,
        KEY_INSERT,
        KEY_HOME,
        KEY_PG_UP,
        KEY_DELETE,
        KEY_END,
        KEY_PG_DOWN,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_SPACE,
        KEY_ENTER,
        // Digits and letters run without gaps: KEY_0 is 29, KEY_9 is 38, KEY_A is 39 and KEY_Z is
        // 64.
        KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
        KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
        KEY_PLAY,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _isPressed; }

private:
    KeyCode _keyCode;
    bool _isPressed;
};

}  // namespace engine
