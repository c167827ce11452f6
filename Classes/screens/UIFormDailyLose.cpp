/*
 * Fills the popup of a lost level: the constructor binds the two buttons and the close event, and
 * initUI places the board snapshot, the grey pieces and the rows of missing targets. The rows join
 * two sources, the level's target list for their number and order and the caller's map for the
 * counts.
 */
#include "screens/UIFormDailyLose.h"

#include "board/ObjMode.h"
#include "engine/base/Log.h"
#include "foundation/STools.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/ChallengeScreens.h"

const std::vector<std::string> UIFormDailyLose::PieceParentNames = {"or19", "or20", "or21"};

UIFormDailyLose::UIFormDailyLose(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    STools::ButtonBindCallback(
        this, "bt1",
        [this] {
            engine::log("UIFormDailyLose::initButton bt1");
            toNormalGame();
        },
        1000);
    STools::ButtonBindCallback(
        this, "bt2",
        [] {
            engine::log("UIFormDailyLose::initButton bt2");
            STools::PopFormRunOutAction(kFormName);
            ChallengeScreens::playAgainOnRunningDisplay();
        },
        1000);
    kx::SingletonT<kx::UIManager>::getInstance()->registerUIRefreshFunctionWithName(kCloseEvent, this,
                                                                                    [this] { toNormalGame(); });
}

UIFormDailyLose::~UIFormDailyLose() = default;

void UIFormDailyLose::toNormalGame() { ChallengeScreens::queueResumeEndlessGame(kFormName); }

// Each number of targets has its own set of containers: two targets use "or6" and "or7", not
// "or5". An empty result makes initUI add no rows.
std::vector<std::string> UIFormDailyLose::rowGroupNames(int targetCount) {
    switch (targetCount) {
        case 1: return {"or5"};
        case 2: return {"or6", "or7"};
        case 3: return {"or8", "or9", "or10"};
        case 4: return {"or11", "or12", "or13", "or14"};
        default: return {};
    }
}

void UIFormDailyLose::initUI(const std::map<int, int>& remaining, engine::Node* snapshot,
                             const std::vector<ObjMode*>& pieces) {
    if (kx::UIBase* board = findChildByName(kFormName, "or4")) {
        // Lets a fade of the container reach the snapshot added below it.
        board->setCascadeOpacityEnabled(true);
        if (snapshot) board->addChild(snapshot);
    }

    // The slot number also counts empty slots, so a piece in slot 2 lands in "or21" even when slot
    // 1 is empty.
    for (size_t slot = 0; slot < pieces.size() && slot < PieceParentNames.size(); ++slot) {
        if (!pieces[slot]) continue;
        kx::UIBase* parent = findChildByName(kFormName, PieceParentNames[slot]);
        // Works on a clone, so the tray's own piece is not greyed or rescaled. It is made only
        // when there is a parent to take it.
        ObjMode* copy = parent ? pieces[slot]->clone() : nullptr;
        if (!copy) continue;
        copy->setGrey(true);
        copy->setScale(copy->isLongLine() ? kLongLineScale : kPieceScale);
        parent->addChild(copy);
    }

    // One row per target of the level, so a collected gem of a kind the
    // level does not ask for (which the remaining map may hold too) adds
    // none.
    const std::vector<ChallengeGameMode::LevelGameData::Target> targets =
        ChallengeGameMode::LevelData.getUnsortSelectedTarget();
    const std::vector<std::string> rows = rowGroupNames(static_cast<int>(targets.size()));
    // The row list is either empty or as long as the target list, so the index fits both. A target
    // without a count leaves its row empty and the others keep their places: of three, "or8" and
    // "or10" may be filled and "or9" not.
    for (size_t i = 0; i < rows.size(); ++i) {
        auto count = remaining.find(targets[i].first);
        if (count == remaining.end()) continue;
        addRemainingTargetItem(count->first, count->second, findChildByName(kFormName, rows[i]));
    }
}

void UIFormDailyLose::addRemainingTargetItem(int kind, int count, kx::UIBase* container) {
    ChallengeScreens::addTargetItem(kFormName, "or16", "or17", "tb2", kind, count, container);
}
