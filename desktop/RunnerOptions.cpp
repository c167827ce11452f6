/*
 * Turns the command line's words into a RunnerOptions and builds the help text. The parser walks
 * the words once from left to right, and an option with a value takes the word after it. The first
 * word that does not fit ends the parse with an error and no options. A repeated option replaces
 * its earlier value, except --remote and --shot-at, which collect theirs in order.
 */
#include "desktop/RunnerOptions.h"

#include <cerrno>
#include <cstdlib>

#include "desktop/preview/PreviewRegistry.h"

namespace desktop {
namespace {

// Accepts a decimal number that fills the text to its end: "12" and "-3" pass, "12x" and "" do
// not. On failure out keeps its value.
bool parseLong(const std::string& text, long& out) {
    if (text.empty()) return false;
    // strtol reports an out-of-range number through errno and does not clear it on success, so a
    // leftover value would look like a failure.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first 'x'. "720x1280" gives 720 and 1280; "720x" fails on its empty half and
// "1x2x3" on the rest "2x3". Both outputs are set only once both halves have passed.
bool parseFrameSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!parseLong(text.substr(0, x), lw) || !parseLong(text.substr(x + 1), lh)) return false;
    if (lw <= 0 || lh <= 0 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

}  // namespace

std::string runnerUsage() {
    return "usage: blockpuzzle [options]\n"
           "  --frame-size WxH         screen size in pixels (default 720x1280)\n"
           "  --assets DIR             asset folder (default: the sample pack built from assets/)\n"
           "  --data DIR               writable data folder (default ./userdata)\n"
           "  --frames N               frames of 1/60 s to run (default: until the director ends)\n"
           "  --background-at FRAME    send the app to the background at this frame\n"
           "  --foreground-at FRAME    bring it back at this frame\n"
           "  --frame-clock            the clock starts at the real time and moves 1/60 s per frame, also in\n"
           "                           the background, so times the game measures count frames; the scripted\n"
           "                           Java side answers after that clock's 300 ms, between frames\n"
           "  --start-time SECONDS     the frame clock starts at this time (seconds since 1970; implies\n"
           "                           --frame-clock)\n"
           "  --seed N                 the game's random seed (with --start-time, a script plays alike every run)\n"
           "  --rank-server URL        base address of the rank server\n"
           "  --lookup-server URL      whole address of the country lookup (e.g. http://127.0.0.1:8080/json/)\n"
           "  --remote KEY=VALUE       a remote setting answered by the scripted Java side\n"
           "  --shot-at FRAME:FILE     save frame FRAME (counted from 0) as a PNG picture (repeatable)\n"
           "  --preview KIND:NAME      after loading, show one thing instead of the title scene; kinds:\n" +
           PreviewRegistry::getInstance().describe() +
           "  --script FILE            scripted input: taps, drags, keys, typing, shots (see README.md)\n"
           "  --help                   this text\n";
}

// The words must not include the program's name, since a word that is no known option is refused.
ParseResult parseRunnerOptions(const std::vector<std::string>& args) {
    RunnerOptions o;
    ParseResult r;
    auto fail = [&](const std::string& why) {
        r.options.reset();
        r.error = why;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like, so "--assets --data" makes "--data" the
        // folder. It moves i forward, so a branch must call it only once. With no word left it
        // returns false and leaves out alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Parsing goes on after this, so a bad word later still gives an error instead of the help
        // flag.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frame-size") {
            if (!value(v) || !parseFrameSize(v, o.frameWidth, o.frameHeight))
                return fail("--frame-size needs WxH with positive sizes");
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return fail("--assets needs a folder");
        } else if (a == "--data") {
            if (!value(o.dataDir)) return fail("--data needs a folder");
        } else if (a == "--frames") {
            // The run loop reads a negative count as no limit, so a typed one is refused.
            // parseLong may already have stored it in o, which is dropped on failure.
            if (!value(v) || !parseLong(v, o.frames) || o.frames < 0)
                return fail("--frames needs a count of 0 or more");
        } else if (a == "--background-at") {
            if (!value(v) || !parseLong(v, o.backgroundAt) || o.backgroundAt < 0)
                return fail("--background-at needs a frame number");
        } else if (a == "--foreground-at") {
            if (!value(v) || !parseLong(v, o.foregroundAt) || o.foregroundAt < 0)
                return fail("--foreground-at needs a frame number");
        } else if (a == "--frame-clock") {
            o.frameClock = true;
        } else if (a == "--start-time") {
            long t = 0;
            if (!value(v) || !parseLong(v, t) || t < 0) return fail("--start-time needs seconds since 1970");
            o.startTime = t;
            // The start time is used only when a frame clock is installed, so giving one turns the
            // clock on.
            o.frameClock = true;
        } else if (a == "--seed") {
            long seed = 0;
            // The range is checked while the number is still a long, so the cast below cannot wrap
            // it.
            if (!value(v) || !parseLong(v, seed) || seed < 0 || seed > 4294967295L)
                return fail("--seed needs a number from 0 to 4294967295");
            o.seed = static_cast<unsigned>(seed);
        } else if (a == "--rank-server") {
            if (!value(o.rankServer)) return fail("--rank-server needs a URL");
        } else if (a == "--lookup-server") {
            if (!value(o.lookupServer)) return fail("--lookup-server needs a URL");
        } else if (a == "--remote") {
            // The search for '=' comes first, so front() is never called on an empty word. "KEY="
            // passes with an empty value, "=x" does not.
            if (!value(v) || v.find('=') == std::string::npos || v.front() == '=')
                return fail("--remote needs KEY=VALUE");
            o.remoteSettings.push_back(v);
        } else if (a == "--shot-at") {
            ShotRequest shot;
            // A missing value is treated like a missing colon. The first colon splits, so
            // "30:a:b.png" means frame 30 and file "a:b.png", while "30:" is refused for its empty
            // file name.
            const auto colon = value(v) ? v.find(':') : std::string::npos;
            if (colon == std::string::npos || !parseLong(v.substr(0, colon), shot.frame) || shot.frame < 0 ||
                colon + 1 == v.size())
                return fail("--shot-at needs FRAME:FILE with a frame number of 0 or more");
            shot.file = v.substr(colon + 1);
            o.shots.push_back(shot);
        } else if (a == "--preview") {
            std::string kind, name;
            // kind and name serve only to check the form here; the options keep the whole
            // KIND:NAME word.
            if (!value(o.preview) || !splitPreviewSpec(o.preview, kind, name))
                return fail("--preview needs KIND:NAME");
        } else if (a == "--script") {
            if (!value(o.scriptFile) || o.scriptFile.empty()) return fail("--script needs a file");
        } else {
            return fail("unknown option: " + a);
        }
    }
    // Set only here, after the last word, so filled options mean that every word was accepted.
    r.options = o;
    return r;
}

}  // namespace desktop
