// The runner's input script: every command once, with comments, shared frame
// numbers, a typed text that holds a '#', and awaits after which the frames count again.
#include <string>

#include "SeedFixture.h"

namespace fuzzseeds {
namespace {

const SeedFixture everyCommand("script-every-command", [] {
    return std::string(
        "# every command\n"
        "0 tap 360 640\n"
        "2 down 1 100 200   # a finger\n"
        "2 move 1 110 210\n"
        "3 up 1 120 220\n"
        "4 drag 100 100 600 1200 4\n"
        "9 key back\n"
        "9 key return\n"
        "10 key 42\n"
        "11 type Anna #1\n"
        "12 background\n"
        "14 foreground\n"
        "15 shot out/frame.png\n"
        "16 await-form 600 cover\n"
        "0 expect-form cover\n"
        "2 await-log 90 game over # and a '#'\n"
        "0 expect-log score\n"
        "15 quit\n");
});

}  // namespace
}  // namespace fuzzseeds
