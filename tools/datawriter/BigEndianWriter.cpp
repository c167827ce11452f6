/*
 * Appends encoded values to one growing byte vector, with the byte order decided in big and
 * little, through which the fixed-width writes pass. Strings and arrays first send their size
 * through count16, which writes the prefix and returns how many elements may follow. Requests that
 * do not fit are cut or refused and clear _ok, which no method sets again, so one check after the
 * last write covers them all. Saving does not consult that flag.
 */
#include "datawriter/BigEndianWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace datawriter {

void BigEndianWriter::big(uint64_t v, size_t n) {
    // The highest byte goes first: 0x1234 with n = 2 is shifted by 8, then by 0, giving 12 34.
    // little gives 34 12.
    for (size_t i = n; i > 0; --i) _bytes.push_back(static_cast<uint8_t>(v >> (8 * (i - 1))));
}

void BigEndianWriter::little(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) _bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

size_t BigEndianWriter::count16(size_t n) {
    if (n > kMaxCount16) {
        _ok = false;
        n = kMaxCount16;
    }
    writeJInt16(static_cast<int16_t>(n));
    // Callers must loop to this returned size, not to their list's own, or the data would run past
    // the count just written.
    return n;
}

// Signed values are cast to the unsigned type of their own width first, so that -2 as 16 bits
// becomes FF FE.
void BigEndianWriter::writeInt8(int8_t v) { big(static_cast<uint8_t>(v), 1); }
void BigEndianWriter::writeUInt8(uint8_t v) { big(v, 1); }
void BigEndianWriter::writeBool(bool v) { big(v ? 1 : 0, 1); }
void BigEndianWriter::writeJInt16(int16_t v) { big(static_cast<uint16_t>(v), 2); }
void BigEndianWriter::writeJUInt16(uint16_t v) { big(v, 2); }
void BigEndianWriter::writeJInt32(int32_t v) { big(static_cast<uint32_t>(v), 4); }
void BigEndianWriter::writeJUInt32(uint32_t v) { big(v, 4); }
void BigEndianWriter::writeJInt64(int64_t v) { big(static_cast<uint64_t>(v), 8); }
void BigEndianWriter::writeInt16(int16_t v) { little(static_cast<uint16_t>(v), 2); }
void BigEndianWriter::writeInt32(int32_t v) { little(static_cast<uint32_t>(v), 4); }
void BigEndianWriter::writeInt64(int64_t v) { little(static_cast<uint64_t>(v), 8); }

void BigEndianWriter::writeJFloat(uint8_t exponent, int32_t v) {
    writeUInt8(exponent);
    writeJInt32(v);
}

void BigEndianWriter::writeDecimal(double value, uint8_t decimals) {
    // 1.25 with 2 decimals is stored as exponent 2 and value 125.
    writeJFloat(decimals, static_cast<int32_t>(std::llround(value * std::pow(10.0, decimals))));
}

void BigEndianWriter::writeHundredths(double value) {
    // Rounding matters because 0.29 * 100.0 falls just below 29 in a double, and a plain cast
    // would store 28.
    writeJInt32(static_cast<int32_t>(std::llround(value * 100.0)));
}

void BigEndianWriter::writeStringUTF8(const std::string& text) {
    // The length is in bytes, so cutting an overlong text can split a multi-byte character.
    size_t n = count16(text.size());
    writeBytes(text.data(), n);
}

void BigEndianWriter::writeEncryptStringUTF8(const std::string& text, uint16_t keyWord) {
    size_t n = count16(text.size());
    writeJUInt16(keyWord);
    // The whole key word is stored, but only its low byte is used: with 0x1234, the letter A
    // (0x41) becomes 0x75. Applying the same XOR again restores it.
    uint8_t k = static_cast<uint8_t>(keyWord & 0xFF);
    for (size_t i = 0; i < n; ++i) _bytes.push_back(static_cast<uint8_t>(text[i]) ^ k);
}

void BigEndianWriter::writeArray1Int16(const std::vector<int16_t>& values) {
    size_t n = count16(values.size());
    for (size_t i = 0; i < n; ++i) writeJInt16(values[i]);
}

void BigEndianWriter::writeArray1Int32(const std::vector<int32_t>& values) {
    size_t n = count16(values.size());
    for (size_t i = 0; i < n; ++i) writeJInt32(values[i]);
}

void BigEndianWriter::writeArray2Int16(const std::vector<std::vector<int16_t>>& lists) {
    size_t n = count16(lists.size());
    // Each inner list carries its own count, so the rows may differ in length.
    for (size_t i = 0; i < n; ++i) writeArray1Int16(lists[i]);
}

void BigEndianWriter::writeArray2Int32(const std::vector<std::vector<int32_t>>& lists) {
    size_t n = count16(lists.size());
    for (size_t i = 0; i < n; ++i) writeArray1Int32(lists[i]);
}

void BigEndianWriter::writeBytes(const void* data, size_t n) {
    // An empty vector may return a null data(), so nothing is done with the pointer when there are
    // no bytes.
    if (n == 0) return;
    const auto* p = static_cast<const uint8_t*>(data);
    _bytes.insert(_bytes.end(), p, p + n);
}

void BigEndianWriter::writeBytes(const std::vector<uint8_t>& data) { writeBytes(data.data(), data.size()); }
void BigEndianWriter::writeBytes(const std::string& data) { writeBytes(data.data(), data.size()); }

void BigEndianWriter::patchJInt16(size_t at, int16_t v) {
    // Testing at against the size first keeps the subtraction from wrapping. With 10 bytes, offset
    // 8 is accepted and 9 is refused, leaving the bytes unchanged.
    if (at > _bytes.size() || _bytes.size() - at < 2) {
        _ok = false;
        return;
    }
    _bytes[at] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
    _bytes[at + 1] = static_cast<uint8_t>(v);
}

void BigEndianWriter::patchJInt32(size_t at, int32_t v) {
    if (at > _bytes.size() || _bytes.size() - at < 4) {
        _ok = false;
        return;
    }
    auto u = static_cast<uint32_t>(v);
    for (size_t i = 0; i < 4; ++i) _bytes[at + i] = static_cast<uint8_t>(u >> (8 * (3 - i)));
}

bool BigEndianWriter::saveTo(const std::string& path) const { return saveFile(path, _bytes); }

bool saveFile(const std::string& path, const void* data, size_t n) {
    std::error_code ec;
    std::filesystem::path p(path);
    // An error from creating folders is not reported here; if the folder is then absent, fopen
    // fails and the result is false.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = n == 0 || std::fwrite(data, 1, n, f) == n;
    // fclose stands first in the expression so that the file is closed even after a short write;
    // its result also reveals a failed flush of buffered data.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool saveFile(const std::string& path, const std::vector<uint8_t>& data) {
    return saveFile(path, data.data(), data.size());
}

bool saveFile(const std::string& path, const std::string& data) {
    return saveFile(path, data.data(), data.size());
}

}  // namespace datawriter
