/*
 * Exercises the engine's audio, device, Android log and application layers by calling them and
 * reading back the state and call records they keep. AudioEngine and Device are used through
 * static functions, so their state outlives a test; the tests begin with end() or reset() to start
 * from nothing. RecordingApp notes its lifecycle callbacks in a list, which shows which
 * transitions got through. Log output is compared line by line while a LogCapture object is alive.
 */
#include <android/log.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/Device.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"
#include "support/TempSettingsFile.h"

namespace {

using engine::AudioEngine;
using State = engine::AudioEngine::AudioState;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ends whatever an earlier test in this process left playing or recorded, so counts and
        // call lists start empty.
        AudioEngine::end();
        // The contents are one letter and no real sound: what decides whether play2d succeeds here
        // is that the file exists.
        assets.add("sounds/click.mp3", "x").add("sounds/loop.ogg", "x");
    }
    void TearDown() override { AudioEngine::end(); }
    testsupport::MemoryAssets assets;
};

TEST_F(AudioEngineTest, PlayGivesIdsOrTheErrorValue) {
    engine::AudioProfile twoAtOnce{"ui", 2, 0.0};
    struct Case {
        std::string path;
        const engine::AudioProfile* profile;
        bool plays;
    };
    // The order matters, because nothing is stopped between cases. The two plays under the profile
    // use different files, so its limit of 2 counts instances per profile and not per path; the
    // third is refused although the same file played before.
    const Case cases[] = {
        {"sounds/click.mp3", nullptr, true},
        {"", nullptr, false},
        {"sounds/none.mp3", nullptr, false},
        {"../sounds/click.mp3", nullptr, false},
        {"sounds/click.mp3", &twoAtOnce, true},
        {"sounds/loop.ogg", &twoAtOnce, true},
        {"sounds/click.mp3", &twoAtOnce, false},  // the profile's limit is reached
    };
    int lastId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        int id = AudioEngine::play2d(c.path, false, 0.5f, c.profile);
        if (c.plays) {
            // Ids must keep rising. lastId starts at 0, so the first id has to be positive.
            EXPECT_GT(id, lastId);
            lastId = id;
            EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
        } else {
            EXPECT_EQ(id, AudioEngine::INVALID_AUDIO_ID);
        }
        // Refused plays are recorded as well, with the error value as their id, so the last entry
        // belongs to this case whether it played or not.
        ASSERT_FALSE(AudioEngine::getCalls().empty());
        EXPECT_EQ(AudioEngine::getCalls().back().op, "play2d");
        EXPECT_EQ(AudioEngine::getCalls().back().audioID, id);
        EXPECT_EQ(AudioEngine::getCalls().back().profile, c.profile ? "ui" : "");
    }
    // One play without a profile and two with it; the refused ones leave no instance behind.
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 3);
}

TEST_F(AudioEngineTest, InstancesFollowTheCalls) {
    int a = AudioEngine::play2d("sounds/click.mp3", false, 0.3f);
    int b = AudioEngine::play2d("sounds/loop.ogg", true, 2.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 0.3f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(b), 1.0f);  // clamped
    EXPECT_TRUE(AudioEngine::isLoop(b));
    // NaN fails every ordered comparison, so clamping with < and > alone could let it through. The
    // expected result is silence.
    AudioEngine::setVolume(a, NAN);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(a), 0.0f);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(a), State::PAUSED);
    // Resuming one instance after pauseAll must leave the other paused.
    AudioEngine::resume(a);
    EXPECT_EQ(AudioEngine::getState(a), State::PLAYING);
    EXPECT_EQ(AudioEngine::getState(b), State::PAUSED);
    AudioEngine::resumeAll();
    AudioEngine::stop(a);
    // A stopped instance is forgotten, so its id now answers like an unknown one.
    EXPECT_EQ(AudioEngine::getState(a), State::ERROR);
    AudioEngine::stop(a);  // twice, and unknown ids: nothing happens
    AudioEngine::pause(12345);
    EXPECT_EQ(AudioEngine::getVolume(12345), 0.0f);

    std::vector<std::string> finished;
    AudioEngine::setFinishCallback(b, [&](int, const std::string& path) { finished.push_back(path); });
    // Ends the instance as if the sound had run out, even though b loops. The callback receives
    // the path, and the instance is gone afterwards.
    AudioEngine::finish(b);
    EXPECT_EQ(finished, std::vector<std::string>{"sounds/loop.ogg"});
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);

    AudioEngine::preload("sounds/click.mp3");
    EXPECT_TRUE(AudioEngine::isPreloaded("sounds/click.mp3"));
    int c = AudioEngine::play2d("sounds/click.mp3");
    // Dropping a file from the cache also stops the instance still playing it.
    AudioEngine::uncache("sounds/click.mp3");
    EXPECT_EQ(AudioEngine::getState(c), State::ERROR);
    EXPECT_FALSE(AudioEngine::isPreloaded("sounds/click.mp3"));

    std::vector<std::string> ops;
    for (const auto& call : AudioEngine::getCalls()) ops.push_back(call.op);
    // Calls that had no effect are listed too: the second stop and the pause of an unknown id. The
    // getters, setFinishCallback and finish leave no entry.
    EXPECT_EQ(ops, (std::vector<std::string>{"play2d", "play2d", "setVolume", "pauseAll", "resume", "resumeAll",
                                             "stop", "stop", "pause", "preload", "play2d", "uncache"}));
}

TEST_F(AudioEngineTest, TheCallRecordKeepsTheLastTenThousand) {
    // No such ids exist, yet each call is recorded. Of the ids 0 to 10004 the oldest five fall
    // out, so the record starts at 5.
    for (int i = 0; i < 10005; ++i) AudioEngine::setVolume(i, 0.5f);
    const auto& calls = AudioEngine::getCalls();
    ASSERT_EQ(calls.size(), 10000u);
    EXPECT_EQ(calls.front().audioID, 5);
    EXPECT_EQ(calls.back().audioID, 10004);
    AudioEngine::clearCalls();
    AudioEngine::stopAll();
    // A count of 1 shows that clearCalls emptied the record and that recording goes on afterwards.
    ASSERT_EQ(AudioEngine::getCalls().size(), 1u);
    EXPECT_EQ(AudioEngine::getCalls()[0].op, "stopAll");
}

TEST(DeviceTest, RecordsKeepTheLastTenThousand) {
    engine::Device::reset();
    // One call more than the limit: vibration 0 is dropped and the record begins with 1, while the
    // newest URL, number 10000, is kept.
    for (int i = 0; i < 10001; ++i) {
        engine::Device::vibrate(float(i));
        engine::Device::openURL("https://example.org/" + std::to_string(i));
    }
    ASSERT_EQ(engine::Device::getVibrations().size(), 10000u);
    EXPECT_EQ(engine::Device::getVibrations().front(), 1.f);
    ASSERT_EQ(engine::Device::getOpenedURLs().size(), 10000u);
    EXPECT_EQ(engine::Device::getOpenedURLs().back(), "https://example.org/10000");
    engine::Device::reset();
    EXPECT_TRUE(engine::Device::getVibrations().empty());
}

TEST(DeviceTest, RecordsWhatItIsAsked) {
    engine::Device::reset();
    engine::Director::getInstance()->reset();
    engine::Device::vibrate(0.2f);
    engine::Device::vibrate(-1.f);
    engine::Device::vibrate(NAN);
    // Negative and NaN durations become 0 but still count as calls, unlike the refused empty URL,
    // which is not recorded.
    EXPECT_EQ(engine::Device::getVibrations(), (std::vector<float>{0.2f, 0.f, 0.f}));
    EXPECT_TRUE(engine::Device::openURL("https://example.org/rate"));
    EXPECT_FALSE(engine::Device::openURL(""));
    EXPECT_EQ(engine::Device::getOpenedURLs(), std::vector<std::string>{"https://example.org/rate"});
    EXPECT_FALSE(engine::Device::hasQuit());
    // Quitting also ends the director, which is shared, so both are reset below; otherwise a later
    // test would start with an ended director.
    engine::Device::quit();
    EXPECT_TRUE(engine::Device::hasQuit());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    engine::Device::reset();
    engine::Director::getInstance()->reset();
}

TEST(AndroidLogTest, GoesToTheEngineLog) {
    testsupport::LogCapture log;
    __android_log_print(ANDROID_LOG_DEBUG, "debug info", "start %d %s", 7, "x");
    // An unknown priority prints as '?', and a null tag leaves nothing between the slash and the
    // colon.
    __android_log_print(99, nullptr, "%s", "odd priority");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"D/debug info: start 7 x", "?/: odd priority"}));
}

// Application that lists its callbacks in the order they arrive, so a test can see both ignored
// and accepted transitions.
class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        events.push_back("launch");
        return launchResult;
    }
    void applicationDidEnterBackground() override {
        events.push_back("background");
        // Changes a setting without saving it, so finding it on disk later proves that the
        // application did the saving.
        engine::UserDefault::getInstance()->setIntegerForKey("leftAt", 3);
    }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    std::vector<std::string> events;
    // What the launch callback reports; false makes run() return 1.
    bool launchResult = true;
};

TEST(ApplicationTest, LaunchOnceAndAlternateBackgroundAndForeground) {
    testsupport::TempSettingsFile settings;
    {
        RecordingApp app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 0);
        // A second run is refused with 1 and must not launch again, which is why the list holds a
        // single "launch".
        EXPECT_EQ(app.run(), 1);
        app.enterForeground();  // not in the background: ignored
        app.enterBackground();
        // Already in the background, so no second callback follows.
        app.enterBackground();
        app.enterForeground();
        EXPECT_EQ(app.events, (std::vector<std::string>{"launch", "background", "foreground"}));
        // What the background callback changed is on disk at once.
        EXPECT_NE(settings.dir().read("UserDefault.json").find("\"leftAt\":3"), std::string::npos);
    }
    // The block above has destroyed the app, and its destructor must have withdrawn the instance
    // pointer.
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    RecordingApp failing;
    failing.launchResult = false;
    EXPECT_EQ(failing.run(), 1);
}

}  // namespace
