// The sample pack's form "sample_lists" (the list control and the layout
// containers) built from the pack and run for a few frames.
#include <gtest/gtest.h>

#include "assets/SampleFormFixture.h"

#include "support/SamplePack.h"
#include "engine/render/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/ui/CustomListView.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UIClipBox.h"
#include "orvelCore/ui/UIFlowLayoutPanel.h"
#include "orvelCore/ui/UIListView.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIRelativeBox.h"
#include "orvelCore/ui/UIShrinkGroup.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "support/TempSettingsFile.h"

namespace {

using engine::Vec2;

class SampleLists : public assetstest::SampleFormTest {
protected:

    kx::UIBase* run() { return runForm("sample_lists", 5); }
    template <class T>
    static T* find(kx::UIBase* form, const char* name) {
        return dynamic_cast<T*>(form->findChildByName("sample_lists", name));
    }
    // An element's centre on the screen (design units, y up).
    static Vec2 onScreen(kx::UIBase* element) {
        return element->getParent()->convertToWorldSpace(element->getPosition());
    }

};

TEST_F(SampleLists, EveryContainerArrangesItsChildren) {
    ASSERT_TRUE(pack.compiled);
    kx::UIBase* form = run();
    ASSERT_NE(form, nullptr);

    // The list: three static cells in z-order, stacked from the top of its
    // 300 x 440 view with 10 between them.
    auto* list = find<kx::UIListView>(form, "lv1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getAllItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "row" + std::to_string(i + 1);
        auto* row = find<kx::UIBase>(form, name.c_str());
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->getParent(), list->getAllItems()[static_cast<size_t>(i)]) << name;
        EXPECT_EQ(onScreen(row), Vec2(190, 1280 - 60 - 70 - 150.f * static_cast<float>(i))) << name;
        EXPECT_NE(find<kx::UIBase>(form, (name + "t").c_str()), nullptr);
    }

    // The flow panel: rows [130, 130] and [100, 160], centred.
    auto* flow = find<kx::UIFlowLayoutPanel>(form, "fl1");
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(flow->getItems().size(), 4u);
    EXPECT_EQ(flow->getItems()[0]->getPosition(), Vec2(-70, 40));
    EXPECT_EQ(flow->getItems()[1]->getPosition(), Vec2(70, 40));
    EXPECT_EQ(flow->getItems()[2]->getPosition(), Vec2(-85, -50));
    EXPECT_EQ(flow->getItems()[3]->getPosition(), Vec2(55, -50));

    // The shrink group: system variable 4 is 0, so the first two children
    // show, spread (the toggle is checked), in their own places.
    auto* group = find<kx::UIShrinkGroup>(form, "sg1");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->isInitialised());
    EXPECT_EQ(group->getLastCounterValue(), 0);
    harness.stepSeconds(0.5f);
    auto* first = find<kx::UIBase>(form, "sg1_1");
    auto* third = find<kx::UIBase>(form, "sg1_3");
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(first->getPosition(), group->getPlaces()[0]);
    // Unchecking the toggle gathers them into it.
    find<kx::UICheckBox>(form, "bt1")->setChecked(false);
    harness.stepSeconds(0.5f);
    EXPECT_FALSE(first->isVisible());

    // The clip box: a half-transparent red veil, the disc stencil, its child
    // moved into the clipping node.
    auto* clip = find<kx::UIClipBox>(form, "cl1");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->getColorLayer(), nullptr);
    EXPECT_EQ(clip->getColorLayer()->getOpacity(), 128);
    EXPECT_NE(clip->getStencil(), nullptr);
    EXPECT_EQ(find<kx::UIBase>(form, "cl1_1")->getParent(), clip->getClippingNode());

    // The relative box: the bottom-right point of its 300 x 300 panel.
    auto* relative = find<kx::UIRelativeBox>(form, "rb1");
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(onScreen(relative), Vec2(680 - 70, 1280 - 1060 + 40));
}

}  // namespace
