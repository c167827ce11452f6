/*
 * Covers the registry that turns integer state ids into scenes, and the UI clean-up that creating
 * a base scene triggers. The registry tests tag each scene so that the tag tells which factory
 * made it. A state change is read from the director only after the harness has stepped a frame.
 * The UI test works on a process-wide singleton and not on an object of its own.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/BaseScene.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/ui/UIManager.h"
#include "support/DirectorHarness.h"

namespace {

// A missing scene reads as -1, so a null result fails the comparison with a message instead of
// crashing the test.
int sceneTag(engine::Scene* s) { return s ? s->getTag() : -1; }

engine::Scene* taggedScene(int tag) {
    auto* s = engine::Scene::create();
    s->setTag(tag);
    return s;
}

}  // namespace

TEST(GameStateManager, UnknownIdsReplacementAndFreshScenes) {
    testsupport::DirectorHarness harness;
    kx::GameStateManager registry;
    EXPECT_EQ(registry.getScene(77), nullptr);
    EXPECT_FALSE(registry.setGameState(77, false));

    registry.regiterGameState(2, [] { return taggedScene(1); });
    // The second factory takes the id over: tag 2 below shows that the first one is no longer
    // called.
    registry.regiterGameState(2, [] { return taggedScene(2); });
    engine::Scene* a = registry.getScene(2);
    engine::Scene* b = registry.getScene(2);
    EXPECT_EQ(sceneTag(a), 2);
    EXPECT_NE(a, b);
    // A factory that gives nothing is the same as none.
    registry.regiterGameState(4, [] { return static_cast<engine::Scene*>(nullptr); });
    EXPECT_EQ(registry.getScene(4), nullptr);
    EXPECT_FALSE(registry.setGameState(4, true));
    EXPECT_EQ(registry.getCurrentStateId(), -1);
}

TEST(GameStateManager, SetGameStateRunsOrReplacesThroughTheWrapper) {
    testsupport::DirectorHarness harness;
    kx::GameStateManager registry;
    registry.regiterGameState(2, [] { return taggedScene(2); });
    registry.regiterGameState(4, [] { return taggedScene(4); });
    ASSERT_TRUE(registry.setGameState(2, true));
    harness.step();
    EXPECT_EQ(sceneTag(harness.director()->getRunningScene()), 2);

    int wrapped = 0;
    // The wrapper receives the factory's scene and returns the one to show. Handing it back
    // unchanged keeps tag 4, and the counter proves a single call.
    ASSERT_TRUE(registry.setGameState(4, false, [&](engine::Scene* s) {
        ++wrapped;
        return s;
    }));
    harness.step();
    EXPECT_EQ(wrapped, 1);
    EXPECT_EQ(sceneTag(harness.director()->getRunningScene()), 4);
}

TEST(BaseScene, InitDropsTheFormSystemsPerSceneCallbacks) {
    testsupport::DirectorHarness harness;
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    int calls = 0;
    ui->registerSpecialUIRefreshFunction("form", "bt1", [&] { ++calls; });
    ui->callSpecialUIRefreshFunctions("form", "bt1");
    EXPECT_EQ(calls, 1);

    kx::BaseScene* scene = kx::BaseScene::create();
    ASSERT_NE(scene, nullptr);
    ui->callSpecialUIRefreshFunctions("form", "bt1");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ui->isPopUpFormExit());
    EXPECT_EQ(ui->getMainFormLayer(), nullptr);
}
