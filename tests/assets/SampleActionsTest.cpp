// The node actions of the sample pack with the action registry's factories:
// every id builds (or gives no action where its source says so) and runs for
// 300 frames, and the trees use every kind that has a factory.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/SamplePack.h"
#include "engine/io/AudioEngine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/VantaActionCreater.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UIManager.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"

using testsupport::AssetRootScope;
using testsupport::SamplePack;

namespace {

// Ids of the sample whose source says they give no action.
const std::set<int> kNoAction = {12};  // every control point of its spline is left out

// Gives each test its own action data and creater, while forms go through the shared UIManager.
// Members are destroyed in reverse order, so creater goes before the data it was initialised with,
// and root before the harness.
class SampleActions : public ::testing::Test {
protected:
    void SetUp() override {
        const SamplePack& pack = SamplePack::get();
        // A fatal failure in SetUp makes googletest skip the test body, but TearDown still runs,
        // which is why ui is set by its member initialiser.
        ASSERT_TRUE(pack.compiled) << (pack.errors.empty() ? std::string() : pack.errors.front());
        // The relative paths below resolve in the pack folder only once this scope exists, so it
        // has to come before the first load.
        root = std::make_unique<AssetRootScope>(pack.dir);
        data.initWithFile("gameaction.bin");
        creater.init(data);
        scene = harness.runScene();
        // The form calls reach the pack's forms.
        ui->initUIDataWithFile("UI/uiform.bin");
        ui->initUIControlDataWithFile("UI/uicontrol.bin");
        kx::registerUIDefaultCreater();
        ui->initUISystem(scene);
    }
    // The manager outlives the fixture and was given this test's scene, so its state is cleared
    // while the harness still exists.
    void TearDown() override { ui->clearSceneState(); }

    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    std::unique_ptr<AssetRootScope> root;
    kx::VantaActionDataManager data;
    kx::VantaActionCreater creater;
    kx::UIManager* ui = kx::SingletonT<kx::UIManager>::getInstance();
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(SampleActions, EveryIdBuildsAndRuns300Frames) {
    const auto& ids = data.getControlActions();
    ASSERT_GT(ids.size(), 20u);
    for (size_t id = 0; id < ids.size(); ++id) {
        // An id's position in the list is its number. It must build unless its root type is
        // negative or it is listed in kNoAction: id 12 expects null whatever its type.
        const bool expected = ids[id].action.type >= 0 && !kNoAction.count(static_cast<int>(id));
        EXPECT_EQ(data.getGameActionBy(static_cast<int>(id)) != nullptr, expected) << "id " << id;
    }

    // The callback is set and the audio calls are cleared before any action starts, so the checks
    // below see the events and sounds of this run alone.
    std::vector<int> events;
    creater.setEventCallback([&](int v) { events.push_back(v); });
    engine::AudioEngine::clearCalls();
    std::vector<engine::Node*> nodes;
    for (size_t id = 0; id < ids.size(); ++id) {
        auto* n = engine::Node::create();
        n->setPosition(360, 640);
        scene->addChild(n);
        n->retain();  // the toast removes itself
        nodes.push_back(n);
        data.runActionByNode(n, static_cast<int>(id), -1);
    }
    // The run is split as 30 + 270 frames because the widget form must be seen open in between and
    // closed at the end.
    harness.step(30);
    EXPECT_NE(ui->getFormByName("sample_widgets", 0), nullptr) << "the widget sample runs";
    harness.step(270);

    EXPECT_EQ(events, (std::vector<int>{1})) << "the banner's event";
    // A set, so a sound played several times counts once; audio calls other than play2d are
    // ignored.
    std::set<std::string> played;
    for (const auto& c : engine::AudioEngine::getCalls())
        if (c.op == "play2d") played.insert(c.path);
    EXPECT_EQ(played, (std::set<std::string>{"sounds/button_push.mp3", "music/title.mp3"}));
    size_t inScene = 0;
    // Each comparison adds 1 or 0. Ids without an action keep their node in the scene too, so just
    // one node may be missing.
    for (auto* n : nodes) inScene += n->getParent() == scene;
    EXPECT_EQ(inScene, ids.size() - 1) << "the toast removed itself";
    EXPECT_EQ(ui->getFormByName("sample_widgets", 0), nullptr) << "the widget sample ran and was closed";
    for (auto* n : nodes) {
        // The release gives back only the test's own reference; nodes still in the scene stay
        // there, so their actions are stopped first.
        n->stopAllActions();
        n->release();
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // The sound manager is shared as well, and the title music would otherwise still be on after
    // this test.
    kx::SingletonT<kx::SoundManager>::getInstance()->setMusicStop();
}

TEST_F(SampleActions, TheTreesUseEveryKindWithAFactory) {
    std::set<int> used;
    // A std::function, because the lambda has to call itself by name to reach nested children.
    std::function<void(const kx::ActionData&)> walk = [&](const kx::ActionData& node) {
        used.insert(node.type);
        for (const auto& child : node.children) walk(child);
    };
    // Ids without an action add their negative type to the set, which does no harm as the loop
    // below starts at 0.
    for (const auto& id : data.getControlActions()) walk(id.action);
    for (int t = 0; t <= kx::VantaActionCreater::kLastType; ++t) {
        if (t == kx::VantaActionCreater::kTypeWithoutFactory) continue;
        EXPECT_TRUE(used.count(t)) << "no sample action of type " << t;
    }
}
