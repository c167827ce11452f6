// Parses arbitrary text as a bitmap-font description.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/BMFontConfiguration.h"
#include "engine/text/Utf8.h"

// Looks up one glyph if the text parses, then sends the same bytes, valid UTF-8 or not, to UTF-32
// and back, whatever the parse gave.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto* config = new engine::BMFontConfiguration();
    if (config->parse(text, "fuzz/font.fnt")) (void)config->getGlyph(U'0');
    config->release();
    (void)engine::utf32ToUtf8(engine::utf8ToUtf32(text));
    return 0;
}
