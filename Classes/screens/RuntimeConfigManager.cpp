#include "screens/RuntimeConfigManager.h"

#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UIDefaultTeachType.h"
#include "screens/CoverScene.h"
#include "screens/GameScene.h"
#include "screens/UIFormChallenge.h"
#include "screens/UIFormCollect.h"
#include "screens/UIFormContinue.h"
#include "screens/UIFormCover.h"
#include "screens/UIFormDaily.h"
#include "screens/UIFormDailyLose.h"
#include "screens/UIFormDailyTips.h"
#include "screens/UIFormDailyWin.h"
#include "screens/UIFormGame.h"
#include "screens/UIFormGameExit.h"
#include "screens/UIFormLose.h"
#include "screens/UIFormOption.h"
#include "screens/UIFormOptionInCover.h"
#include "screens/UIFormPlayerId.h"
#include "screens/UIFormRankBoard.h"
#include "screens/UIFormRateus.h"
#include "screens/UIFormSure.h"
#include "screens/UIFormTipsOther.h"
#include "screens/UIFormUpdate.h"
#include "screens/UIFormVideo.h"

namespace orvel {

void RuntimeConfigManager::registerUI() {
    kx::registerUIDefaultCreater();
    kx::registerUIDefaultTeachType();
    // The form table, in this order: "cover", "battle", "lose", "continue",
    // "option2", "option", "daily", "sure", "daliy_win", "daily_tips",
    // "daily_lose", "tips_other", "vedio", "player_id", "newbattle",
    // "collect", "rate_us", "gameexit", "rank", "update". Each form class
    // takes its row in its place as it joins the game; a data name without
    // a class is built as a plain form from its data.
    registUIFormCreate<UIFormCover>("cover");
    registUIFormCreate<UIFormGame>("battle");
    registUIFormCreate<UIFormLose>("lose");
    registUIFormCreate<UIFormContinue>("continue");
    registUIFormCreate<UIFormOption>("option2");
    registUIFormCreate<UIFormOptionInCover>("option");
    registUIFormCreate<UIFormDaily>("daily");
    registUIFormCreate<UIFormSure>("sure");
    registUIFormCreate<UIFormDailyWin>("daliy_win");
    registUIFormCreate<UIFormDailyTips>("daily_tips");
    registUIFormCreate<UIFormDailyLose>("daily_lose");
    registUIFormCreate<UIFormTipsOther>("tips_other");
    registUIFormCreate<UIFormVideo>("vedio");
    registUIFormCreate<UIFormPlayerId>("player_id");
    registUIFormCreate<UIFormChallenge>("newbattle");
    registUIFormCreate<UIFormCollect>("collect");
    registUIFormCreate<UIFormRateus>("rate_us");
    registUIFormCreate<UIFormGameExit>("gameexit");
    registUIFormCreate<UIFormRankBoard>(UIFormRankBoard::kFormName);
    registUIFormCreate<UIFormUpdate>("update");
}

void RuntimeConfigManager::registerCustomizeUI() {}

void RuntimeConfigManager::registerScenes() {
    auto* states = kx::SingletonT<kx::GameStateManager>::getInstance();
    states->regiterGameState(GameStateId::Cover, []() -> engine::Scene* { return CoverScene::create(); });
    // A new play scene starts at shownGameMode kNoModeShown, so its init
    // always builds a display.
    states->regiterGameState(GameStateId::Game, []() -> engine::Scene* { return GameScene::create(); });
}

}  // namespace orvel
