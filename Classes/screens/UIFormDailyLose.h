#pragma once

#include <map>
#include <string>
#include <vector>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

namespace engine {
class Node;
}
class ObjMode;

// The popup of a lost daily level ("daily_lose"): a snapshot of the board,
// greyed copies of the pieces left in the tray, and the count still missing
// for each target. "bt1" (and the back key, through
// "ChallengeGameFormLoseClose") goes back to the stored endless game, "bt2"
// plays the same level again.
class UIFormDailyLose : public kx::CreateSimpleT<UIFormDailyLose, kx::UICustomBase> {
public:
    static constexpr const char* kFormName = "daily_lose";
    static constexpr const char* kCloseEvent = "ChallengeGameFormLoseClose";
    static constexpr float kLongLineScale = 0.25f;
    static constexpr float kPieceScale = 0.3f;

    explicit UIFormDailyLose(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormDailyLose() override;

    // `remaining`: gem kind to the count still missing (the mode's targets);
    // `snapshot`: the board drawing for "or4"; `pieces`: the tray, one entry
    // per slot, null for an empty slot. The rows follow the level's target
    // list: one row per target whose kind has a remaining count.
    void initUI(const std::map<int, int>& remaining, engine::Node* snapshot, const std::vector<ObjMode*>& pieces);
    // Back to the stored endless game, queued to the engine thread.
    void toNormalGame();

    // The row containers for a number of targets (1 to 4); empty otherwise.
    static std::vector<std::string> rowGroupNames(int targetCount);
    // The containers of the greyed tray pieces, in slot order.
    static const std::vector<std::string> PieceParentNames;

private:
    // One row: the template "or16" with the kind's icon and its count.
    void addRemainingTargetItem(int kind, int count, kx::UIBase* container);
};
