#pragma once

namespace kx {
class UIBase;
}

// The look of the sound buttons of the title and its settings popup: the
// button's first data-defined animation (look 0) while sound effects are on,
// the second (look 1) while they are off, played once.
class SoundButtonLook {
public:
    // Nothing for null or for an element that is not an animation box.
    static void show(kx::UIBase* button, bool soundOn);
};
