/*
 * Converts text between UTF-8 bytes and code points, keeping no state between calls. Neither
 * direction reports failure: bad input turns into replacement characters, so decoding and encoding
 * again always yields valid UTF-8.
 */
#include "engine/text/Utf8.h"

namespace engine {

std::u32string utf8ToUtf32(std::string_view s) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is an upper bound and the string
    // never has to grow.
    out.reserve(s.size());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        // The smallest value that needs this many bytes. C0 80 decodes to 0, which is below 0x80,
        // so it is refused as overlong.
        char32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            // A continuation byte or F8 to FF cannot start a sequence; only that one byte is
            // skipped.
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        int k = 1;
        for (; k < len; ++k) {
            if (i + static_cast<size_t>(k) >= n) break;
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) break;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (k < len) {  // truncated: skip what was consumed
            out.push_back(kReplacementCharacter);
            // The byte that broke the sequence is not counted in k, so it is decoded afresh: E2 82
            // 41 gives one U+FFFD and then 'A'.
            i += static_cast<size_t>(k);
            continue;
        }
        i += static_cast<size_t>(len);
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            out.push_back(kReplacementCharacter);
        else
            out.push_back(cp);
    }
    return out;
}

std::string utf32ToUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        // Surrogates and values that are too large have no UTF-8 form; replacing them first leaves
        // the branches below only encodable values.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
