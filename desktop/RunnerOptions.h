#pragma once
// Command-line options of the desktop runner `blockpuzzle`, the headless
// stand-in for the phone app.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// A picture of one frame to write (--shot-at FRAME:FILE).
struct ShotRequest {
    long frame = 0;
    std::string file;
    bool operator==(const ShotRequest& o) const { return frame == o.frame && file == o.file; }
};

struct RunnerOptions {
    int frameWidth = 720;
    int frameHeight = 1280;
    std::string assetsDir;           // empty: assets/ of the source tree
    std::string dataDir = "./userdata";
    long frames = -1;                // -1: until the director ends
    long backgroundAt = -1;          // frame at which the app goes to the background
    long foregroundAt = -1;          // frame at which it comes back
    bool frameClock = false;         // the engine clock moves one frame time per frame
    int64_t startTime = -1;          // the frame clock's start in seconds since 1970 (-1: the real time)
    std::optional<unsigned> seed;    // the game's random seed (empty: from the clock)
    std::string rankServer;          // empty: the built-in default
    std::string lookupServer;        // the country lookup's whole address; empty: the built-in default
    std::vector<std::string> remoteSettings;  // "key=value" overrides of remote settings
    std::vector<ShotRequest> shots;  // frames saved as PNG pictures
    std::string preview;             // "KIND:NAME": show one thing instead of the title scene
    std::string scriptFile;          // scripted input, one command a line
    bool help = false;
};

struct ParseResult {
    std::optional<RunnerOptions> options;  // empty on error
    std::string error;                     // why parsing failed
};

ParseResult parseRunnerOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string runnerUsage();

}  // namespace desktop
