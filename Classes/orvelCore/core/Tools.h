#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace kx {

// The framework's static helpers: text splitting, number conversion, text
// replacement, the editor-to-engine point flip and screenshots.
class Tools {
public:
    // Every character of `delimiters` separates; empty pieces are kept
    // ("a,,b," gives a, "", b, ""; "" gives one empty piece).
    static std::vector<std::string> split(const std::string& text, const std::string& delimiters);
    static void split(const std::string& text, const std::string& delimiters, std::vector<std::string>& out);

    // Stream parsing: leading blanks skipped, stops at the first character
    // that cannot continue the number; 0 when nothing can be read.
    static int toInt(const std::string& text);
    static uint32_t toUInt(const std::string& text);
    static uint64_t toUInt64(const std::string& text);
    static float toFloat(const std::string& text);

    // Default stream formatting (floats with up to six significant digits).
    static std::string toString(int value);
    static std::string toString(uint16_t value);
    static std::string toString(uint32_t value);
    static std::string toString(uint64_t value);
    static std::string toString(float value);

    // Replaces `from` by `to` until none is left, searching from the start
    // each time. An empty `from` changes nothing; when `to` contains `from`
    // each occurrence of the original text is replaced once.
    static std::string& replace_all(std::string& text, const std::string& from, const std::string& to);

    // (x, design height - y): editor coordinates (y down) to engine
    // coordinates (y up) and back.
    static engine::Vec2 ConvertPointFromGL(const engine::Vec2& point);
};

}  // namespace kx
