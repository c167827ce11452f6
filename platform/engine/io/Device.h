#pragma once
// Device services. On this platform they only record what they were asked:
// nothing vibrates and no browser opens. quit() also ends the director, so
// the frame loop stops after the current frame.

#include <string>
#include <vector>

namespace engine {

class Device {
public:
    // Negative or non-finite durations are recorded as 0.
    static void vibrate(float durationSeconds);
    // False (and nothing recorded) for an empty URL.
    static bool openURL(const std::string& url);
    static void quit();

    // ---- For tests (the last 10,000 of each kept) ----
    static const std::vector<float>& getVibrations();
    static const std::vector<std::string>& getOpenedURLs();
    static bool hasQuit();
    static void reset();
};

}  // namespace engine
