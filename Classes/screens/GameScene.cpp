/*
 * Keeps one display form for the current game mode on the main form layer and turns the back key
 * into the action that fits the moment. init sets up the form system, builds the display, then
 * listens for keys. A back key first checks for a popup: with one on top its name and the mode
 * decide, without one the running display and the mode do. The static handlers hold no scene
 * pointer and find the display by its child name each time.
 */
#include "screens/GameScene.h"

#include <string>

#include "debug/VivuruzudBible.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/render/NodeGrid.h"
#include "foundation/CommonTools.h"
#include "foundation/uiData.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/BackKeyChallengeDisplay.h"
#include "screens/BackKeyPauseMenu.h"
#include "screens/BackKeyResultPopUp.h"
#include "screens/UIFormChallenge.h"
#include "screens/UIFormSure.h"

namespace orvel {

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// Finds the display by the name that runWithCurrentGameMode gives it. Null when there is no main
// layer, no child of that name, or the child is not a form.
kx::UIBase* runningDisplay() {
    engine::Node* layer = ui()->getMainFormLayer();
    return layer ? dynamic_cast<kx::UIBase*>(layer->getChildByName(GameScene::kDisplayName)) : nullptr;
}

void fire(const char* event) { ui()->callUIRefreshFunctionsWithName(event, true); }

}  // namespace

GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!kx::BaseScene::init()) return false;
    ui()->initUISystem(this);
    runWithCurrentGameMode();
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(static_cast<int>(code), event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

const char* GameScene::displayFormNameForMode(int mode) {
    switch (mode) {
        case 0:
        case 2:
        case 3:
            return "battle";
        case 1:
            return "newbattle";
        default:
            return nullptr;
    }
}

void GameScene::runWithCurrentGameMode() {
    const int mode = uiData::CurrentGameMode;
    // A repeated call for the same mode ends here, so the running display and its game are not
    // rebuilt.
    if (mode == shownGameMode) return;
    shownGameMode = mode;
    engine::Node* layer = ui()->getMainFormLayer();
    if (!layer) return;
    // The old display goes before the new name is looked up, so a mode without a form leaves the
    // layer empty. Both displays share one child name, so a later lookup must not meet the old
    // one.
    if (engine::Node* old = layer->getChildByName(kDisplayName)) old->removeFromParent();
    const char* name = displayFormNameForMode(mode);
    if (!name) return;
    kx::UIBase* display = ui()->createFormByName(name, true);
    if (!display) return;
    // runningDisplay and the next mode switch find the form by this name; without it the back key
    // would see no display.
    display->setName(kDisplayName);
    layer->addChild(display);
}

void GameScene::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != kBackKeyCode) {
        VivuruzudBible::use(keyCode, nullptr);
        return;
    }
    if (ui()->getTopPopUpForm())
        onBackOnPopUp();
    else
        onBackWithoutPopUp();
}

void GameScene::onBackWithoutPopUp() {
    kx::UIBase* display = runningDisplay();
    // No display, or one that takes no touch (its game-over sequence runs).
    if (!display || !display->isTouchEnable()) return;
    // Only modes 0 and 1 open a popup here. Mode 2, for example, matches no case, so it takes the
    // default branch and returns to the title scene.
    switch (uiData::CurrentGameMode) {
        case 0:
            // The pause menu; a menu that does not build gets no set-up.
            if (auto* menu = dynamic_cast<BackKeyPauseMenu*>(ui()->popUpFormByName("option2", false)))
                menu->initButtonForDisplay(display);
            break;
        case 1:
            confirmLeavingChallenge();
            break;
        case 3:
        case 4:
            // The tutorials ignore the back key.
            break;
        default:
            kx::SingletonT<kx::SoundManager>::getInstance()->playSound("sounds/ui_off.mp3", false, 1.0f);
            CommonTools::replaceScene(GameStateId::Cover, 0.5f);
            break;
    }
}

void GameScene::confirmLeavingChallenge() {
    auto* sure = dynamic_cast<UIFormSure*>(ui()->popUpFormByName(UIFormChallenge::kSureFormName, false));
    if (!sure) return;
    sure->setShowType(UIFormSure::Type::LeaveChallenge);
    // The callback captures nothing, so it stays usable whatever happened to the display between
    // opening the popup and pressing OK.
    sure->setOKButtonCallback([] {
        engine::log("GameScene::init setOKButtonCallback");
        // The display is looked up again when OK is pressed: by then it
        // may have been replaced.
        if (auto* display = dynamic_cast<BackKeyChallengeDisplay*>(runningDisplay())) display->backToNormalGame();
    });
}

void GameScene::onBackOnPopUp() {
    kx::UIBase* top = ui()->getTopPopUpForm();
    if (!top || !top->isTouchEnable()) return;
    // The names are the form data names from RuntimeConfigManager and must match them letter for
    // letter, "daliy_win" and "vedio" included.
    const std::string& name = top->getFormName();
    switch (uiData::CurrentGameMode) {
        case 1:
            // In the challenge the two result popups are answered with a refresh event and not run
            // out here. "tips_other" ignores the key, and other popups play their closing action.
            if (name == "daily_lose")
                fire("ChallengeGameFormLoseClose");
            else if (name == "daliy_win")
                fire("ChallengeGameFormWinClose");
            else if (name != "tips_other")
                top->runOutAction();
            break;
        case 0:
            if (name == "lose") {
                // Nothing while the result popup's unlock animation runs.
                auto* result = dynamic_cast<BackKeyResultPopUp*>(top);
                // A top form that fails the cast counts as having no effect to wait for, so the
                // event is still fired.
                if (!result || !result->isNeedShowEffect()) fire("NormalGameFormLoseClose");
            } else if (name == "continue")
                fire("NormalGameFormContinueClose");
            else if (name == "daily_tips")
                fire("NormalGameFormDailyTipsClose");
            else if (name != "vedio" && name != "guidetips" && name != "point_tips")
                top->runOutAction();
            break;
        // In modes other than 0 and 1 the back key leaves an open popup as it is.
        default:
            break;
    }
}

}  // namespace orvel
