#pragma once

#include "orvelCore/core/BaseScene.h"
#include "orvelCore/core/CreateT.h"

namespace engine {
class Event;
}

namespace orvel {

// The title scene: runs the title form "cover" in main form layer 0 and
// answers the back key (quit confirmation, or closes the top popup).
class CoverScene : public kx::CreateT<CoverScene, kx::BaseScene> {
public:
    static constexpr int kBackKeyCode = 6;

    ~CoverScene() override;
    bool init() override;

    // The back key's work on the title scene; other key codes do nothing.
    static void onKeyReleased(int keyCode, engine::Event* event);
};

}  // namespace orvel
