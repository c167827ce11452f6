#pragma once
// The audio engine. Nothing is played on this platform: every call is
// recorded (for tests) and the instances keep the state the calls give them.
// A started sound plays until it is stopped, its file is uncached, or a test
// ends it with finish().
//
// play2d answers INVALID_AUDIO_ID for an empty path, a file that is not among
// the assets, and a profile whose instance limit is reached. Ids start at 1.

#include <functional>
#include <string>
#include <vector>

#include "engine/io/AudioProfile.h"

namespace engine {

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f,
                      const AudioProfile* profile = nullptr);
    static void stop(int audioID);
    static void stopAll();
    static void pause(int audioID);
    static void pauseAll();
    static void resume(int audioID);
    static void resumeAll();
    // Volumes are clamped to 0..1.
    static void setVolume(int audioID, float volume);
    // 0 for an unknown id.
    static float getVolume(int audioID);
    static void setLoop(int audioID, bool loop);
    static bool isLoop(int audioID);
    static AudioState getState(int audioID);
    static void setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback);
    static void preload(const std::string& filePath);
    // Stops the instances of the file, then forgets it.
    static void uncache(const std::string& filePath);
    static void uncacheAll();
    static int getPlayingAudioCount();
    static bool isPreloaded(const std::string& filePath);

    // ---- For tests ----
    struct Call {
        std::string op;       // "play2d", "stop", "stopAll", "pause", ... (the operation's name)
        int audioID = INVALID_AUDIO_ID;
        std::string path;
        bool loop = false;
        float volume = 0.f;
        std::string profile;  // the profile's name, "" without one
    };
    // The last 10,000 calls, oldest first.
    static const std::vector<Call>& getCalls();
    static void clearCalls();
    // Ends a playing sound as if it had reached its end: it stops and its
    // finish callback runs.
    static void finish(int audioID);
    // Forgets every instance, cache entry, call and the id counter.
    static void end();
};

}  // namespace engine
