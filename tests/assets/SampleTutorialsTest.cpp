// The sample pack's tutorials give the runner what it reads and run to their
// end with touches.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/SamplePack.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "orvelCore/ui/TeachManager.h"
#include "orvelCore/ui/TeachSourceType.h"
#include "orvelCore/ui/UIDefaultTeachType.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UITeachLayerBase.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"

using testsupport::InputInjector;

namespace {

// Turns editor coordinates, with y down from the top, into the engine's, with y up from the
// bottom, for the design height of 1280: gl(160, 1100) is (160, 180).
engine::Vec2 gl(float x, float y) { return engine::Vec2(x, 1280.f - y); }

}  // namespace

// Compares the step types in the compiled file with the parameters the runner declares for each.
// The data manager is a local one, so the shared one keeps its contents.
TEST(SampleTutorials, EveryStepTypeHasTheKindsTheRunnerReads) {
    const testsupport::SamplePack& pack = testsupport::SamplePack::get();
    ASSERT_TRUE(pack.compiled);
    testsupport::AssetRootScope root(pack.dir);
    kx::TeachDataManager data;
    ASSERT_TRUE(data.initWithFile("teachData.bin"));
    const auto& types = data.getSourceTeachTypes();
    // The loop below indexes the types and the names by the enum value, so there must be five,
    // numbered from 0 in the order of the names.
    ASSERT_EQ(types.size(), 5u);
    const char* names[] = {"Tap", "Drag", "Wait", "DimAction", "DimActionNew"};
    for (int type = kx::Tap; type <= kx::DimActionNew; ++type) {
        SCOPED_TRACE(names[type]);
        EXPECT_EQ(types[type].name, names[type]);
        const auto& params = kx::getDefaultTeachTypeParams(type);
        // The counts must agree before the inner loop may index the kinds by parameter position.
        ASSERT_EQ(types[type].kinds.size(), params.size());
        for (size_t p = 0; p < params.size(); ++p) {
            // A parameter can accept more than one kind, so the file's kind only has to be among
            // those accepted.
            const auto& kinds = kx::getTeachParamKinds(params[p]);
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), types[type].kinds[p]), kinds.end()) << "position " << p;
        }
    }
}

// Runs both tutorials one after the other on the shared managers, feeding the touches each waits
// for. No loading scene runs here, so the test loads the frames and tutorial data and registers
// the step types itself before starting the first.
TEST(SampleTutorials, BothRunToTheirEndWithTouches) {
    const testsupport::SamplePack& pack = testsupport::SamplePack::get();
    ASSERT_TRUE(pack.compiled);
    testsupport::DirectorHarness harness;
    testsupport::AssetRootScope root(pack.dir);
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    const engine::Size savedDesign = config->designSize;
    config->designSize = engine::Size(720, 1280);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/imgs.plist");
    auto* data = kx::SingletonT<kx::TeachDataManager>::getInstance();
    // The shared manager may already hold tutorials from an earlier test, and the file's are added
    // behind them. With 2 present the count becomes 4 and the pack's tutorials are numbers 2 and
    // 3.
    const int first = data->getTeachDataCount();
    ASSERT_TRUE(data->initWithFile("teachData.bin"));
    ASSERT_EQ(data->getTeachDataCount(), first + 2);
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    engine::Scene* scene = harness.runScene();
    ui->initUISystem(scene);
    kx::registerUIDefaultTeachType();
    auto* teach = kx::SingletonT<kx::TeachManager>::getInstance();
    int ended = 0;
    // The callback holds a reference to a local variable, so it has to be taken off the shared
    // manager before the test returns.
    teach->teachEndCallBack = [&] { ++ended; };

    // A wait, then a tap on the first tray piece.
    teach->runTeachByIndex(first);
    // The wait is step 0, so after these frames the tutorial has to stand at step 1, the tap.
    harness.step(31);
    ASSERT_EQ(teach->getCurrentStep(), 1);
    kx::UITeachLayerBase* layer = teach->getTeachLayer();
    ASSERT_NE(layer, nullptr);
    // The spot lives under the stencil node and the tip under the layer itself, so each is looked
    // up by tag in its own parent.
    EXPECT_NE(layer->getStencilNode()->getChildByTag(kx::UITeachLayerBase::kFirstSpotTag), nullptr);
    EXPECT_NE(layer->getChildByTag(kx::UITeachLayerBase::kTipTag), nullptr);
    harness.step(61);
    InputInjector::tap(gl(160, 1100));
    harness.step(2);
    // With no tutorial running the current index is -1. The end is reported once, and the teaching
    // layer has to be gone from the top layer.
    EXPECT_EQ(teach->getCurrentTeach(), -1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(ui->getTopLayer()->getChildren().empty());

    // A drag from the tray onto the board.
    teach->runTeachByIndex(first + 1);
    harness.step(21);
    // In engine coordinates the finger goes from (160, 180) over (300, 380) to (360, 630).
    InputInjector::drag({gl(160, 1100), gl(300, 900), gl(360, 650)});
    harness.step(2);
    EXPECT_EQ(teach->getCurrentTeach(), -1);
    // The counter goes on from the first tutorial, so 2 means one report for each.
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(ui->getTopLayer()->getChildren().empty());

    teach->teachEndCallBack = nullptr;
    // Done while the harness and its scene still exist, since both go when the test returns.
    ui->clearSceneState();
    config->designSize = savedDesign;
}
