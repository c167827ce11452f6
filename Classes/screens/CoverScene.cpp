/*
 * Builds the title screen and routes released keys to a static handler. init sets up the form
 * system on this scene before it runs the form "cover", then ties a keyboard listener to the
 * scene. The handler keeps no state: on the back key it asks the form manager whether a popup is
 * open and picks its action from that.
 */
#include "screens/CoverScene.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

namespace orvel {

CoverScene::~CoverScene() = default;

bool CoverScene::init() {
    if (!kx::BaseScene::init()) return false;
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    ui->initUISystem(this);
    ui->runWithFormByName("cover", 0);
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(static_cast<int>(code), event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void CoverScene::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != kBackKeyCode) return;
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    if (!ui->isPopUpFormExit()) {
        ui->popUpFormByName("gameexit", false);
        return;
    }
    // The ad notice closes itself; the back key leaves it alone.
    kx::UIBase* top = ui->getTopPopUpForm();
    if (top && top->getFormName() != "vedio") top->runOutAction();
}

}  // namespace orvel
