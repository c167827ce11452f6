// The particle box (data effects and engine systems, start delay,
// auto-remove) and the video box with the registry of live video boxes.
#include "buttons/WidgetFixture.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/ui/VideoPlayer.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIParticleBox.h"
#include "orvelCore/ui/UIVideoPlayBox.h"
#include "orvelCore/ui/UIVideoPlayBoxCache.h"
#include "support/PngWriter.h"

namespace buttons_test {
namespace {

using engine::ParticleSystem;
using engine::Vec2;
using engine::ui::VideoPlayer;
using kx::UIParticleBox;
using kx::UIVideoPlayBox;
using Requests = std::vector<std::string>;

constexpr int kParticles = kx::UIControlType_ParticleBox;
constexpr int kVideo = kx::UIControlType_VideoPlayBox;
// The engine space of the 1280 high design counts y upwards, so x is 100 + 300 / 2 = 250 and y is
// 1280 - 200 - 200 / 2 = 980.
const Layout kRect{{100, 200, 300, 200}};  // centre (250, 980) in engine space

// The particle data manager is a singleton that outlives a test, so it is cleared before "test1"
// goes in and again at the end; otherwise the effects of one test would still be there in the
// next.
class ParticleBox : public WidgetTest {
protected:
    ParticleBox() {
        particles()->clear();
        particles()->initTestData();  // the effect "test1"
        const auto png = testsupport::encodePng(testsupport::solidPixels(4, 4, {255, 255, 255, 255}), 4, 4);
        assets.add("particles/spark.png", std::string(png.begin(), png.end()));
        // Emits for 0.2 s, each particle living 0.1 s.
        assets.add("particles/puff.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>maxParticles</key><integer>10</integer>
 <key>particleLifespan</key><real>0.1</real>
 <key>duration</key><real>0.2</real>
 <key>startParticleSize</key><real>4</real>
 <key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>
 <key>textureFileName</key><string>spark.png</string>
</dict></plist>)");
    }
    ~ParticleBox() override { particles()->clear(); }
    static kx::ExtendParticleDataManager* particles() {
        return kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
    }
};

// Position 2 of the parameters is the start delay and position 3 the effect. The name "test1" is
// one of the data manager's, so the box holds a ParticleGroup; the group exists from the start but
// stays hidden until the delay is over.
TEST_F(ParticleBox, ADelayedDataEffectShowsAfterItsDelay) {
    control("fx", kParticles, kRect, {{2, Value::hundredths(0.5)}, {3, Value::string("test1")}});
    control("now", kParticles, kRect, {{3, Value::string("test1")}});
    load();
    kx::UIBase* form = build();
    auto* fx = find<UIParticleBox>(form, "fx");
    ASSERT_NE(fx, nullptr);
    kx::ParticleGroup* group = fx->getParticleGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getParent(), fx);
    EXPECT_EQ(group->getPosition(), Vec2(0, 0));
    EXPECT_EQ(fx->getParticleSystem(), nullptr);
    EXPECT_FALSE(group->isVisible());
    // Sixty steps make a second: 27 steps are 0.45 s, short of the 0.5 s delay, and six more make
    // 0.55 s. That leaves three steps of room on either side.
    harness.step(27);
    EXPECT_FALSE(group->isVisible());
    harness.step(6);
    EXPECT_TRUE(group->isVisible());
    ASSERT_NE(find<UIParticleBox>(form, "now")->getParticleGroup(), nullptr);
    EXPECT_TRUE(find<UIParticleBox>(form, "now")->getParticleGroup()->isVisible());
}

// A plist path gives an engine system instead of a group. Here the delay shows as a pause: the
// system is made at once and resumed when the delay has run out.
TEST_F(ParticleBox, AnEngineFileMakesASystemThatEmitsAfterTheDelay) {
    control("sys", kParticles, kRect,
            {{2, Value::hundredths(0.5)}, {3, Value::string("particles/puff.plist")}, {5, Value::int32(2)}});
    control("none", kParticles, kRect, {{3, Value::string("particles/nowhere.plist")}});
    load();
    kx::UIBase* form = build();
    auto* box = find<UIParticleBox>(form, "sys");
    ASSERT_NE(box, nullptr);
    engine::ParticleSystemQuad* system = box->getParticleSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::GROUPED);
    EXPECT_EQ(system->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(system->isAutoRemoveOnFinish());
    EXPECT_TRUE(system->isPaused());
    harness.step(33);
    EXPECT_FALSE(system->isPaused());
    // Had the system emitted during the delay, its 0.2 s of emission and the last 0.1 s lives
    // would have ended at about 0.3 s. Live particles at 0.55 s therefore show that its run began
    // only after the delay.
    EXPECT_GT(system->getParticleCount(), 0);

    auto* none = find<UIParticleBox>(form, "none");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getParticleSystem(), nullptr);
    EXPECT_EQ(none->getParticleGroup(), nullptr);
    // Nothing is checked after these two calls; what counts is that a box with neither a system
    // nor a group gets through them.
    none->reset();
    none->setVisible(true);
}

// Both boxes play the same file and differ only in position 4, the auto-remove switch. A finished
// system stays with "kept" and can be started again, while "gone" must give up its pointer once
// the system has removed itself.
TEST_F(ParticleBox, ResetRestartsAKeptSystemAndAnAutoRemovedOneIsForgotten) {
    control("kept", kParticles, kRect, {{3, Value::string("particles/puff.plist")}});
    control("gone", kParticles, kRect, {{3, Value::string("particles/puff.plist")}, {4, Value::int32(1)}});
    load();
    kx::UIBase* form = build();
    auto* kept = find<UIParticleBox>(form, "kept");
    auto* gone = find<UIParticleBox>(form, "gone");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(gone->getParticleSystem(), nullptr);
    EXPECT_TRUE(gone->getParticleSystem()->isAutoRemoveOnFinish());
    harness.step(30);  // half a second: both have finished
    ASSERT_NE(kept->getParticleSystem(), nullptr);
    EXPECT_FALSE(kept->getParticleSystem()->isActive());
    kept->reset();
    EXPECT_TRUE(kept->getParticleSystem()->isActive());
    // The finished system left the box; the box no longer reaches it.
    EXPECT_EQ(gone->getParticleSystem(), nullptr);
    gone->reset();
    gone->setVisible(false);
    gone->setVisible(true);
    harness.step(2);
}

TEST_F(ParticleBox, ShowingTheBoxRestartsItsEffect) {
    control("fx", kParticles, kRect, {{3, Value::string("test1")}});
    load();
    auto* fx = find<UIParticleBox>(build(), "fx");
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->getParticleGroup(), nullptr);
    // Twenty steps, a third of a second, let the effect run before its emissions are paused; the
    // box then goes through hidden to visible, the change that restarts it.
    harness.step(20);
    fx->getParticleGroup()->setPauseEmissions(true);
    fx->setVisible(false);
    fx->setVisible(true);
    EXPECT_TRUE(fx->isVisible());
    EXPECT_TRUE(fx->getParticleGroup()->isRunning());
}

class VideoBox : public WidgetTest {
protected:
    // The cache is shared by all tests in the program. The WidgetTest constructor calls
    // initUISystem, which empties it, so the sizes checked below count only the boxes of the
    // running test.
    static kx::UIVideoPlayBoxCache* cache() { return kx::SingletonT<kx::UIVideoPlayBoxCache>::getInstance(); }
};

TEST_F(VideoBox, ALoopingBoxRunsItsCompletionActionOnceAndPlaysAgain) {
    control("film", kVideo, kRect, {{2, Value::int32(1)}, {5, Value::int32(7)}});
    load();
    auto* box = find<UIVideoPlayBox>(build(), "film");
    ASSERT_NE(box, nullptr);
    VideoPlayer* player = box->getPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getParent(), box);
    EXPECT_EQ(player->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(player->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(player->getRequests(), (Requests{"setFileName video/intro.mp4", "play"}));
    EXPECT_TRUE(player->isPlaying());

    // recorded() is not cleared between the rounds, so a count of 1 in both means that the first
    // completion ran action 7 and the second did not. The requests are cleared, as each round must
    // set the source, seek to the start and play, in that order.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        player->clearRequests();
        player->onPlayEvent(static_cast<int>(VideoPlayer::EventType::COMPLETED));
        harness.step();
        EXPECT_EQ(count("action:7"), 1);
        EXPECT_TRUE(box->isCompletionActionDone());
        EXPECT_EQ(player->getRequests(), (Requests{"setFileName video/intro.mp4", "seekTo 0", "play"}));
    }
    // Other events change nothing.
    player->clearRequests();
    player->onPlayEvent(static_cast<int>(VideoPlayer::EventType::PAUSED));
    EXPECT_TRUE(player->getRequests().empty());
}

// Position 0 picks the source type: 0 calls setFileName, 1 calls setURL with the text of position
// 1, and a number such as 5 sets no source but still asks the player to play.
TEST_F(VideoBox, WithoutLoopTheVideoStopsAndTheSourceTypeChoosesTheCall) {
    control("once", kVideo, kRect, {{5, Value::int32(7)}});
    control("web", kVideo, kRect, {{0, Value::int32(1)}, {1, Value::string("https://example.org/a.mp4")}});
    control("odd", kVideo, kRect, {{0, Value::int32(5)}});
    load();
    kx::UIBase* form = build();
    auto* once = find<UIVideoPlayBox>(form, "once");
    ASSERT_NE(once, nullptr);
    once->getPlayer()->clearRequests();
    once->getPlayer()->onPlayEvent(static_cast<int>(VideoPlayer::EventType::COMPLETED));
    harness.step();
    // Loop is off by default, so completion brings a single stop where a looping box would set its
    // source again; the completion action runs all the same.
    EXPECT_EQ(once->getPlayer()->getRequests(), (Requests{"stop"}));
    EXPECT_EQ(count("action:7"), 1);
    EXPECT_EQ(find<UIVideoPlayBox>(form, "web")->getPlayer()->getRequests(),
              (Requests{"setURL https://example.org/a.mp4", "play"}));
    EXPECT_EQ(find<UIVideoPlayBox>(form, "odd")->getPlayer()->getRequests(), (Requests{"play"}));
}

TEST_F(VideoBox, PlayVideoAlsoCallsItsFunctionAndKeepsTheActionToOnce) {
    control("film", kVideo, kRect, {{5, Value::int32(7)}});
    load();
    auto* box = find<UIVideoPlayBox>(build(), "film");
    ASSERT_NE(box, nullptr);
    VideoPlayer* player = box->getPlayer();
    player->onPlayEvent(static_cast<int>(VideoPlayer::EventType::COMPLETED));
    harness.step();
    player->clearRequests();
    int calls = 0;
    box->playVideo(UIVideoPlayBox::Source_URL, "https://example.org/b.mp4", [&] { ++calls; });
    EXPECT_EQ(box->getSource(), "https://example.org/b.mp4");
    EXPECT_EQ(player->getRequests(), (Requests{"setURL https://example.org/b.mp4", "play"}));
    player->onPlayEvent(static_cast<int>(VideoPlayer::EventType::COMPLETED));
    harness.step();
    EXPECT_EQ(calls, 1);
    // A new video does not arm the action again: there were two completions, yet one "action:7".
    // Only the function belongs to the new video.
    EXPECT_EQ(count("action:7"), 1);
}

TEST_F(VideoBox, TheCachePausesAndResumesLiveBoxesUntilTheyGo) {
    control("a", kVideo, kRect);
    control("b", kVideo, kRect);
    load();
    kx::UIBase* form = build();
    auto* a = find<UIVideoPlayBox>(form, "a");
    auto* b = find<UIVideoPlayBox>(form, "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(cache()->size(), 2u);
    EXPECT_TRUE(cache()->contains(a));
    cache()->pauseAllVideoBoxPlayingStatus();
    EXPECT_FALSE(a->getPlayer()->isPlaying());
    EXPECT_FALSE(b->getPlayer()->isPlaying());
    EXPECT_TRUE(cache()->isPausedByCache(a));
    cache()->resumeAllVideoBoxStatus();
    EXPECT_TRUE(a->getPlayer()->isPlaying());
    EXPECT_FALSE(cache()->isPausedByCache(a));
    // Resuming again touches no player the cache did not pause.
    b->getPlayer()->clearRequests();
    cache()->resumeAllVideoBoxStatus();
    EXPECT_TRUE(b->getPlayer()->getRequests().empty());

    // From here on b serves only as a key for contains() and must not be dereferenced, since its
    // parent no longer holds it.
    b->removeFromParent();
    harness.step();
    EXPECT_EQ(cache()->size(), 1u);
    EXPECT_FALSE(cache()->contains(b));
    // A new scene's form layers start with an empty cache.
    ui->initUISystem(scene);
    EXPECT_EQ(cache()->size(), 0u);
}

}  // namespace
}  // namespace buttons_test
