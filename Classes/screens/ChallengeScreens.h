#pragma once

#include <string>

namespace kx {
class UIBase;
class UILabelBase;
}  // namespace kx
class UIFormBaseGame;

// What the daily-challenge screens share: the target item they build from a
// form's template (a gem icon and a count), and the roads that leave a
// screen for another game on the play scene.
class ChallengeScreens {
public:
    // One built target item and its parts (null where the template lacks
    // them).
    struct TargetItem {
        kx::UIBase* item = nullptr;
        kx::UIBase* icon = nullptr;
        kx::UILabelBase* count = nullptr;
    };

    // Builds the form's template `itemName` with its sub-elements at (0, 0),
    // puts the sprite of the gem kind into its element `iconName`, shows
    // `count` in its label `countName` and adds it to `container`. Nothing
    // (an empty item) without a container or a template.
    static TargetItem addTargetItem(const std::string& formName, const std::string& itemName,
                                    const std::string& iconName, const std::string& countName, int kind, int count,
                                    kx::UIBase* container);

    // The running display, the node "game" of the main form layer; null
    // when there is none or it is not a display.
    static UIFormBaseGame* runningDisplay();
    // playAgain on the running display; nothing without one.
    static void playAgainOnRunningDisplay();
    // Shows the display of uiData::CurrentGameMode on the running play
    // scene; nothing when the running scene is not the play scene.
    static void runWithCurrentGameMode();
    // Closes the popup `formName` (when open) by its exit action and resumes
    // the stored endless game on the endless display. Runs at once: callers
    // queue it when a click handler of the replaced display or popup runs.
    static void resumeEndlessGame(const std::string& formName);
    // Queues `resumeEndlessGame` to the engine thread.
    static void queueResumeEndlessGame(const std::string& formName);
};
