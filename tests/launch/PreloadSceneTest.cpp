/*
 * Runs the loading scene frame by frame and checks which step does what, in which order files are
 * requested, and how the title scene takes over. Step n runs in the scene's update n + 1, so a
 * test picks how far loading gets by the number of frames it steps. Results are read from outside:
 * the log, the recorded file requests, the HTTP transfers and the managers' singletons. The
 * function that makes the next scene is static, as are those singletons, so tests set them up
 * first and clear them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "datawriter/SoundListWriter.h"
#include "datawriter/TeachDataWriter.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/GameStateManager.h"
#include "engine/io/HttpClient.h"
#include "foundation/SDKConfig.h"
#include "online/RankBoardSystem.h"
#include "jni/InProcessJava.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "screens/CoverScene.h"
#include "screens/GameScene.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"
#include "support/RecordingHttpTransport.h"
#include "support/TempSettingsFile.h"

namespace {

// The shared table from state id to scene that the forms step fills in.
kx::GameStateManager* registry() { return kx::SingletonT<kx::GameStateManager>::getInstance(); }

}  // namespace

TEST(PreloadScene, OneStepPerFrameAndSurvivesAMissingTitleScene) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    testsupport::TempSettingsFile settings;  // the user-data step stores its defaults
    testsupport::RecordingHttpTransport::install();  // the leaderboard's lookup goes nowhere
    // A function that returns null stands for a title scene that could not be made; the loading
    // scene must then carry on.
    orvel::PreloadScene::setSceneAfterLoading([] { return static_cast<engine::Scene*>(nullptr); });

    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getLoadStep(), 0);
    testsupport::LogCapture log;
    harness.runScene(scene);  // the frame that starts the scene runs no step yet
    int before = scene->getLoadStep();
    // Goes three frames past the last step: the counter keeps growing with each update instead of
    // stopping at kStepCount.
    for (int i = 1; i <= orvel::PreloadScene::kStepCount + 3; ++i) {
        harness.step();
        EXPECT_EQ(scene->getLoadStep(), before + i);
    }
    // The data step asked for the files, which this asset root lacks.
    EXPECT_TRUE(log.contains("LoadFile :gamedata.bin Failed!"));
    EXPECT_TRUE(log.contains("LoadFile :Scene/questvar.bin Failed!"));
    // No title scene: the loading scene keeps running.
    EXPECT_EQ(harness.director()->getRunningScene(), scene);
    // Running all steps has started the leaderboard and its request, so both singletons are
    // dropped before another test uses them.
    engine::HttpClient::destroyInstance();
    RankBoardSystem::destroyInstance();
}

TEST(PreloadScene, ReplacesItselfWithTheTitleSceneAfterTheLastStep) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    testsupport::TempSettingsFile settings;  // the user-data step stores its defaults
    testsupport::RecordingHttpTransport::install();  // the leaderboard's lookup goes nowhere
    int made = 0;
    orvel::PreloadScene::setSceneAfterLoading([&made] {
        ++made;
        auto* s = engine::Scene::create();
        // The tag is how the running scene is recognised below as the one made here.
        s->setTag(GameStateId::Cover);
        return s;
    });
    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    harness.runScene(scene);
    // Two frames beyond the steps leave room for the scene change and would show a second call of
    // the function.
    harness.step(orvel::PreloadScene::kStepCount + 2);
    ASSERT_NE(harness.director()->getRunningScene(), nullptr);
    EXPECT_EQ(harness.director()->getRunningScene()->getTag(), GameStateId::Cover);
    EXPECT_EQ(made, 1);
    // The lambda holds a reference to the local `made`, so it must be gone before this test
    // returns.
    orvel::PreloadScene::setSceneAfterLoading(nullptr);
    engine::HttpClient::destroyInstance();
    RankBoardSystem::destroyInstance();
}

TEST(PreloadScene, EachStepRunsInAFrameOfItsOwn) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    testsupport::TempSettingsFile settings;  // the user-data step stores its defaults
    assets.add("name.txt", "Ann;Bo");
    // A leaderboard left by an earlier test would keep its own state; step 6 has to start a new
    // one with this test's names and transport.
    RankBoardSystem::destroyInstance();
    auto* http = testsupport::RecordingHttpTransport::install();
    engine::InProcessJava java;
    java.install();
    // The answer contains the requested index, so a value shows which setting it came from:
    // "item1" is index 1 and "item11" is index 11.
    java.defineStatic("com/android/client/Vanta", "getConfig", "(I)Ljava/lang/String;",
                      [](const engine::JavaCall& c) { return engine::JavaValue("item" + std::to_string(c.args[0].asInt())); });
    java.answer("com/android/client/Vanta", "cacheUrl", "(Ljava/lang/String;)Ljava/lang/String;",
                engine::JavaValue(std::string("")));
    // appid is static and may be filled already. Once cleared, "item1" can only appear when step 0
    // has run.
    SDKConfig::appid.clear();
    int made = 0;
    orvel::PreloadScene::setSceneAfterLoading([&made] {
        ++made;
        return engine::Scene::create();
    });
    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    // A black screen while loading.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* black = dynamic_cast<engine::LayerColor*>(scene->getChildren()[0]);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(black->getOpacity(), 255);
    EXPECT_EQ(black->getContentSize(), harness.director()->getWinSize());
    testsupport::LogCapture log;
    harness.runScene(scene);

    // What has happened once the scene's n-th update ran.
    struct Seen {
        bool sdkConfig, dataFiles, title, lookup;
    };
    // Takes one sign for each observed step: the app id for step 0, the failed file load for step
    // 1, a transfer for step 6 and the call of the scene function for step 7.
    auto seen = [&] {
        return Seen{SDKConfig::appid == "item1", log.contains("LoadFile :gamedata.bin Failed!"), made > 0,
                    !http->transfers().empty()};
    };
    EXPECT_FALSE(seen().sdkConfig) << "no step before the first update";
    // Each row gives the state after that many updates. Frames 3 to 5 have no row of their own,
    // since their steps leave none of the four signs; row 6 shows that neither the lookup nor the
    // title came early.
    const struct {
        int frame;
        bool sdkConfig, dataFiles, title, lookup;
    } expected[] = {
        {1, true, false, false, false},  // step 0: the SDK settings
        {2, true, true, false, false},   // step 1: the data files
        {6, true, true, false, false},   // step 5: the resource lists
        {7, true, true, false, true},    // step 6: the user data and the leaderboard, still loading
        {8, true, true, true, true},     // step 7: the title scene
    };
    int frame = 0;
    for (const auto& e : expected) {
        // Steps only the difference to the previous row: 1, 1, 4, 1 and 1 frames.
        harness.step(e.frame - frame);
        frame = e.frame;
        Seen s = seen();
        EXPECT_EQ(s.sdkConfig, e.sdkConfig) << "after update " << e.frame;
        EXPECT_EQ(s.dataFiles, e.dataFiles) << "after update " << e.frame;
        EXPECT_EQ(s.title, e.title) << "after update " << e.frame;
        EXPECT_EQ(s.lookup, e.lookup) << "after update " << e.frame;
    }
    harness.step(3);
    EXPECT_EQ(made, 1) << "the title scene is asked for once";
    // Step 6 asked the Java side to cache the remote image, once.
    auto cached = java.callsTo("cacheUrl");
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].args[0].asString(), SDKConfig::DEFAULT_REMOTE_IMAGE_URL);
    // Step 6 started the leaderboard: its names, the user id and one country lookup.
    RankBoardSystem* rank = RankBoardSystem::getInstance();
    // The names file is split at the semicolon: "Ann;Bo" gives two names.
    EXPECT_EQ(rank->getDefaultNames(), (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_EQ(rank->getUid(), "item11");
    ASSERT_EQ(http->transfers().size(), 1u);
    EXPECT_EQ(http->transfers()[0].url, SDKConfig::DEFAULT_LOOKUP_URL);
    EXPECT_EQ(http->transfers()[0].tag, "getCountryCode");
    orvel::PreloadScene::setSceneAfterLoading(nullptr);
    engine::HttpClient::destroyInstance();
    RankBoardSystem::destroyInstance();
}

namespace {

// Asset root that remembers which files were asked for, in order.
class ReadRecordingAssets : public engine::MemoryAssetProvider {
public:
    // Existence checks are recorded as well as reads, so a file that the root lacks still leaves
    // its place in the order. One file may therefore appear more than once, and the tests search
    // for its first entry.
    bool isFile(const std::string& path) const override {
        reads.push_back(path);
        return engine::MemoryAssetProvider::isFile(path);
    }
    bool read(const std::string& path, std::string& out) const override {
        reads.push_back(path);
        return engine::MemoryAssetProvider::read(path, out);
    }
    // Mutable because both overrides are const and still have to append.
    mutable std::vector<std::string> reads;
};

}  // namespace

TEST(PreloadScene, SetsUpTheSoundManagerAndReadsTheSoundListAfterTheSceneConfiguration) {
    testsupport::DirectorHarness harness;
    testsupport::TempSettingsFile settings;
    testsupport::MemoryAssets assets;  // puts the previous root back afterwards
    auto recording = std::make_shared<ReadRecordingAssets>();
    // Set after `assets` was constructed, so that object's destructor restores the root that was
    // there before either of them.
    engine::FileUtils::getInstance()->setAssetProvider(recording);
    // The list holds bare file names; the manager is expected to report them with "sounds/" in
    // front.
    const auto list = datawriter::SoundListWriter::build({"click.mp3", "ui_off.mp3"});
    recording->addFile("Scene/music.bin", std::string(list.begin(), list.end()));
    // Only this sound exists as a file. ui_off.mp3 must still be listed, so the list does not
    // depend on the files being there.
    recording->addFile("sounds/click.mp3", "x");
    engine::AudioEngine::end();
    orvel::PreloadScene::setSceneAfterLoading([] { return static_cast<engine::Scene*>(nullptr); });

    // As the manager is built, or as an earlier run left it.
    auto* sound = kx::SingletonT<kx::SoundManager>::getInstance();
    sound->scheduleFrameUpdate();  // the harness's reset dropped it
    sound->setSoundCanPlay(true);
    // Volume, count and limit all start away from the expected 0.7, 2 and true, so the checks show
    // that the scene set them.
    sound->setSoundVolume(0.3f);
    sound->setAudioCountPerFrame(5);
    sound->setLimitAudioCountPerFrame(false);
    sound->initWithFile("Scene/none.bin");

    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    // Checked before the scene runs: create() configures the sound manager, not one of the load
    // steps.
    EXPECT_FLOAT_EQ(sound->getSoundVolume(), 0.7f);
    EXPECT_TRUE(sound->isLimitAudioCountPerFrame());
    EXPECT_EQ(sound->getAudioCountPerFrame(), 2);
    int passed = 0;
    // No frame is stepped between the three starts, so they share one frame's allowance: two get
    // an id and the third gets -1.
    for (int i = 0; i < 3; ++i) passed += sound->playSound("sounds/click.mp3", false, 1.f) != -1;
    EXPECT_EQ(passed, 2) << "two starts of one sound per frame";
    // The sound asked for volume 1, so the manager's 0.7 arrives unchanged: 1 x 0.7.
    EXPECT_FLOAT_EQ(engine::AudioEngine::getCalls().front().volume, 0.7f);

    harness.runScene(scene);
    harness.step(2);  // steps 0 and 1
    EXPECT_EQ(sound->getSoundList(), (std::vector<std::string>{"sounds/click.mp3", "sounds/ui_off.mp3"}));
    const auto& reads = recording->reads;
    // Iterators into the same vector compare by position, so "less than" means "asked for
    // earlier". They are taken after the last frame because a further recorded request could
    // reallocate the vector.
    auto config = std::find(reads.begin(), reads.end(), "Scene/scene.config");
    auto music = std::find(reads.begin(), reads.end(), "Scene/music.bin");
    auto language = std::find(reads.begin(), reads.end(), "i18n/i18n.bin");
    ASSERT_NE(music, reads.end());
    ASSERT_NE(config, reads.end());
    EXPECT_LT(config, music);
    EXPECT_LT(music, language);

    orvel::PreloadScene::setSceneAfterLoading(nullptr);
    engine::AudioEngine::end();
}

TEST(PreloadScene, ReadsTheFlyerTableAfterTheSystemVariablesAndTheParticlesAfterTheSoundList) {
    testsupport::DirectorHarness harness;
    testsupport::TempSettingsFile settings;
    testsupport::MemoryAssets assets;
    auto recording = std::make_shared<ReadRecordingAssets>();
    engine::FileUtils::getInstance()->setAssetProvider(recording);
    orvel::PreloadScene::setSceneAfterLoading([] { return static_cast<engine::Scene*>(nullptr); });

    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    harness.runScene(scene);
    harness.step(2);  // steps 0 and 1
    const auto& reads = recording->reads;
    // Gives the index of a file's first request, or reads.size() when it was never requested.
    auto position = [&](const char* file) { return std::find(reads.begin(), reads.end(), file) - reads.begin(); };
    // The required order of the data step. None of these files is in the root; the requests alone
    // are enough to check it.
    const std::vector<const char*> order = {"Scene/questvar.bin", "Scene/flyer.bin", "Scene/scene.config",
                                            "Scene/music.bin", "ParticleEx/particle.bin", "UI/uiform.bin",
                                            "UI/uicontrol.bin", "i18n/i18n.bin"};
    for (size_t i = 0; i < order.size(); ++i) {
        // Must come before the comparison: a file that was never requested has the largest
        // position and would pass as the later of a pair.
        ASSERT_LT(position(order[i]), static_cast<long>(reads.size())) << order[i] << " is read";
        if (i > 0) {
            EXPECT_LT(position(order[i - 1]), position(order[i])) << order[i];
        }
    }
    // Loading leaves the particle data out of its editor preview.
    EXPECT_FALSE(kx::SingletonT<kx::ExtendParticleDataManager>::getInstance()->isEditorPreview());

    orvel::PreloadScene::setSceneAfterLoading(nullptr);
}

TEST(PreloadScene, ReadsTheTutorialsInTheDataStepBeforeTheLanguages) {
    testsupport::DirectorHarness harness;
    testsupport::TempSettingsFile settings;
    testsupport::MemoryAssets assets;
    auto recording = std::make_shared<ReadRecordingAssets>();
    engine::FileUtils::getInstance()->setAssetProvider(recording);
    datawriter::TeachDataWriter teach;
    // One step type and one tutorial with a single step of type 0, whose first value, 30, is read
    // back below.
    teach.types = {{"wait", {1, 8, 8}}};
    teach.teaches = {{{0, {30, -1, -1}}}};
    const auto bytes = teach.build();
    recording->addFile("teachData.bin", std::string(bytes.begin(), bytes.end()));
    orvel::PreloadScene::setSceneAfterLoading([] { return static_cast<engine::Scene*>(nullptr); });
    auto* data = kx::SingletonT<kx::TeachDataManager>::getInstance();
    // The manager is shared and may already hold tutorials. Loading appends, so the new one has
    // the old count as its index.
    const int before = data->getTeachDataCount();

    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    harness.runScene(scene);
    harness.step(2);  // steps 0 and 1
    // Asserted first, because the next line uses `before` as an index and that is valid only if a
    // tutorial was added.
    ASSERT_EQ(data->getTeachDataCount(), before + 1);
    EXPECT_EQ(data->getTeachIntDataBy(before, 0, 0), 30);
    const auto& reads = recording->reads;
    auto music = std::find(reads.begin(), reads.end(), "Scene/music.bin");
    auto tutorials = std::find(reads.begin(), reads.end(), "teachData.bin");
    auto language = std::find(reads.begin(), reads.end(), "i18n/i18n.bin");
    ASSERT_NE(tutorials, reads.end());
    EXPECT_LT(music, tutorials);
    EXPECT_LT(tutorials, language);
    orvel::PreloadScene::setSceneAfterLoading(nullptr);
}

TEST(PreloadScene, TheFormsStepRegistersTheTitleAndPlayScenes) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    testsupport::TempSettingsFile settings;
    // Clears what an earlier test may have registered, so a scene found later can only come from
    // step 2.
    registry()->regiterGameState(GameStateId::Cover, nullptr);
    registry()->regiterGameState(GameStateId::Game, nullptr);
    orvel::PreloadScene::setSceneAfterLoading([] { return static_cast<engine::Scene*>(nullptr); });
    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    harness.runScene(scene);
    harness.step(2);  // steps 0 and 1
    // After steps 0 and 1 the title must still be unregistered, which pins the registration to the
    // next frame.
    EXPECT_EQ(registry()->getScene(GameStateId::Cover), nullptr);
    harness.step();  // step 2
    // dynamic_cast gives null for a missing scene and for one of another class, so either would
    // fail here.
    EXPECT_NE(dynamic_cast<orvel::CoverScene*>(registry()->getScene(GameStateId::Cover)), nullptr);
    EXPECT_NE(dynamic_cast<orvel::GameScene*>(registry()->getScene(GameStateId::Game)), nullptr);
    orvel::PreloadScene::setSceneAfterLoading(nullptr);
    // Empties both states again, so that later tests do not find scenes registered by this one.
    for (int state : {GameStateId::Cover, GameStateId::Game}) registry()->regiterGameState(state, nullptr);
}
