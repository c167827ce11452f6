/*
 * Reads the targets from ChallengeGameMode::LevelData once, in the constructor, and hands each to
 * its named slot, so the level data has to be in place before the form is created.
 */
#include "screens/UIFormTipsOther.h"

#include "modes/ChallengeGameMode.h"
#include "screens/ChallengeScreens.h"

UIFormTipsOther::UIFormTipsOther(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    const std::vector<ChallengeGameMode::LevelGameData::Target> targets =
        ChallengeGameMode::LevelData.getUnsortSelectedTarget();
    const std::vector<std::string> slots = slotGroupNames(static_cast<int>(targets.size()));
    // Counting slots keeps targets[i] in range: three targets give three slots, while five give an
    // empty list and no item is added.
    for (size_t i = 0; i < slots.size(); ++i)
        addTipsTargetItem(targets[i].first, targets[i].second, findChildByName(kFormName, slots[i]));
}

UIFormTipsOther::~UIFormTipsOther() = default;

std::vector<std::string> UIFormTipsOther::slotGroupNames(int targetCount) {
    switch (targetCount) {
        case 1: return {"or9"};
        case 2: return {"or10", "or11"};
        case 3: return {"or12", "or13", "or14"};
        case 4: return {"or15", "or16", "or18", "or17"};
        default: return {};
    }
}

void UIFormTipsOther::addTipsTargetItem(int kind, int count, kx::UIBase* container) {
    ChallengeScreens::addTargetItem(kFormName, "or7", "or6", "tb1", kind, count, container);
}
