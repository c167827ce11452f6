#pragma once
// Text conversions between the game's UTF-8 and Java's UTF-16 strings.
//
// Java strings are sequences of UTF-16 code units. JNI offers them either as
// those units or as "modified UTF-8" (NUL as C0 80, characters beyond the
// basic plane as two encoded surrogates). The game's texts are standard
// UTF-8. Every decoder here accepts any byte sequence and reads standard
// UTF-8 with the engine's own decoder (engine/text/Utf8.h), so a malformed
// sequence becomes one U+FFFD here exactly as it does in a label or an edit
// box.

#include <string>
#include <string_view>

namespace engine {

// Standard UTF-8 to UTF-16 (characters beyond U+FFFF become surrogate pairs).
std::u16string utf8ToUtf16(std::string_view text);

// UTF-16 to standard UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

// JNI's modified UTF-8 to UTF-16. Standard four-byte sequences are accepted
// as well and become surrogate pairs.
std::u16string modifiedUtf8ToUtf16(std::string_view text);

// UTF-16 to JNI's modified UTF-8 (never contains a zero byte).
std::string utf16ToModifiedUtf8(std::u16string_view text);

}  // namespace engine
