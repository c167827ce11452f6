#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "modes/BaseGameMode.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/NullClass.h"

class ObjJewel;
namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

// The challenge tutorial, game mode 4, played on the daily-challenge display
// while the challenge tutorial is unfinished: the tutorial level's board,
// forced pieces and gem targets by the daily challenge's rules, with
// guidance. A spotlight first shows the display's target panel with a
// bubble; its tap starts the one step: only the piece of slot 1, only onto
// the four centre cells, with their hints and a finger. The clear collects
// the gems, which fly to the panel; once the last of them has landed with
// every target at 0 the tutorial is recorded as done and the display starts
// the real daily level. Every delayed or queued call holds a weak reference
// to the mode and does nothing once the mode is gone.
class GuideChallengeGameMode : public BaseGameMode {
public:
    using Cells = std::vector<std::pair<int, int>>;

    // The tutorial's steps.
    class GuideControl {
    public:
        struct Step {
            int slot = 0;
            Cells cells;  // the first is the finger's target
        };

        // Stores the mode and the one step: slot 1 onto the 2 x 2 square at
        // the board's centre.
        void init(GuideChallengeGameMode* owner);
        // The spotlight on the target panel; its tap shows the first step.
        // Without the panel the step is shown at once.
        void start();
        // Shows the current step: its cells' hints, the finger, the allowed move.
        void update();
        void onFillToMapPre() {}
        // The next step, while there is one.
        void onFillToMapEnd();

        int stepIndex = 0;
        std::vector<Step> steps;
        GuideChallengeGameMode* mode = nullptr;
    };

    // The finger, on a plain layer of the play layer.
    class GuideForm {
    public:
        static constexpr int kLayerZOrder = 700;
        static constexpr int kFingerZOrder = 1;

        // The hidden finger on a new layer added to the node (the play layer).
        void init(engine::Node* node, GuideChallengeGameMode* owner);
        // The finger's loop between two points of the play layer.
        void showFinger(const engine::Vec2& from, const engine::Vec2& to);
        void hideFinger();

        engine::Sprite* finger = nullptr;

    private:
        engine::Layer* _layer = nullptr;  // a child of the play layer
    };

    static constexpr const char* kDisplayForm = "newbattle";
    static constexpr const char* kClearSound = "sounds/block_dead.mp3";
    static constexpr const char* kCompletedKey = "ChallengeGuideCompleted";

    GuideChallengeGameMode();

    // The tiles, and the tutorial level's board in one colour drawn from all six.
    void initBoardAndBlockMap() override;
    bool isGameOver() override { return false; }
    bool isGameWin() override;
    // Saves the daily-challenge record; the flag is not used.
    void saveGameData(bool clear) override;
    // The level's first forced pieces, one per slot, in distinct colours,
    // on every refill; an entry of -1 (or one the level lacks) leaves its
    // slot empty.
    void createMode(bool initial) override;
    bool isCanDownXY(int x, int y) override;
    bool isCanTouchMode(int slot) override { return slot == allowedSlot; }
    // Tray pieces never grey out.
    bool isCanGrryMode(int) override { return false; }
    // The clear: every cell of the full lines dies outward from the dropped
    // piece, its gem collected and flying to the panel first; the last
    // target reached stops the drags.
    void handleCheckResult(const MapCheck::CheckResult& result) override;
    void onInitPre(bool fresh) override;
    // The spotlight, or, without the tutorial level, the end.
    void onInitEnd(bool fresh) override;
    // The piece is down: the finger and the hints go; 0.5 s later the next step.
    void onModeToMap() override;

    // Lowers the kind's target by n, never below 0; the new value.
    int collect(int kind, int n);
    void flyToTarget(ObjJewel* cell, int n);
    // The end: recorded once, then the display restarts on the next
    // unfinished day of the month. Runs once per mode; the mode is deleted
    // inside it.
    void onGameWin();
    void updateOneFullTips(const Cells& cells);
    // The finger from the slot's piece to the first cell; the slot and the
    // cells become the allowed move.
    void updateFinger(int slot, const Cells& cells);
    bool isCollectFinished() { return isGameWin(); }
    // The older end: the daily win's "well done" and its popup instead of
    // the restart. Nothing calls it.
    void onGameWin_back();

    // A call that runs fn unless the mode is gone by then.
    std::function<void()> guarded(std::function<void()> fn);
    // onGameWin on the engine thread's next run, unless the mode is gone.
    void queueGameWin();

    GuideControl guideControl;
    GuideForm guideForm;
    bool winHandled = false;
    std::map<int, int> collectTargets;  // gem kind -> number still to collect
    int allowedSlot = 0;
    Cells allowedCells;

private:
    // The tutorial level; null when it is not loaded.
    static const ChallengeGameMode::LevelGameData::LevelMeta* level();
    // The world position of a display element; the design centre without it.
    engine::Vec2 displayAnchor(const char* name) const;
    void onGemGone();

    bool _clearing = false;  // inside handleCheckResult
    int _gemsInFlight = 0;
    kx::LifeToken _token;
};
