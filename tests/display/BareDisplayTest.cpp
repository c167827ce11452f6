// The endless display and its pause menu on form data that has none of their
// controls, with no skeleton, font or sprite frame to load: every operation
// skips what is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/render/NodeGrid.h"
#include "foundation/AnyParam.h"
#include "foundation/uiData.h"
#include "modes/DisplayNames.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/UIFormGame.h"
#include "screens/UIFormOption.h"
#include "support/DirectorHarness.h"
#include "support/FormLayouts.h"
#include "support/InputInjector.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"
#include "support/PlayLayerFixtures.h"
#include "support/TempSettingsFile.h"

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// The members are built before the constructor's body and destroyed after the destructor's body,
// so the settings, assets and engine harness exist both while the form data is loaded and while
// the singletons are cleaned up.
class BareDisplay : public ::testing::Test {
protected:
    BareDisplay() {
        auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
        // The design size belongs to a singleton shared with other tests, so the old value is kept
        // here and restored in the destructor.
        savedDesign = config->designSize;
        config->designSize = engine::Size(720, 1280);
        datawriter::UIFormWriter forms;
        datawriter::UIControlWriter controls;
        for (const char* name : {UIFormGame::kFormName, UIFormOption::kFormName}) {
            // A backdrop box only (type 0, every parameter left to its default).
            forms.forms.push_back({name,
                                   {testsupport::layoutElement(name, "", 0, 0, 720, 1280),
                                    testsupport::layoutElement("bg", "", 0, 0, 720, 1280)}});
            controls.forms.push_back({name, {{"bg", 0, {}}}});
        }
        // Controls refer to their type by index. The backdrop uses index 0, and the 24 entries
        // carry empty parameter lists, so no type supplies any defaults of its own.
        for (int t = 0; t < 24; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
        // The stream is built over this buffer's data, so the buffer is kept in a named variable
        // that outlives the read.
        const auto formBytes = forms.build();
        kx::InputStream f(formBytes.data(), formBytes.size());
        EXPECT_TRUE(ui()->initUIData(f));
        const auto controlBytes = controls.build();
        kx::InputStream c(controlBytes.data(), controlBytes.size());
        EXPECT_TRUE(ui()->initUIControlData(c));
        auto* registration = kx::SingletonT<orvel::RuntimeConfigManager>::getInstance();
        // The forms and scenes must be registered before runPlayScene asks the state manager for
        // the play scene.
        registration->registerUI();
        registration->registerScenes();
        // The factory ignores the mode number, so whatever mode is chosen, the game layer runs the
        // same minimal mode and the display is what gets tested.
        GameLayer::setModeFactory([](int) { return new testsupport::MinimalMode(); });
    }
    ~BareDisplay() override {
        // The mode factory, the registered states and the UI manager's scene state are global and
        // would otherwise leak into the next test.
        GameLayer::setModeFactory(nullptr);
        for (int state : {2, 4}) kx::SingletonT<kx::GameStateManager>::getInstance()->regiterGameState(state, nullptr);
        ui()->clearSceneState();
        kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
    }

    UIFormGame* runPlayScene(int mode) {
        // The mode is set before the scene is requested, so it is already in place when the scene
        // picks its display.
        uiData::CurrentGameMode = mode;
        harness.runScene(kx::SingletonT<kx::GameStateManager>::getInstance()->getScene(GameStateId::Game));
        engine::Node* layer = ui()->getMainFormLayer();
        // Null stands for a missing form layer, a missing display or a display of another type;
        // the caller asserts on it.
        return layer ? dynamic_cast<UIFormGame*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
    }

    testsupport::TempSettingsFile settings;
    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    engine::Size savedDesign;
};

TEST_F(BareDisplay, EveryOperationSkipsWhatTheDataLacks) {
    UIFormGame* d = runPlayScene(0);
    ASSERT_NE(d, nullptr) << "the display builds without its controls";
    ASSERT_NE(d->getGameLayer(), nullptr);
    EXPECT_EQ(d->getHistoryPanel(), nullptr);
    EXPECT_EQ(d->getLeaf(), nullptr);
    EXPECT_TRUE(d->getHistoryLabels().empty());
    // The logged line proves that the button setup really ran and noticed the gap, instead of
    // never being reached.
    EXPECT_TRUE(log.contains("UIFormGame::initButton: no button bt1"));

    // Most of the calls from here on have no expectation of their own; what is tested is that they
    // return although the control they would change is null.
    d->setSocreText(10, true);
    d->initHistoryScoreText();
    d->setHistoryScoreText(2, true);
    d->setChallengeButton(true, true, 100);
    EXPECT_EQ(d->getChallengeButton(), nullptr);
    d->changeChallengeRedTipsVisible(true);
    d->updateVoiceButton(false);
    d->refreshRotatePropCount();
    d->refreshBombPropCount();
    d->setRotateTipsVisible(0, true);
    d->setBombTipsVisible(2, true);
    for (engine::Sprite* mark : d->getRotateHints()) EXPECT_EQ(mark, nullptr);
    d->setAllTouchEnable(false);
    d->setAllTouchEnable(true);
    // The list keeps its three places with null in them instead of shrinking, so its positions
    // keep their meaning for a mode that reads them.
    EXPECT_EQ(d->getModeParentNodes(), (std::vector<kx::UIBase*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(d->getBlockMapParentNode(), nullptr);

    // Without skeletons or the combo label every animation ends at once.
    AnyParam combo;
    combo.add(DisplayNames::Pos, engine::Vec2(10, 10));
    // The parameters are filled with plausible values, a position and a combo count of 2 here, so
    // that only the missing controls can cut the animation short.
    combo.add(DisplayNames::ComboCount, 2);
    AnyParam praise;
    praise.add(DisplayNames::MultipleDisCount, 3);
    AnyParam record;
    record.add(DisplayNames::BreakIndex, 0);
    d->playAnimation(DisplayNames::ComboText, combo);
    d->playAnimation(DisplayNames::MultipleDisTips, praise);
    d->playAnimation(DisplayNames::BreakHistoryTips, record);
    d->playAnimation(DisplayNames::AllRemove, AnyParam());
    // Four animations were requested and four frames are stepped. Both the playing list and the
    // queue must then be empty: an animation waiting for a skeleton that never finishes would hold
    // up those behind it.
    harness.step(4);
    EXPECT_TRUE(d->getAnimationPlayBuffer().getPlaying().empty());
    EXPECT_TRUE(d->getAnimationPlayBuffer().getQueue().empty());
    EXPECT_EQ(d->getComboLabel(), nullptr);

    // A restart has to work on the bare display too and leave it with a game layer.
    d->playAgain();
    EXPECT_NE(d->getGameLayer(), nullptr);

    // The pause menu opens from its data and binds nothing.
    testsupport::InputInjector::pressBack();
    // The key press is handled during this frame, after which the pause menu must be the top
    // popup.
    harness.step();
    auto* menu = dynamic_cast<UIFormOption*>(ui()->getTopPopUpForm());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getRankRedDot(), nullptr);
    // As with the display, the log shows that the menu looked for its buttons and carried on
    // without them.
    EXPECT_TRUE(log.contains("UIFormOption::initButton: no button bt4"));
}

}  // namespace
