// The sample pack's form "sample_boxes" (the remaining form controls) built
// from the pack and run for 60 frames.
#include <gtest/gtest.h>

#include "assets/SamplePack.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/ui/UIEditBox.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/TempSettingsFile.h"

namespace {

class SampleBoxes : public ::testing::Test {
protected:
    SampleBoxes() : pack(assetstest::SamplePack::get()), root(pack.dir) {
        auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
        savedDesign = config->designSize;
        config->designSize = engine::Size(720, 1280);
    }
    ~SampleBoxes() override {
        kx::SingletonT<kx::UIManager>::getInstance()->clearSceneState();
        kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
    }

    // Loads the pack as the launch does and runs the form for 60 frames.
    kx::UIBase* run() {
        auto* states = kx::SingletonT<kx::GameStateManager>::getInstance();
        states->regiterGameState(GameStateId::Cover, [] { return engine::Scene::create(); });
        harness.runScene(orvel::PreloadScene::create());
        harness.step(orvel::PreloadScene::kStepCount + 2);
        engine::Scene* scene = harness.director()->getRunningScene();
        if (!scene) return nullptr;
        auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
        ui->initUISystem(scene);
        ui->runWithFormByName("sample_boxes", 0);
        harness.step(60);
        return ui->getRunningForm(0);
    }
    template <class T>
    static T* find(kx::UIBase* form, const char* name) {
        return dynamic_cast<T*>(form->findChildByName("sample_boxes", name));
    }

    const assetstest::SamplePack& pack;
    testsupport::DirectorHarness harness;
    testsupport::TempSettingsFile settings;
    assetstest::AssetRootScope root;
    engine::Size savedDesign;
};

TEST_F(SampleBoxes, TheFormShowsEveryBox) {
    ASSERT_TRUE(pack.compiled);
    kx::UIBase* form = run();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getFormName(), "sample_boxes");

    auto* name = find<kx::UIEditBox>(form, "tb1");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->editBox, nullptr);
    EXPECT_STREQ(name->editBox->getPlaceHolder(), "Your name");
    EXPECT_EQ(name->editBox->getMaxLength(), 12);
    EXPECT_EQ(name->editBox->getReturnType(), engine::ui::EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(name->editBox->getContentSize(), engine::Size(400, 70));
    EXPECT_EQ(name->getWorldPosition(), engine::Vec2(360, 1280 - 145));
}

}  // namespace
