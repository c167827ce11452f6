#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/CreateSimpleT.h"

namespace engine {
class Sprite;
}
namespace kx {
class Spine;
class UIButton;
class UILabelFNT;
class UILabelTTF;
}  // namespace kx

// The endless display ("battle"): the screen of the endless game, the endless
// tutorial and fill-the-shape. Around the play layer it hosts (built when the
// form enters the scene, replaced on every restart) it shows the score, the
// history panel of the five period bests, the daily-challenge button with its
// red dot or locked tip, the two tool counts, hint marks over the tray slots
// and a leaf, and it answers the named animations and calls of the play layer
// and the endless mode. Missing controls and skeletons of the form data are
// skipped. Engine thread only.
class UIFormGame : public kx::CreateSimpleT<UIFormGame, UIFormBaseGame> {
public:
    static constexpr const char* kFormName = "battle";
    // History periods: 0 today, 1 week, 2 month, 3 year, 4 all time.
    static constexpr int kPeriodCount = 5;
    // Z orders of what the display puts on the play layer and on itself.
    static constexpr int kComboLabelZOrder = 900;
    static constexpr int kRecordBadgeZOrder = 900;
    static constexpr int kPraiseZOrder = 901;
    static constexpr int kAllClearZOrder = 1;
    static constexpr int kLockedTipZOrder = 1001;
    // Click intervals of the buttons.
    static constexpr int kButtonIntervalMs = 1000;
    static constexpr int kToolButtonIntervalMs = 300;
    // Finished daily levels of the month from which the challenge's red dot
    // no longer calls.
    static constexpr int kRedDotFinishedDays = 25;

    explicit UIFormGame(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormGame() override;

    // ---- Set-up (the constructor runs them in this order) ------------------------
    void initUI();
    void initButton();
    // The five named animations of the display's queue.
    void initAnimation();
    // The six named display functions.
    void initCallFunction();

    // ---- What the endless mode calls ---------------------------------------------
    // The score label; rolling up to the score when animate is true.
    void setSocreText(int score, bool animate);
    // Opens the history panel on the longest period whose best is the current
    // game's score ("GameScore"), else the longest whose best equals today's,
    // else today, and writes the five bests.
    void initHistoryScoreText();
    // Writes the five bests; a period other than the shown one plays the
    // panel's transition to it (also while a transition plays).
    void setHistoryScoreText(int period, bool animate);
    // The challenge button's look (0 open, 1 locked), its click handler and
    // the red dot, from the stored profile and the month's finished levels.
    void setChallengeButton(bool isOpen, bool forceRedDot, int needScore);
    void changeChallengeRedTipsVisible(bool visible);
    void updateVoiceButton(bool soundOn);
    void refreshRotatePropCount();
    void refreshBombPropCount();
    // The hint mark over a tray slot (0 to 2); another slot does nothing.
    void setRotateTipsVisible(int slot, bool visible);
    void setBombTipsVisible(int slot, bool visible);

    // ---- The named animations (normally reached through the queue) -------------
    // The new-record badge of period k (0 today to 4 all time).
    void showBreakHistoryTips(int breakIndex);
    // "COMBO!x" + comboCount near pos; ends at once.
    void showComboText(const engine::Vec2& pos, int comboCount);
    // Shows nothing; ends at once.
    void showHistoryTips();
    // The all-clear effect.
    void showAllRemove();
    // The praise for that many lines cleared at once.
    void showMultipleDisTips(int multipleDisCount);

    // ---- UIFormBaseGame -------------------------------------------------------------
    // A new game on a new play layer, a fresh start.
    void playAgain() override;
    // The same; fresh false keeps uiData::CurrentIntoGameState.
    void playAgain(bool fresh);
    void setAllTouchEnable(bool on) override;
    // "or3", "or4", "or5": the tray slots' containers.
    std::vector<kx::UIBase*> getModeParentNodes() override;
    // "tb1": the board's container.
    kx::UIBase* getBlockMapParentNode() override;
    // Builds the play layer (z kGameLayerZOrder); the banner 1 s later once
    // the endless tutorial is done.
    void onEnter() override;
    // Closes the banner when the running mode's tutorial is done.
    void onExit() override;

    // ---- Read by tests and the runner ----------------------------------------------
    int getShownPeriod() const { return shownPeriod; }
    bool isPanelBusy() const { return panelBusy; }
    kx::Spine* getHistoryPanel() const { return historyPanel; }
    kx::Spine* getLeaf() const { return leaf; }
    kx::UIBase* getComboLabel() const { return comboLabel; }
    kx::UIBase* getLockedTip() const { return lockedTip; }
    kx::UIButton* getChallengeButton() const { return challengeButton; }
    const std::vector<kx::UILabelFNT*>& getHistoryLabels() const { return historyLabels; }
    const std::vector<engine::Sprite*>& getRotateHints() const { return rotateHints; }
    const std::vector<engine::Sprite*>& getBombHints() const { return bombHints; }

private:
    kx::UIBase* element(const char* name);
    kx::UIButton* button(const char* name);
    // Binds a button that logs "UIFormGame::initButton <name>" before fn.
    kx::UIButton* bindButton(const char* name, void (UIFormGame::*handler)(), int intervalMs);
    void onSoundButton();
    void onPauseButton();
    void onHistoryButton();
    void onRotateButton();
    void onBombButton();
    void onChallengeButton(bool isOpen, int needScore, int today);
    void showLockedTip(int needScore);
    void setSoundLook(bool soundOn);
    void setRedDotVisible(bool visible);
    // Plays the panel's transition from the shown period to `period`; a
    // transition the skeleton lacks settles on the period's loop at once.
    void startHistoryTransition(int period);
    void settleHistoryPanel();
    void playHistoryLoop(int period);
    void makeHints(std::vector<engine::Sprite*>& hints, const char* frameName, bool bomb);
    // The skeleton at the anchor's world position on the play layer; the
    // animation `name` once, whose completion removes the skeleton and ends
    // the queue's item `item`. Ends the item at once when nothing can play.
    void playOnLayer(const char* skeleton, const char* skin, const char* animation, const char* anchor, int zOrder,
                     const char* item);
    // Ends the queue's item, unless the game it belongs to was replaced.
    void endAnimation(const std::string& item, int generation);
    void newGameLayer();

    kx::UILabelFNT* scoreLabel = nullptr;        // "tb4"
    kx::UIButton* soundButton = nullptr;         // "bt1"
    kx::UIButton* pauseButton = nullptr;         // "bt2"
    kx::UIButton* challengeButton = nullptr;     // "bt3", set by setChallengeButton
    kx::UIButton* historyButton = nullptr;       // "bt4"
    kx::UIButton* rotateButton = nullptr;        // "bt6"
    kx::UIButton* bombButton = nullptr;          // "bt5"
    kx::UIBase* comboLabel = nullptr;            // from "tb5", on the play layer
    kx::UILabelTTF* rotateCountLabel = nullptr;  // "tb9"
    kx::UILabelTTF* bombCountLabel = nullptr;    // "tb8"
    kx::Spine* leaf = nullptr;                   // "leaf" under "or12"
    kx::UIBase* lockedTip = nullptr;             // from "or14"
    std::vector<engine::Sprite*> rotateHints;    // over "or21".."or23"
    std::vector<engine::Sprite*> bombHints;
    std::vector<kx::UILabelFNT*> historyLabels;  // from "tb3", on the panel's slots "1".."5"
    kx::Spine* historyPanel = nullptr;           // "battle_title" under "or6"
    int shownPeriod = -1;
    bool panelBusy = false;
    // Counts the play layers; a completion of an older game's effect does not
    // end an item of the running game.
    int layerGeneration = 0;
};
