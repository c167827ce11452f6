#pragma once
// A sample-pack form run as the launch loads the pack: the loading scene's
// steps over the built pack (design 720 x 1280, an empty settings store),
// then the form in main form layer 0 of the scene they end on.

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "support/SamplePack.h"
#include "support/TempSettingsFile.h"

namespace assetstest {

class SampleFormTest : public ::testing::Test {
protected:
    SampleFormTest() : pack(testsupport::SamplePack::get()), root(pack.dir) {
        auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
        savedDesign = config->designSize;
        config->designSize = engine::Size(720, 1280);
    }
    ~SampleFormTest() override {
        kx::SingletonT<kx::UIManager>::getInstance()->clearSceneState();
        kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
    }

    // Loads the pack and runs the form for `frames` frames; the running form,
    // or null.
    kx::UIBase* runForm(const char* name, int frames) {
        auto* states = kx::SingletonT<kx::GameStateManager>::getInstance();
        states->regiterGameState(GameStateId::Cover, [] { return engine::Scene::create(); });
        harness.runScene(orvel::PreloadScene::create());
        harness.step(orvel::PreloadScene::kStepCount + 2);
        engine::Scene* scene = harness.director()->getRunningScene();
        if (!scene) return nullptr;
        auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
        ui->initUISystem(scene);
        ui->runWithFormByName(name, 0);
        harness.step(frames);
        return ui->getRunningForm(0);
    }

    const testsupport::SamplePack& pack;
    testsupport::DirectorHarness harness;
    testsupport::TempSettingsFile settings;
    testsupport::AssetRootScope root;
    engine::Size savedDesign;
};

}  // namespace assetstest
