#pragma once

#include "orvelCore/core/BaseScene.h"
#include "orvelCore/core/CreateT.h"

namespace engine {
class Event;
}

namespace orvel {

// The play scene: shows the display form of the current game mode as the
// child "game" of the main form layer ("battle" for modes 0, 2 and 3,
// "newbattle" for mode 1) and answers the back key by the mode and the
// popup on top. Every other key goes to the debug console's key hook.
class GameScene : public kx::CreateT<GameScene, kx::BaseScene> {
public:
    static constexpr int kBackKeyCode = 6;
    // A mode no game has: the first runWithCurrentGameMode always builds.
    static constexpr int kNoModeShown = 5;
    static constexpr const char* kDisplayName = "game";

    ~GameScene() override;
    bool init() override;

    // Shows the display of uiData::CurrentGameMode unless that mode is shown
    // already; the old display goes. A mode without a display (4, or one
    // outside 0 to 3) leaves none.
    void runWithCurrentGameMode();

    // The display form's data name for a game mode; null when it has none.
    static const char* displayFormNameForMode(int mode);

    // The back key's work on the play scene; others go to the debug hook.
    static void onKeyReleased(int keyCode, engine::Event* event);

    int shownGameMode = kNoModeShown;

private:
    static void onBackWithoutPopUp();
    static void onBackOnPopUp();
    // The daily challenge's back key: the leave confirmation, whose OK
    // leaves through the display.
    static void confirmLeavingChallenge();
};

}  // namespace orvel
