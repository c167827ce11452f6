#include "jni/JavaText.h"

#include <cstdint>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void appendCodePoint(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

void appendStandard(std::u16string& out, std::string_view utf8) {
    for (char32_t cp : utf8ToUtf32(utf8)) appendCodePoint(out, cp);
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    appendStandard(out, text);
    return out;
}

// Modified UTF-8 differs from the standard form in two sequences only: C0 80
// for NUL and a three-byte ED A0..BF xx for each surrogate. Those become
// their code unit here; every run between them is standard UTF-8 and goes
// through the engine's decoder. Neither sequence starts with a continuation
// byte, so cutting the text at them never splits a sequence of the runs.
std::u16string modifiedUtf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    size_t run = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t used = 0;
        char16_t unit = 0;
        if (at(i) == 0xC0 && i + 1 < text.size() && at(i + 1) == 0x80) {
            used = 2;
        } else if (at(i) == 0xED && i + 2 < text.size() && (at(i + 1) & 0xE0) == 0xA0 && isContinuation(at(i + 2))) {
            used = 3;
            unit = static_cast<char16_t>(0xD000 | ((at(i + 1) & 0x3Fu) << 6) | (at(i + 2) & 0x3Fu));
        }
        if (used == 0) {
            ++i;
            continue;
        }
        appendStandard(out, text.substr(run, i - run));
        out.push_back(unit);
        i += used;
        run = i;
    }
    appendStandard(out, text.substr(run));
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            codePoints.push_back(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else {
            codePoints.push_back(u);  // an unpaired surrogate becomes U+FFFD in the encoder
        }
    }
    return utf32ToUtf8(codePoints);
}

std::string utf16ToModifiedUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        const uint32_t u = unit;
        if (u != 0 && u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {  // NUL too, as C0 80
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {  // surrogates are encoded one by one, as three bytes each
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
