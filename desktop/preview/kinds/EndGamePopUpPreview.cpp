// `--preview gameover:NAME`: the popups that end an endless game, opened as the game over
// opens them, over an empty form, and filled with a sample game. NAME:
//   continue     the revive offer: the score, a final board, two pieces left in the tray
//   lose         the result of a week's best with its badge; the daily challenge open
//   lose-locked  the same with the challenge still locked: its button wears the chain, and a
//                press shows the tip with the score that opens it
//   lose-unlock  the first result after the challenge opened: the chain's unlock, then the
//                spotlight over the challenge button
// The buttons log what they are given ("blockpuzzle: continue bt2", "blockpuzzle: lose close");
// closing buttons close the popup as the game's callbacks do.
#include <string>

#include "board/BlockMap.h"
#include "board/BoardMap.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/render/NodeGrid.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/RDHistoryScore.h"
#include "foundation/RunDataManager.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormContinue.h"
#include "screens/UIFormLose.h"

namespace {

constexpr int kPitch = 64;
// The score-history record the result shows: the week's best.
constexpr int kWeekRecord = 2;

// A final board as the game over leaves it, at the play layer's pitch around its own origin;
// it keeps the board objects alive while it shows.
class BoardSnapshot : public engine::Node {
public:
    static BoardSnapshot* create() {
        auto* n = new BoardSnapshot();
        return engine::autoreleaseIfInited(n, n->init());
    }
    BlockMap board;
    BoardMap tiles;
};

void useSnapshotGeometry() {
    uiData::engineRow = uiData::engineCol = 10;
    uiData::engineSpaceW = uiData::engineSpaceH = kPitch;
    uiData::engineStarX = -9 * kPitch / 2;
    uiData::engineStarY = 9 * kPitch / 2;
    uiData::engineEndX = uiData::engineStarX + 9 * kPitch;
    uiData::engineEndY = uiData::engineStarY - 9 * kPitch;
}

BoardSnapshot* makeSnapshot(float side) {
    BoardSnapshot* root = BoardSnapshot::create();
    if (!root) return nullptr;
    root->tiles.setNodeRoot(root);
    BlockMap::ForeachMap([root](int x, int y) {
        root->tiles.setBoard(x, y, (x + y) % 2 ? "img/block_di_1.png" : "img/block_di.png");
    });
    root->board.setNodeRoot(root);
    root->board.init();
    // Crowded enough that no piece fits: most cells taken, a few scattered holes.
    root->board.foreachMap([](int x, int y, ObjJewel* cell) {
        if ((x * 7 + y * 5) % 9 == 0 || (y < 2 && x % 3 == 1)) return;
        cell->setId(2 * (1 + (x * 3 + y) % 6) + 1);
        cell->setGreyVisible(true);
    });
    root->setScale(side / static_cast<float>(10 * kPitch));
    return root;
}

kx::UIBase* openOverEmptyForm(const desktop::PreviewContext& ctx, const std::string& name) {
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    ui->initUISystem(ctx.scene);
    kx::UIBase* under = kx::UIBase::create();
    if (!under || !ui->getMainFormLayer()) return nullptr;
    ui->getMainFormLayer()->addChild(under);
    return ui->popUpFormByName(name, false);
}

desktop::Preview makeContinue(const desktop::PreviewContext& ctx) {
    useSnapshotGeometry();
    auto* offer = dynamic_cast<UIFormContinue*>(openOverEmptyForm(ctx, UIFormContinue::kFormName));
    if (!offer) return desktop::Preview::failure("no revive offer \"continue\" in the pack");
    kx::UIBase* board = offer->findChildByName(UIFormContinue::kFormName, "or3");
    const float side = board ? board->getContentSize().width : 380.f;
    offer->initUI(1860, makeSnapshot(side), {ObjMode::create(20, 2), ObjMode::create(13, 4), nullptr});
    offer->setPlayADCallback([](kx::UIBase* button) {
        engine::log("blockpuzzle: continue %s", button->getElementName().c_str());
        STools::PopFormRunOutAction(UIFormContinue::kFormName);
    });
    offer->setCloseCallback([](kx::UIBase* button) {
        engine::log("blockpuzzle: continue %s", button->getElementName().c_str());
        STools::PopFormRunOutAction(UIFormContinue::kFormName);
    });
    engine::log("blockpuzzle: continue offer filled");
    return desktop::Preview::of(nullptr);
}

desktop::Preview makeLose(const desktop::PreviewContext& ctx, bool open, bool played) {
    NormalGameMode::UserGameData& profile = NormalGameMode::UserData;
    profile.isOpenChallengeGameMode = open;
    profile.isLoseFormChallengeBtnUnlockAnimationPlayed = played;
    profile.rankRedTipsState = 2;
    auto* result = dynamic_cast<UIFormLose*>(openOverEmptyForm(ctx, UIFormLose::kFormName));
    if (!result) return desktop::Preview::failure("no result popup \"lose\" in the pack");
    result->setCloseCallback([] {
        engine::log("blockpuzzle: lose close");
        STools::PopFormRunOutAction(UIFormLose::kFormName);
    });
    result->setRestartCallback([] { engine::log("blockpuzzle: lose restart"); });
    orvel::HistoryScoreInfo record;
    if (const auto* history = kx::SingletonT<orvel::RunDataManager>::getInstance()->findData<orvel::RDHistoryScore>())
        record = history->getHistoryScoreVec(kWeekRecord);
    result->initUI(2380, record);
    engine::log("blockpuzzle: result filled, challenge %s", open ? (played ? "open" : "unlocking") : "locked");
    return desktop::Preview::of(nullptr);
}

desktop::Preview makeGameOver(const desktop::PreviewContext& ctx) {
    if (ctx.name == "continue") return makeContinue(ctx);
    if (ctx.name == "lose") return makeLose(ctx, true, true);
    if (ctx.name == "lose-locked") return makeLose(ctx, false, false);
    if (ctx.name == "lose-unlock") return makeLose(ctx, true, false);
    return desktop::Preview::failure("gameover: NAME is continue, lose, lose-locked or lose-unlock, not '" + ctx.name +
                                     "'");
}

const desktop::PreviewKind kGameOver("gameover",
                                     "continue|lose|lose-locked|lose-unlock: an endless game's end popups, filled",
                                     makeGameOver);

}  // namespace
