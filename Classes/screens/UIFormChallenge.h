#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Vec2.h"
#include "modes/UIFormBaseGame.h"
#include "screens/BackKeyChallengeDisplay.h"

namespace kx {
class Spine;
class UIAniBox;
class UILabelFNT;
class UILabelTTF;
}  // namespace kx

// The in-game display of the daily challenge and of the challenge tutorial
// ("newbattle", the play scene's "game" in mode 1): the board and tray
// containers, the date title, one slot per target gem kind with the count
// still to collect, the praise and combo animations, the leaf, and the
// leave, sound and restart buttons.
//
// What the daily-challenge modes use of it: the UIFormBaseGame contract
// (playAnimation "MultipleDisTips" and "ComboText", the containers, the
// touch switch, playAgain), changeCollectText when a collected gem arrives,
// getCollectFlyTargetPostion for where gems fly, and backToNormalGame.
//
// While the challenge tutorial is unfinished, building the display turns
// the game into the tutorial (level 32, game mode 4) before the play layer
// exists; the layer is built when the display enters the scene.
class UIFormChallenge : public kx::CreateSimpleT<UIFormChallenge, UIFormBaseGame>, public BackKeyChallengeDisplay {
public:
    static constexpr const char* kFormName = "newbattle";
    // The confirmation of leaving and of restarting.
    static constexpr const char* kSureFormName = "sure";
    static constexpr int kTutorialLevel = 32;
    static constexpr int kTutorialMode = 4;
    static constexpr int kClickIntervalMs = 1000;
    static constexpr int kBannerPosition = 4;
    static constexpr int kComboLabelZOrder = 900;
    static constexpr int kPraiseZOrder = 901;
    // The most target slots one level shows; more (or none) shows no slot.
    static constexpr int kMaxTargets = 4;

    explicit UIFormChallenge(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormChallenge() override;

    // The title, the target slots (rebuilt) and, once, the leaf.
    void initUI();
    void initButton();
    // Registers "MultipleDisTips" and "ComboText", both at priority -1.
    void initAnimation();
    // Leave and restart show look 1 in the challenge tutorial, 0 otherwise.
    void refreshButton();
    // The sound button's look for a sound switch: 0 on, 1 off.
    void updateVoiceButton(bool soundOn);

    // UIFormBaseGame.
    // The selected level afresh on this display: a new play layer, the
    // title and slots again, an empty animation queue.
    void playAgain() override;
    // The three buttons' user touch; the board and tray are the layer's.
    void setAllTouchEnable(bool on) override;
    std::vector<kx::UIBase*> getModeParentNodes() override;
    kx::UIBase* getBlockMapParentNode() override;
    void onEnter() override;
    void onExit() override;

    // Lowers the kind's remaining count by n (never below 0); at 0 the
    // count hides and the slot shows its completion mark. A kind without a
    // slot, or whose count is already hidden, changes nothing.
    void changeCollectText(int kind, int n);
    // The world position of the kind's icon container; for a kind without a
    // slot, that of the praise anchor "or8" (the display's middle).
    engine::Vec2 getCollectFlyTargetPostion(int kind);
    // Back to the stored endless game on this play scene, queued to the
    // engine thread so that a confirmation's click handler returns first;
    // then the interstitial of a left daily challenge.
    void backToNormalGame() override;
    // The praise for `lines` lines cleared at once.
    void showMultipleDisTips(int lines);
    void showComboText(const engine::Vec2& position, int comboCount);

    // The date title: "Teach" in the tutorial, else "MON d, YYYY" with the
    // local clock's month and year and the selected level as the day.
    static std::string titleText(int gameMode, int selectLevel);
    // The containers of one group of target slots (1 to 4 targets); empty
    // for another count.
    static std::vector<std::string> targetGroupNames(int targetCount);

    // The target slots by gem kind: (icon container, count label).
    const std::map<int, std::pair<kx::UIBase*, kx::UILabelTTF*>>& getTargetSlots() const { return _targetSlots; }
    kx::UILabelFNT* getComboLabel() const { return _comboLabel; }
    kx::Spine* getLeaf() const { return _leaf; }

private:
    kx::UIBase* element(const std::string& name);
    void clearTargetSlots();
    void addTargetItem(int kind, int count, kx::UIBase* container);
    void addGameLayer();
    void onLeaveClick();
    void onSoundClick();
    void onRestartClick();

    kx::UIAniBox* _leaveButton = nullptr;    // "bt3"
    kx::UIAniBox* _soundButton = nullptr;    // "bt1"
    kx::UIAniBox* _restartButton = nullptr;  // "bt2"
    std::map<int, std::pair<kx::UIBase*, kx::UILabelTTF*>> _targetSlots;
    // Every slot item built (removed on a rebuild), and the one of each kind.
    std::vector<kx::UIBase*> _targetItems;
    std::map<int, kx::UIBase*> _targetItemByKind;
    kx::UILabelFNT* _comboLabel = nullptr;
    kx::Spine* _leaf = nullptr;
};
