// The loading scene's steps run against the sample pack read every file
// without a complaint.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/SamplePack.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "foundation/RDHistoryScore.h"
#include "foundation/RunDataManager.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleDataManager.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/LoadingBarExtend.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIMultiLayerCheckBoxGroup.h"
#include "orvelCore/ui/UIProgressBar.h"
#include "orvelCore/ui/UISlider.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "orvelCore/ui/TeachManager.h"
#include "engine/io/HttpClient.h"
#include "foundation/SDKConfig.h"
#include "online/RankBoardSystem.h"
#include "screens/CoverScene.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/RecordingHttpTransport.h"
#include "support/TempSettingsFile.h"

// Runs the real loading scene up to the title form, then looks at three things: the log, what each
// shared manager now holds, and whether the forms can be built from it. The order matters, as the
// form checks use the creators and data the loading has put in place.
TEST(StartupLoad, EveryStepReadsThePackWithoutAFailure) {
    const testsupport::SamplePack& pack = testsupport::SamplePack::get();
    ASSERT_TRUE(pack.compiled);
    testsupport::DirectorHarness harness;
    testsupport::TempSettingsFile settings;
    testsupport::AssetRootScope root(pack.dir);
    // Drops an instance left by an earlier test, so the names and lookups checked below come from
    // this run.
    RankBoardSystem::destroyInstance();
    // Installed before the scene is created, so that the requests of the loading and of the title
    // form both end up in the recorder.
    auto* http = testsupport::RecordingHttpTransport::install();

    // The capture starts before the scene is created, so complaints from its creation count as
    // well as those from its steps.
    testsupport::LogCapture log;
    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    harness.runScene(scene);
    // Steps 0 to 6 leave the loading scene on screen; step 7 brings in the
    // title scene the loading registered, running the title form.
    harness.step(orvel::PreloadScene::kStepCount - 1);
    EXPECT_EQ(harness.director()->getRunningScene(), scene);
    // These frames take the total to kStepCount + 2, which leaves time for the last step and the
    // change of scene.
    harness.step(3);
    EXPECT_NE(dynamic_cast<orvel::CoverScene*>(harness.director()->getRunningScene()), nullptr);
    kx::UIBase* running = kx::SingletonT<kx::UIManager>::getInstance()->getRunningForm(0);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getFormName(), "cover");
    // The search minds upper and lower case, so "Error" does not match "error". A failing line is
    // printed in full.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("Failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("not loaded"), std::string::npos) << line;
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
    }

    // What the steps loaded is there.
    EXPECT_GT(kx::SingletonT<kx::EditorDataManager>::getInstance()->getTypeCount(), 15);
    EXPECT_FALSE(kx::SingletonT<kx::SoundManager>::getInstance()->getSoundList().empty());
    // The group is looked up by name, so this shows that the particle file was read and that its
    // names were kept.
    EXPECT_NE(kx::SingletonT<kx::ExtendParticleDataManager>::getInstance()->getParticleGroupEditorData("click_click"),
              nullptr);
    EXPECT_FALSE(kx::SingletonT<kx::ParticleDataManager>::getInstance()->getGroups().empty());
    EXPECT_NE(kx::SingletonT<kx::UIManager>::getInstance()->getFormControlDatas("cover"), nullptr);
    EXPECT_FALSE(kx::SingletonT<kx::VantaActionDataManager>::getInstance()->getControlActions().empty());
    EXPECT_NE(kx::SingletonT<kx::VantaActionDataManager>::getInstance()->getGameActionBy(0), nullptr)
        << "the action factories are registered";
    // Only more than zero is asked for, because the shared manager adds each file it reads to the
    // tutorials it already has.
    EXPECT_GT(kx::SingletonT<kx::TeachDataManager>::getInstance()->getTeachDataCount(), 0);
    // The five step types, Tap to DimActionNew, each need a registered callback.
    for (int type = 0; type <= 4; ++type)
        EXPECT_NE(kx::SingletonT<kx::TeachManager>::getInstance()->getTeachSourceTypeCallBack(type), nullptr)
            << "step type " << type << " registered";
    auto* language = kx::SingletonT<kx::MultiLanguageManager>::getInstance();
    EXPECT_EQ(language->getCurrentLanguageTag(), "en");
    // A text is looked up by its Chinese wording, which serves as the key, and comes back in the
    // current language.
    EXPECT_EQ(language->getString("开始游戏"), "Play");
    // The record is found by its type, and null would mean that no such record was registered.
    auto* history = kx::SingletonT<orvel::RunDataManager>::getInstance()->findData<orvel::RDHistoryScore>();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->getHistoryScoreVec().size(), 6u);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("img/block.png"), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("flag/WW@2x.png"), nullptr);
    auto* user = kx::SingletonT<uiData>::getInstance();
    EXPECT_EQ(user->shapes.size(), 26u);
    EXPECT_NE(ChallengeGameMode::LevelData.findLevel(32), nullptr);
    // The record depends on the month in which the test runs, so the pack has to have one for that
    // month.
    EXPECT_FALSE(user->monthGemAnimation.text.empty());  // this month's record
    // The leaderboard's default names and the country lookups: the loading
    // scene's, and the title form's while that one has no answer (without a
    // user id nothing is registered).
    EXPECT_GE(RankBoardSystem::getInstance()->getDefaultNames().size(), 5u);
    // The count is exact, so a further request of any kind fails here. The loop after it then
    // checks where the two went.
    ASSERT_EQ(http->transfers().size(), 2u);
    for (const auto& transfer : http->transfers()) EXPECT_EQ(transfer.url, SDKConfig::lookupUrl);

    // Every form of the pack builds with the creators the loading scene
    // registered; the widget sample leaves out the records it cannot build.
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    // The type number is the creator's index, so a gap anywhere in the range would show up with
    // its number.
    for (int type = 0; type < kx::UIControlType_Count; ++type) EXPECT_TRUE(ui->hasUIControlCreateFunc(type)) << type;
    auto forms = testsupport::SamplePack::source("UI/uiform.src.json");
    ASSERT_TRUE(forms);
    // The names come from the source, so a form added there is covered without a change here.
    for (const rapidjson::Value& form : (*forms)["forms"].GetArray())
        EXPECT_NE(ui->createFormByName(form["name"].GetString(), true), nullptr) << form["name"].GetString();
    kx::UIBase* widgets = ui->createFormByName("sample_widgets", true);
    ASSERT_NE(widgets, nullptr);
    // Counts all elements below the given one but not that one itself: with two children, one of
    // which has a child, the result is (1 + 1) + (1 + 0) = 3. It is a std::function because the
    // lambda has to call itself by name.
    std::function<int(const kx::UIBase*)> count = [&](const kx::UIBase* e) {
        int n = 0;
        for (const kx::UIBase* child : e->getChildElements()) n += 1 + count(child);
        return n;
    };
    // 17 of its own and the tab bar's first layer form (with its panel), built with the bar.
    EXPECT_EQ(count(widgets), 19);
    auto* tabs = dynamic_cast<kx::UIMultiLayerCheckBoxGroup*>(widgets->findChildByName("sample_widgets", "or3"));
    ASSERT_NE(tabs, nullptr);
    // Only the first layer's form has been made at this point; the second is still null.
    ASSERT_NE(tabs->getLayer(0), nullptr);
    EXPECT_EQ(tabs->getLayer(0)->getFormName(), "sample_tab_a");
    EXPECT_EQ(tabs->getLayer(1), nullptr);
    // These are the records that cannot be built. They must be absent without keeping the rest of
    // the form from being built.
    for (const char* left : {"or1", "x1", "bt9"}) EXPECT_EQ(widgets->findChildByName("sample_widgets", left), nullptr) << left;
    ASSERT_NE(widgets->findChildByName("sample_widgets", "bt3"), nullptr);
    // The search from the form goes down through nested elements: bt3 is found although it hangs
    // under bt2 and not under the form.
    EXPECT_EQ(widgets->findChildByName("sample_widgets", "bt3")->getParent(), widgets->findChildByName("sample_widgets", "bt2"));
    // A hidden element is still built and can be found; only its visible flag is off.
    EXPECT_FALSE(widgets->findChildByName("sample_widgets", "bt6")->isVisible());
    // The sample's bars and slider find their images: a sprite frame, file images.
    auto* loading = dynamic_cast<kx::UIProgressBar*>(widgets->findChildByName("sample_widgets", "tb1"));
    ASSERT_NE(loading, nullptr);
    // The two modes use different widgets: outside timer mode the bar and its track are loading
    // bars, in timer mode a progress timer draws the image. The mode is therefore checked before
    // the matching widget is fetched.
    EXPECT_FALSE(loading->isTimerMode());
    ASSERT_NE(loading->getTrackLoadingBar(), nullptr);
    EXPECT_EQ(loading->getBaseLoadingBar()->getContentSize(), engine::Size(64, 64));
    auto* ring = dynamic_cast<kx::UIProgressBar*>(widgets->findChildByName("sample_widgets", "tb3"));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isTimerMode());
    ASSERT_NE(ring->getBaseTimer(), nullptr);
    EXPECT_EQ(ring->getBaseTimer()->getContentSize(), engine::Size(120, 120));
    auto* slider = dynamic_cast<kx::UISlider*>(widgets->findChildByName("sample_widgets", "tb2"));
    ASSERT_NE(slider, nullptr);
    // The bar and the ball are separate images, so the slider's own size and that of the ball's
    // renderer are compared one by one.
    EXPECT_EQ(slider->getSlider()->getPercent(), 50);
    EXPECT_EQ(slider->getSlider()->getContentSize(), engine::Size(400, 16));
    EXPECT_EQ(slider->getSlider()->getSlidBallNormalRenderer()->getContentSize(), engine::Size(40, 40));

    // The frame cache, the HTTP client with its recorder and the leaderboard are shared by the
    // whole process. They are cleared so that a later test does not meet this one's state; the
    // recorder is not read after this.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::HttpClient::destroyInstance();
    RankBoardSystem::destroyInstance();
}
