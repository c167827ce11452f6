// `--preview daily:lose`, `daily:win` and `daily:targets`: the daily-challenge display
// "newbattle" on the level of the day (or the tutorial's, before it is done), with a popup of the
// level over it as its mode opens it: the lost level's popup with the board, two greyed tray
// pieces (a five-cell line in slot 0 and a corner in slot 2) and one missing gem less than each
// target asks for; the won level's popup with the month's trophy progress, not animated; or the
// level's targets.
#include <map>
#include <string>
#include <vector>

#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/render/NodeGrid.h"
#include "engine/scene/Scene.h"
#include "foundation/CommonTools.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormChallenge.h"
#include "screens/UIFormDailyLose.h"
#include "screens/UIFormDailyWin.h"

namespace {

desktop::Preview makeDaily(const desktop::PreviewContext& ctx) {
    if (ctx.name != "lose" && ctx.name != "targets" && ctx.name != "win")
        return desktop::Preview::failure("daily: lose, win or targets");
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    ui->initUISystem(ctx.scene);
    ui->runWithFormByName(UIFormChallenge::kFormName, 0);
    auto* display = dynamic_cast<UIFormChallenge*>(ui->getRunningForm(0));
    if (!display) return desktop::Preview::failure("no daily-challenge display in the pack");
    if (ctx.name == "win") {
        auto* win = dynamic_cast<UIFormDailyWin*>(ui->popUpFormByName(UIFormDailyWin::kFormName, false));
        if (!win) return desktop::Preview::failure("no popup daliy_win");
        win->initProgress(false);
        engine::log("blockpuzzle: daily level %d won", ChallengeGameMode::SelectLevel);
        return desktop::Preview::of(nullptr);
    }
    if (ctx.name == "targets") {
        if (!ui->popUpFormByName("tips_other", false)) return desktop::Preview::failure("no popup tips_other");
        engine::log("blockpuzzle: daily level %d with its targets", ChallengeGameMode::SelectLevel);
        return desktop::Preview::of(nullptr);
    }
    // The play layer exists once the display has entered the running scene.
    CommonTools::delayTimeDo(ctx.scene, 0.05f, [ui, display] {
        auto* lose = dynamic_cast<UIFormDailyLose*>(ui->popUpFormByName(UIFormDailyLose::kFormName, false));
        kx::UIBase* board = lose ? lose->findChildByName(UIFormDailyLose::kFormName, "or4") : nullptr;
        GameLayer* layer = display->getGameLayer();
        if (!lose || !board || !layer) {
            engine::log("blockpuzzle: no popup daily_lose over a play layer");
            return;
        }
        std::map<int, int> remaining;
        for (const auto& [kind, count] : ChallengeGameMode::LevelData.getUnsortSelectedTarget())
            remaining[kind] = count > 0 ? count - 1 : 0;
        const std::vector<ObjMode*> tray = {ObjMode::create(21, ObjJewel::Blue), nullptr,
                                            ObjMode::create(5, ObjJewel::Yellow)};
        const engine::Size size = board->getContentSize();
        lose->initUI(remaining,
                     layer->blockMapSnapshot(static_cast<int>(size.width), static_cast<int>(size.height)), tray);
        engine::log("blockpuzzle: daily level %d lost with %zu targets left", ChallengeGameMode::SelectLevel,
                    remaining.size());
    });
    return desktop::Preview::of(nullptr);
}

const desktop::PreviewKind kDaily("daily", "lose|win|targets: the daily-challenge display with a popup of its level",
                                  makeDaily);

}  // namespace
