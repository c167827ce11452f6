#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

namespace {

kx::GameStateManager* registry() { return kx::SingletonT<kx::GameStateManager>::getInstance(); }

}  // namespace

TEST(PreloadScene, OneStepPerFrameAndSurvivesAMissingTitleScene) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    registry()->regiterGameState(GameStateId::Cover, [] { return static_cast<engine::Scene*>(nullptr); });

    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getLoadStep(), 0);
    testsupport::LogCapture log;
    harness.runScene(scene);  // the frame that starts the scene runs no step yet
    int before = scene->getLoadStep();
    for (int i = 1; i <= orvel::PreloadScene::kStepCount + 3; ++i) {
        harness.step();
        EXPECT_EQ(scene->getLoadStep(), before + i);
    }
    // The data step asked for the files, which this asset root lacks.
    EXPECT_TRUE(log.contains("LoadFile :gamedata.bin Failed!"));
    EXPECT_TRUE(log.contains("LoadFile :Scene/questvar.bin Failed!"));
    // No title scene: the loading scene keeps running.
    EXPECT_EQ(harness.director()->getRunningScene(), scene);
}

TEST(PreloadScene, ReplacesItselfWithTheTitleSceneAfterTheLastStep) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    int made = 0;
    registry()->regiterGameState(GameStateId::Cover, [&made] {
        ++made;
        auto* s = engine::Scene::create();
        s->setTag(GameStateId::Cover);
        return s;
    });
    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    harness.runScene(scene);
    harness.step(orvel::PreloadScene::kStepCount + 2);
    ASSERT_NE(harness.director()->getRunningScene(), nullptr);
    EXPECT_EQ(harness.director()->getRunningScene()->getTag(), GameStateId::Cover);
    EXPECT_EQ(made, 1);
    registry()->regiterGameState(GameStateId::Cover, nullptr);
}
