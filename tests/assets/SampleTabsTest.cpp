// The sample pack's tab bar "sample_tabs" built from the pack: a tap on its
// third tab selects it, and the next frames apply the selection.
#include <gtest/gtest.h>

#include "assets/SampleFormFixture.h"

#include "support/SamplePack.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/ui/CustomListView.h"
#include "orvelCore/ui/UIDynamicCheckBoxGroup.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"
#include "support/TempSettingsFile.h"

namespace {

class SampleTabs : public assetstest::SampleFormTest {};

TEST_F(SampleTabs, ATapOnTheThirdTabSelectsItAndScrollsToItsPage) {
    ASSERT_TRUE(pack.compiled);
    kx::UIBase* form = runForm("sample_tabs", 30);
    ASSERT_NE(form, nullptr);
    auto* tabs = dynamic_cast<kx::UIDynamicCheckBoxGroup*>(form->findChildByName("sample_tabs", "tabs"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->getTabCount(), 3);
    EXPECT_TRUE(tabs->isUnopened(1));
    ASSERT_NE(tabs->getPageList(), nullptr);
    EXPECT_EQ(tabs->getPageOfItem(), (std::vector<int>{0, 2}));
    std::vector<int> selected;
    tabs->selectCallback = [&](int tab) { selected.push_back(tab); };

    // 600 wide at x 60, the selected tab 240: tab 2 spans x 480 to 660, y 130 to 210.
    testsupport::InputInjector::touchDown(engine::Vec2(570, 170), 0);
    testsupport::InputInjector::touchUp(engine::Vec2(570, 170), 0);
    EXPECT_EQ(tabs->getCurrentTab(), 2);
    harness.step(30);
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(tabs->getCurrentLayer(), 2);
    EXPECT_EQ(tabs->getTabNode(2)->getPosition().x, 180 * 2 + 120);
    EXPECT_FLOAT_EQ(tabs->getTabNode(2)->background->getScaleX(), 240.f / 200);
    EXPECT_EQ(tabs->getHighlightBar()->getPosition().x, 480);  // on its tab, the page scroll notwithstanding
    kx::CustomListView* list = tabs->getPageList();
    EXPECT_EQ(list->getIndex(list->getCenterItemInCurrentView()), 1);
}

}  // namespace
