#pragma once

namespace kx {
class UIBase;
}

// What the play scene's back key needs of the endless display's pause menu
// ("option2", UIFormOption): the menu opened over the display binds its
// buttons to that display. A form class behind "option2" implements it;
// without one the popup opens from its data alone.
class BackKeyPauseMenu {
public:
    virtual ~BackKeyPauseMenu() = default;
    // Called right after the menu opened; `display` is the running display
    // (the child "game" of the main form layer), never null.
    virtual void initButtonForDisplay(kx::UIBase* display) = 0;
};
