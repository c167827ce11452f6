#pragma once
#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 into code points. Every malformed sequence (a stray continuation byte, a
// truncated or overlong sequence, a surrogate, a value above U+10FFFF) gives one U+FFFD.
std::u32string utf8ToUtf32(std::string_view text);
std::string utf32ToUtf8(const std::u32string& text);

constexpr char32_t kReplacementCharacter = 0xFFFD;

}  // namespace engine
