#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "modes/BaseGameMode.h"
#include "modes/GuideData.h"
#include "orvelCore/core/NullClass.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine
namespace kx {
class UIBase;
class UILabelTTF;
}  // namespace kx

// The endless tutorial, game mode 3, played on the endless display: prepared
// boards of the designer tables, each with steps that show a text, mark the
// target cells and move a finger from one tray piece to them. Only that piece
// lifts and only onto exactly those cells; a clearing move shows the step's
// closing text and 1.5 s later the next step or board. After the last board,
// or by the skip button, the tutorial is recorded as done and an endless game
// starts on the same display. Every delayed or queued call holds a weak
// reference to the mode and does nothing once the mode is gone.
class GuideGameMode : public BaseGameMode {
public:
    // The walk through the boards.
    class GuideControl {
    public:
        // Stores the mode and copies the endless tutorial's boards; boards
        // without steps and steps without cells are left out.
        void init(GuideGameMode* owner);
        // Shows the current step: with keepBoard false the board and the tray
        // are laid anew first (preset cells in one colour, the pieces in
        // distinct other colours).
        void update(bool keepBoard);
        // The next step, the next board (combo count reset) or the end.
        void nextStep();
        // The first step of the first board, or the end when there is none.
        void start();
        // Shows the current step's closing text.
        void onFillToMapPre();
        // Moves on at once.
        void onFillToMapEnd() { nextStep(); }
        // The current step; null when the walk is past its end.
        const orvel::GuideStep* currentStep() const;

        int dataIndex = 0;
        int stepIndex = 0;
        std::vector<orvel::GuideData> guideDatas;
        GuideGameMode* mode = nullptr;
    };

    // The overlay on the form system's top layer: the form "guide" with its
    // text "tb1" and skip button "bt1", and the finger.
    class GuideForm {
    public:
        static constexpr const char* kFormName = "guide";
        static constexpr int kSkipIntervalMs = 1000;

        GuideForm() = default;
        GuideForm(const GuideForm&) = delete;
        GuideForm& operator=(const GuideForm&) = delete;
        // Takes the overlay away when it is still shown.
        ~GuideForm();

        // Builds the overlay on the top layer; the node is not used. Without
        // the form data the tutorial runs without text, finger or skip.
        void init(engine::Node* node, GuideGameMode* owner);
        // The finger's loop from one point to the other (play-layer space).
        void showFinger(const engine::Vec2& from, const engine::Vec2& to);
        void setText(const std::string& key);
        void hideFinger();

        kx::UIBase* form = nullptr;
        kx::UILabelTTF* label = nullptr;
        engine::Sprite* finger = nullptr;

    private:
        // The plain layer holding the form (retained while the overlay lives).
        engine::Layer* _layer = nullptr;
        engine::Node* _playLayer = nullptr;
    };

    static constexpr const char* kPopUpTips = "guidetips";
    static constexpr float kTipsDelay = 0.5f;
    // The display's controls hidden while the tutorial runs.
    static const std::vector<const char*>& hiddenDisplayControls();

    GuideGameMode();

    void initBoardAndBlockMap() override;
    bool isGameOver() override { return false; }
    bool isGameWin() override { return false; }
    void saveGameData(bool) override {}
    void createMode(bool) override {}
    bool isCanDownXY(int x, int y) override;
    bool isCanTouchMode(int slot) override { return slot == allowedSlot; }
    void handleCheckResult(const MapCheck::CheckResult& result) override;
    void onInitPre(bool fresh) override;
    void onInitEnd(bool fresh) override;

    // Empties the board and fills the cells (Used 1, that colour).
    void updateBlockMap(const std::vector<std::pair<int, int>>& cells, int color);
    // A new piece of types[i] in slot i, each in a colour drawn from the list
    // and taken out of it (0 once it is empty).
    void updateMode(const std::vector<int>& types, std::vector<int> colors);
    // The finger from the slot's piece to the first cell; the slot and the
    // cells become the allowed move, and the tray's grey is tested again.
    void updateFinger(int slot, const std::vector<std::pair<int, int>>& cells);
    void updateText(const std::string& key) { guideForm.setText(key); }
    void updateOneFullTips(const std::vector<std::pair<int, int>>& cells);
    // The end: recorded once, the overlay gone, an endless game on the same
    // display and, the first time, the tips popup 0.5 s later. Runs once per
    // mode; the mode is deleted inside it.
    void onGuideFinish();
    // onGuideFinish on the engine thread's next run, unless the mode is gone.
    void queueGuideFinish();
    // A call that runs fn unless the mode is gone by then.
    std::function<void()> guarded(std::function<void()> fn);

    GuideControl guideControl;
    GuideForm guideForm;
    int allowedSlot = 0;
    std::vector<std::pair<int, int>> allowedCells;

private:
    kx::UIBase* displayControl(const char* name);
    void setDisplayControlsVisible(bool visible);

    bool _finished = false;
    kx::LifeToken _token;
};
