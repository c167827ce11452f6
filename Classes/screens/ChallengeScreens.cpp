/*
 * Builds the small gem-and-count items from form templates and switches the play scene from one
 * game to another. The switching functions hold no state of their own: they look up the running
 * display or scene at each call and do nothing when it is of another type. A return to the endless
 * game first writes the choice into uiData and then asks the scene to show it, either at once or
 * queued on the engine thread.
 */
#include "screens/ChallengeScreens.h"

#include "board/ObjJewel.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"

ChallengeScreens::TargetItem ChallengeScreens::addTargetItem(const std::string& formName,
                                                             const std::string& itemName,
                                                             const std::string& iconName,
                                                             const std::string& countName, int kind, int count,
                                                             kx::UIBase* container) {
    TargetItem built;
    if (!container) return built;
    built.item = kx::SingletonT<kx::UIManager>::getInstance()->createUIControlByName(formName, itemName, true);
    if (!built.item) return built;
    built.item->setPosition(0, 0);
    built.icon = built.item->findChildByName(formName, iconName);
    if (built.icon) {
        // A kind without a sprite frame leaves the icon element empty; the item is still built and
        // added.
        if (engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName(ObjJewel::GetChallengeImageName(kind)))
            built.icon->addChild(gem);
    }
    built.count = dynamic_cast<kx::UILabelBase*>(built.item->findChildByName(formName, countName));
    if (built.count) built.count->setString(count);
    container->addChild(built.item);
    return built;
}

UIFormBaseGame* ChallengeScreens::runningDisplay() {
    engine::Node* layer = kx::SingletonT<kx::UIManager>::getInstance()->getMainFormLayer();
    return layer ? dynamic_cast<UIFormBaseGame*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
}

void ChallengeScreens::playAgainOnRunningDisplay() {
    if (UIFormBaseGame* display = runningDisplay()) display->playAgain();
}

void ChallengeScreens::runWithCurrentGameMode() {
    if (auto* scene = dynamic_cast<orvel::GameScene*>(engine::Director::getInstance()->getRunningScene()))
        scene->runWithCurrentGameMode();
}

void ChallengeScreens::resumeEndlessGame(const std::string& formName) {
    STools::PopFormRunOutAction(formName);
    // These values must be in place before the scene is called, because it picks the display by
    // CurrentGameMode.
    uiData::CurrentGameMode = 0;
    uiData::CurrentIntoGameFrom = 1;
    uiData::CurrentIntoGameState = 0;
    runWithCurrentGameMode();
}

void ChallengeScreens::queueResumeEndlessGame(const std::string& formName) {
    // The name is captured by value, since the queued call runs after this function has returned
    // and the caller's string may be gone.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        [formName] { resumeEndlessGame(formName); });
}
