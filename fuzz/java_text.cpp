// Text conversions between UTF-8 and Java strings over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "jni/JavaText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::u16string units = engine::utf8ToUtf16(bytes);
    std::u16string modified = engine::modifiedUtf8ToUtf16(bytes);
    // Whatever came in, the UTF-16 forms survive a round trip through the
    // modified encoding, and standard UTF-8 output decodes to itself.
    if (engine::modifiedUtf8ToUtf16(engine::utf16ToModifiedUtf8(modified)) != modified) __builtin_trap();
    std::string utf8 = engine::utf16ToUtf8(units);
    if (engine::utf16ToUtf8(engine::utf8ToUtf16(utf8)) != utf8) __builtin_trap();
    // Raw code units from the input, unpaired surrogates included.
    std::u16string raw(size / 2, u'\0');
    for (size_t i = 0; i + 1 < size; i += 2) raw[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    engine::utf16ToUtf8(raw);
    if (engine::modifiedUtf8ToUtf16(engine::utf16ToModifiedUtf8(raw)) != raw) __builtin_trap();
    return 0;
}
