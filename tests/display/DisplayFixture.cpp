/*
 * Puts the display under test on screen and drives it frame by frame. The DisplayTest constructor
 * prepares the Java answers and shared state, runs the loading scene to its end and then sets the
 * mode factory; runPlayScene() builds a scene on top of that. The lookups start from the running
 * scene each time and give null when a link is absent, so they stay right after a scene change.
 * Taps, the back key and waits all end in harness steps, and time passes for the buttons only as
 * the fake clock is moved.
 */
#include "display/DisplayFixture.h"

#include "engine/io/FileUtils.h"
#include "engine/render/NodeGrid.h"
#include "engine/scene/Director.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/PreloadScene.h"
#include "screens/UIFormGame.h"
#include "support/InputInjector.h"
#include "support/PlayLayerFixtures.h"
#include "support/RecordingHttpTransport.h"
#include "support/VantaSlots.h"

namespace displaytest {

// Both old values are saved before anything changes, because the destructor puts them back. The
// search paths are emptied so that files are looked up under the new root alone.
BuiltPackRoot::BuiltPackRoot() {
    auto* fu = engine::FileUtils::getInstance();
    _previous = fu->getAssetProvider();
    _previousSearchPaths = fu->getSearchPaths();
    fu->setSearchPaths({});
    fu->setAssetRoot(std::string(TEST_BINARY_DIR) + "/assets");
}

BuiltPackRoot::~BuiltPackRoot() {
    auto* fu = engine::FileUtils::getInstance();
    fu->setAssetProvider(_previous);
    fu->setSearchPaths(_previousSearchPaths);
}

DisplayTest::DisplayTest() {
    java.install();
    java.answer(VantaSDK::SDK_CLASS_NAME_, "showBanner", "(I)V", engine::JavaValue());
    java.answer(VantaSDK::SDK_CLASS_NAME_, "closeBanner", "()V", engine::JavaValue());
    testsupport::clearVantaSlots();
    RankBoardSystem::destroyInstance();
    testsupport::RecordingHttpTransport::install();
    // The profile is static and outlives a test, so it is reset before the loading steps run.
    NormalGameMode::UserData = NormalGameMode::UserGameData();
    orvel::PreloadScene* preload = orvel::PreloadScene::create();
    EXPECT_NE(preload, nullptr);
    harness.runScene(preload);
    harness.step(orvel::PreloadScene::kStepCount + 2);
    // Set after loading; each call makes a new MinimalMode whatever mode number is passed. A test
    // that wants the real modes sets the factory back to null.
    GameLayer::setModeFactory([](int) { return new testsupport::MinimalMode(); });
}

// The members are destroyed after this body, so the harness, the clock and the Java side still
// exist while the scene state is cleared.
DisplayTest::~DisplayTest() {
    GameLayer::setModeFactory(nullptr);
    ui()->clearSceneState();
    testsupport::clearVantaSlots();
}

kx::UIManager* DisplayTest::ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// The mode number is written before the scene is requested. A missing scene is reported with
// EXPECT and an early return, since ASSERT cannot be used in a function that returns a value. Null
// without a failure means that the scene runs another display.
UIFormGame* DisplayTest::runPlayScene(int mode) {
    uiData::CurrentGameMode = mode;
    engine::Scene* scene = kx::SingletonT<kx::GameStateManager>::getInstance()->getScene(GameStateId::Game);
    EXPECT_NE(scene, nullptr);
    if (!scene) return nullptr;
    harness.runScene(scene);
    return display();
}

UIFormGame* DisplayTest::display() const {
    engine::Node* layer = ui()->getMainFormLayer();
    return layer ? dynamic_cast<UIFormGame*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
}

testsupport::MinimalMode* DisplayTest::mode() const {
    UIFormGame* d = display();
    return d && d->getGameLayer() ? dynamic_cast<testsupport::MinimalMode*>(d->getGameLayer()->gameMode) : nullptr;
}

kx::UIBase* DisplayTest::element(const std::string& name) const {
    UIFormGame* d = display();
    return d ? d->findChildByName(UIFormGame::kFormName, name) : nullptr;
}

// The ASSERT leaves only this function: with a null target the failure is recorded, no time passes
// and the calling test goes on. The cast comes before the multiplication so that long waits in
// milliseconds do not overflow an int.
void DisplayTest::tap(kx::UIBase* target, int afterMs) {
    ASSERT_NE(target, nullptr);
    clock.clock().advanceMicroseconds(int64_t(afterMs) * 1000);
    testsupport::InputInjector::tap(target->getWorldPosition());
    harness.step();
}

void DisplayTest::back() {
    testsupport::InputInjector::pressBack();
    harness.step();
}

void DisplayTest::wait(float seconds) {
    // Rounds a part of a frame up: 0.5 s gives 30 frames, 0.01 s gives 0.6 + 0.999 and so 1. Each
    // frame moves the clock by 16666 microseconds, so 60 frames fall 40 microseconds short of a
    // second.
    const int frames = static_cast<int>(seconds * 60.f + 0.999f);
    for (int i = 0; i < frames; ++i) {
        clock.clock().advanceMicroseconds(1000000 / 60);
        harness.step();
    }
}

kx::UIBase* DisplayTest::topPopUp() const { return ui()->getTopPopUpForm(); }

std::string DisplayTest::topPopUpName() const {
    kx::UIBase* top = topPopUp();
    return top ? top->getFormName() : std::string();
}

}  // namespace displaytest
