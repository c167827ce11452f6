#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

// Byte builder for the framework's binary data files; the counterpart of
// kx::InputStream. J writes are big-endian, the others little-endian.
// Every format writer builds on it.
class BigEndianWriter {
public:
    // Largest count or string length the 16-bit fields can carry.
    static constexpr size_t kMaxCount16 = 32767;

    void writeInt8(int8_t v);
    void writeUInt8(uint8_t v);
    void writeBool(bool v);
    void writeJInt16(int16_t v);
    void writeJUInt16(uint16_t v);
    void writeJInt32(int32_t v);
    void writeJUInt32(uint32_t v);
    void writeJInt64(int64_t v);
    void writeInt16(int16_t v);
    void writeInt32(int32_t v);
    void writeInt64(int64_t v);

    // Decimal fraction as stored: exponent byte e, big-endian int32 v.
    void writeJFloat(uint8_t exponent, int32_t v);
    // The value rounded to the given number of decimals, in the form above.
    void writeDecimal(double value, uint8_t decimals);
    // Fraction as the editor's files keep it: a big-endian int32 of
    // hundredths.
    void writeHundredths(double value);

    // Big-endian 16-bit length, then the bytes.
    void writeStringUTF8(const std::string& text);
    // Length, key word, then the bytes combined with the key word's low byte.
    void writeEncryptStringUTF8(const std::string& text, uint16_t keyWord);

    void writeArray1Int16(const std::vector<int16_t>& values);
    void writeArray1Int32(const std::vector<int32_t>& values);
    void writeArray2Int16(const std::vector<std::vector<int16_t>>& lists);
    void writeArray2Int32(const std::vector<std::vector<int32_t>>& lists);

    void writeBytes(const void* data, size_t n);
    void writeBytes(const std::vector<uint8_t>& data);
    void writeBytes(const std::string& data);

    // Overwrite a value written earlier (for counts known only later).
    void patchJInt16(size_t at, int16_t v);
    void patchJInt32(size_t at, int32_t v);

    const std::vector<uint8_t>& bytes() const { return _bytes; }
    std::vector<uint8_t> take() { return std::move(_bytes); }
    std::string str() const { return std::string(_bytes.begin(), _bytes.end()); }
    size_t size() const { return _bytes.size(); }
    // False once something was asked that the format cannot hold (a count or
    // length above kMaxCount16, a patch outside the bytes); what was written
    // is cut to fit.
    bool ok() const { return _ok; }

    // Writes the bytes to a file, creating missing parent folders.
    bool saveTo(const std::string& path) const;

private:
    void big(uint64_t v, size_t n);
    void little(uint64_t v, size_t n);
    size_t count16(size_t n);

    std::vector<uint8_t> _bytes;
    bool _ok = true;
};

// Writes bytes to a file, creating missing parent folders.
bool saveFile(const std::string& path, const void* data, size_t n);
bool saveFile(const std::string& path, const std::vector<uint8_t>& data);
bool saveFile(const std::string& path, const std::string& data);

}  // namespace datawriter
