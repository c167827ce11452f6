// Parses arbitrary text as a runner script (--script FILE).
#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    desktop::ScriptParseResult r = desktop::parseInputScript(text);
    // A good script is in acting order (frames count again from 0 after each await); a bad one
    // names a line of the text and holds nothing.
    long last = -1;
    for (const auto& c : r.commands) {
        if (c.frame < last) __builtin_trap();
        if (c.isAwait() && (c.timeout < 1 || c.text.empty())) __builtin_trap();
        last = c.isAwait() ? -1 : c.frame;
    }
    if (!r.ok() && (!r.commands.empty() || r.error.empty())) __builtin_trap();
    return 0;
}
