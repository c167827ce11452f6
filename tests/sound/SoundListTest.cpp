// The sound list of "Scene/music.bin" and what is played, preloaded and
// uncached through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/BigEndianWriter.h"
#include "datawriter/SoundListWriter.h"
#include "orvelCore/core/InputStream.h"
#include "sound/SoundFixture.h"

using namespace sound_test;

namespace {

// Copies by range and not as a C string, because the big-endian count of 3 begins with a zero byte
// that would end such a string at once.
std::string bytesOf(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class SoundList : public SoundTest {};

}  // namespace

// The return value says whether the stream held what its count promised, and the list keeps the
// names read before the data ran out.
TEST_F(SoundList, ReadsTheFileAndKeepsWhatWasReadWholeOfADamagedOne) {
    const std::string three = bytesOf(datawriter::SoundListWriter::build({"click.mp3", "rain.ogg", "sfx/é.wav"}));
    datawriter::BigEndianWriter negative;
    // A count of -3 reads as an empty list that is whole; the name behind it stays unread.
    negative.writeJInt16(-3);
    negative.writeStringUTF8("click.mp3");
    datawriter::BigEndianWriter tooMany;  // the count promises more than there is
    tooMany.writeJInt16(5);
    tooMany.writeStringUTF8("click.mp3");
    struct Case {
        const char* what;
        const char* path;
        std::string content;  // no asset when empty
        bool whole;
        std::vector<std::string> list;
    };
    // Listed names gain the prefix sounds/, so click.mp3 is kept as sounds/click.mp3. Dropping the
    // last two bytes leaves the third name incomplete; a single byte is half of the 16-bit count.
    const std::vector<Case> cases = {
        {"three names", "Scene/music.bin", three, true, {"sounds/click.mp3", "sounds/rain.ogg", "sounds/sfx/é.wav"}},
        {"an empty list", "Scene/music.bin", bytesOf(datawriter::SoundListWriter::build({})), true, {}},
        {"a missing file", "Scene/none.bin", "", false, {}},
        {"cut inside the third name", "Scene/music.bin", three.substr(0, three.size() - 2), false,
         {"sounds/click.mp3", "sounds/rain.ogg"}},
        {"cut inside the count", "Scene/music.bin", three.substr(0, 1), false, {}},
        {"a negative count", "Scene/music.bin", negative.str(), true, {}},
        {"a count above the entries", "Scene/music.bin", tooMany.str(), false, {"sounds/click.mp3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The asset root outlives a case, so the file of the case before must go or a case without
        // content would still find it.
        assets.remove("Scene/music.bin");
        if (!c.content.empty()) assets.add("Scene/music.bin", c.content);
        kx::SoundManager m;
        // If the second load appended to the first, the case with three names would end with six.
        m.initWithFile("Scene/music.bin");  // a list from before is replaced
        EXPECT_EQ(m.initWithFile(c.path), c.whole);
        EXPECT_EQ(m.getSoundList(), c.list);
    }
}

TEST_F(SoundList, PlaysAnEntryByIndexAtTheSoundVolume) {
    const auto file = datawriter::SoundListWriter::build({"click.mp3", "rain.ogg", "missing.mp3"});
    kx::InputStream s(file.data(), file.size());
    ASSERT_TRUE(sound.init(s));
    sound.setSoundVolume(0.5f);
    AudioEngine::clearCalls();
    // The list has indexes 0 to 2, so 3 is the first one past its end.
    for (int index : {-1, 3, 100}) sound.playSound(index, false);
    EXPECT_TRUE(AudioEngine::getCalls().empty()) << "an index outside the list plays nothing";

    sound.playSound(1, true);
    sound.playSound(0, false);
    sound.playSound(2, false);  // asked for; the engine has no such file
    auto plays = calls("play2d");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].path, kRain);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_EQ(plays[1].path, kClick);
    EXPECT_FALSE(plays[1].loop);
    EXPECT_EQ(plays[2].path, "sounds/missing.mp3");
    EXPECT_TRUE(sound.getLoopSounds().empty()) << "entries played by index are not registered as loops";

    AudioEngine::clearCalls();
    sound.setSoundCanPlay(false);
    // A loop started by path while sound is off is started and then paused; a looped entry started
    // by index does not reach the engine.
    sound.playSound(0, false);
    sound.playSound(1, true);
    EXPECT_TRUE(calls("play2d").empty()) << "nothing by index while sound is off, loops included";
}

TEST_F(SoundList, PerFrameLimitCountsEntriesByTheirPath) {
    const auto file = datawriter::SoundListWriter::build({"click.mp3"});
    kx::InputStream s(file.data(), file.size());
    ASSERT_TRUE(sound.init(s));
    sound.setAudioCountPerFrame(2);
    sound.setLimitAudioCountPerFrame(true);
    // This start by path uses the first of the two places for click.mp3, leaving one for the entry
    // with the same full path.
    EXPECT_NE(sound.playSound(kClick, false, 1.f), -1);
    AudioEngine::clearCalls();
    sound.playSound(0, false);
    sound.playSound(0, false);  // third start of the path in this frame
    EXPECT_EQ(calls("play2d").size(), 1u);
    // Stepping the director runs the manager's per-frame reset, so the entry may start again and
    // the recorded total becomes 2.
    harness.step();
    sound.playSound(0, false);
    EXPECT_EQ(calls("play2d").size(), 2u);
}

TEST_F(SoundList, PreloadsAndUncachesTheListedSounds) {
    const auto file = datawriter::SoundListWriter::build({"click.mp3", "rain.ogg"});
    kx::InputStream s(file.data(), file.size());
    ASSERT_TRUE(sound.init(s));
    sound.preloadAllEditorSound();
    EXPECT_TRUE(AudioEngine::isPreloaded(kClick));
    EXPECT_TRUE(AudioEngine::isPreloaded(kRain));

    sound.preloadMusic(kTitle);
    sound.playSound(kWind, true, 1.f);
    AudioEngine::clearCalls();
    sound.unloadAllEffectFromEditor();
    const auto& all = AudioEngine::getCalls();
    // One stopAll, then one uncache for each of the two names, in list order. Stopping comes first
    // so that no file leaves the cache while it plays.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].op, "stopAll");
    EXPECT_EQ(all[1].op, "uncache");
    EXPECT_EQ(all[1].path, kClick);
    EXPECT_EQ(all[2].path, kRain);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    EXPECT_FALSE(AudioEngine::isPreloaded(kClick));
    EXPECT_TRUE(AudioEngine::isPreloaded(kTitle)) << "only the listed sounds are uncached";

    AudioEngine::clearCalls();
    sound.preloadSound("");
    sound.preloadMusic("");
    sound.unloadEffect("");
    EXPECT_TRUE(AudioEngine::getCalls().empty()) << "empty paths are not passed on";
    sound.unloadEffect(kTitle);
    EXPECT_FALSE(AudioEngine::isPreloaded(kTitle));
}

TEST(SoundListWriter, WritesTheCountAndEachName) {
    datawriter::BigEndianWriter expected;
    expected.writeJInt16(2);
    expected.writeStringUTF8("a.mp3");
    // An empty name is written as an entry too, so the count and the number of strings agree.
    expected.writeStringUTF8("");
    EXPECT_EQ(datawriter::SoundListWriter::build({"a.mp3", ""}), expected.bytes());
}
