/*
 * Reads numbers, texts and arrays from a block of bytes through one moving cursor. Reads go
 * through take, which either hands out the full span asked for or moves the cursor to the end,
 * sets the overrun flag and returns null. Callers then get zeros or empty values, so a parser can
 * read a whole group of fields and test the flag once afterwards. The "J" integer readers are
 * big-endian, the plain 16-, 32- and 64-bit ones little-endian.
 */
#include "orvelCore/core/InputStream.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/io/FileUtils.h"

namespace kx {

InputStream::InputStream(const std::string& path)
    : _data(engine::FileUtils::getInstance()->getDataFromFile(path)) {
    // The pointer refers to the bytes held by _data, which must therefore stay untouched while the
    // stream is in use.
    _bytes = _data.getBytes();
    _size = _data.getSize();
    _ownsFileBytes = _size > 0;
}

InputStream::InputStream(const char* path) : InputStream(std::string(path ? path : "")) {}

// The bytes are borrowed, not copied, so the caller must keep them alive as long as the stream. A
// null pointer gives an empty stream whatever the size.
InputStream::InputStream(const void* bytes, size_t size)
    : _bytes(static_cast<const uint8_t*>(bytes)), _size(bytes ? size : 0) {}

InputStream::~InputStream() = default;

bool InputStream::isFileExist(const std::string&) { return true; }

const uint8_t* InputStream::take(size_t n) {
    // The cursor never passes the size, so this subtraction cannot wrap, whereas adding n to the
    // cursor could for a huge n.
    if (n > _size - _cursor) {
        _cursor = _size;
        _overrun = true;
        return nullptr;
    }
    const uint8_t* p = _bytes + _cursor;
    _cursor += n;
    return p;
}

uint64_t InputStream::takeBig(size_t n) {
    const uint8_t* p = take(n);
    if (!p) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

uint64_t InputStream::takeLittle(size_t n) {
    const uint8_t* p = take(n);
    if (!p) return 0;
    uint64_t v = 0;
    for (size_t i = n; i > 0; --i) v = (v << 8) | p[i - 1];
    return v;
}

// Reads a 16-bit element count and checks that the elements can fit before anything is allocated.
// A count of 1000 with 4-byte elements needs 4000 bytes; with 100 left it fails and the stream is
// at its end. A zero or negative count succeeds as an empty array.
bool InputStream::takeCount(size_t elementSize, size_t& count) {
    int16_t n = ReadJInt16();
    count = n > 0 ? static_cast<size_t>(n) : 0;
    if (count * elementSize > remaining()) {
        count = 0;
        _cursor = _size;
        _overrun = true;
        return false;
    }
    return true;
}

int8_t InputStream::ReadInt8() { return static_cast<int8_t>(takeBig(1)); }
uint8_t InputStream::ReadUInt8() { return static_cast<uint8_t>(takeBig(1)); }
// Only the byte 1 is true; 2 or 255 reads as false.
bool InputStream::ReadBool() { return takeBig(1) == 1; }
int16_t InputStream::ReadJInt16() { return static_cast<int16_t>(takeBig(2)); }
uint16_t InputStream::ReadJUInt16() { return static_cast<uint16_t>(takeBig(2)); }
int32_t InputStream::ReadJInt32() { return static_cast<int32_t>(takeBig(4)); }
uint32_t InputStream::ReadJUInt32() { return static_cast<uint32_t>(takeBig(4)); }
int64_t InputStream::ReadJInt64() { return static_cast<int64_t>(takeBig(8)); }
int16_t InputStream::ReadInt16() { return static_cast<int16_t>(takeLittle(2)); }
int32_t InputStream::ReadInt32() { return static_cast<int32_t>(takeLittle(4)); }
int64_t InputStream::ReadInt64() { return static_cast<int64_t>(takeLittle(8)); }

// The five bytes are a decimal exponent and a big-endian signed integer, not an IEEE float: 02 00
// 00 04 D2 is 1234 / 10^2 = 12.34.
float InputStream::ReadJFloat() {
    const uint8_t* p = take(5);
    if (!p) return 0.f;
    unsigned e = p[0];
    int32_t v = static_cast<int32_t>((uint32_t(p[1]) << 24) | (uint32_t(p[2]) << 16) |
                                     (uint32_t(p[3]) << 8) | uint32_t(p[4]));
    double scale = std::pow(10.0, static_cast<double>(e));
    // 10^e beyond the float range divides to zero rather than converting an
    // out-of-range double.
    if (scale > static_cast<double>(std::numeric_limits<float>::max())) return 0.f;
    return static_cast<float>(v) / static_cast<float>(scale);
}

std::string InputStream::ReadStringUTF8() {
    size_t n = 0;
    if (!takeCount(1, n) || n == 0) return {};
    const uint8_t* p = take(n);
    return std::string(reinterpret_cast<const char*>(p), n);
}

// The length and the key word both precede the text, and the key is consumed even for an empty
// one. Only its low byte is used, combined with each text byte by exclusive or.
std::string InputStream::ReadEncryptStringUTF8() {
    int16_t len = ReadJInt16();
    uint8_t key = static_cast<uint8_t>(ReadJUInt16() & 0xFF);
    size_t n = len > 0 ? static_cast<size_t>(len) : 0;
    const uint8_t* p = take(n);
    if (!p) return {};
    std::string out(n, '\0');
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(p[i] ^ key);
    return out;
}

std::vector<int16_t> InputStream::ReadArray1Int16() {
    size_t n = 0;
    std::vector<int16_t> out;
    if (!takeCount(2, n)) return out;
    out.resize(n);
    for (auto& v : out) v = ReadJInt16();
    return out;
}

std::vector<int32_t> InputStream::ReadArray1Int32() {
    size_t n = 0;
    std::vector<int32_t> out;
    if (!takeCount(4, n)) return out;
    out.resize(n);
    for (auto& v : out) v = ReadJInt32();
    return out;
}

std::vector<std::vector<int16_t>> InputStream::ReadArray2Int16() {
    size_t n = 0;
    std::vector<std::vector<int16_t>> out;
    // Every inner list takes at least its 2-byte count.
    if (!takeCount(2, n)) return out;
    out.reserve(n);
    // Inner lists vary in length, so the check above is only a lower bound; the loop stops at the
    // first one that runs out.
    for (size_t i = 0; i < n && !_overrun; ++i) out.push_back(ReadArray1Int16());
    return out;
}

std::vector<std::vector<int32_t>> InputStream::ReadArray2Int32() {
    size_t n = 0;
    std::vector<std::vector<int32_t>> out;
    if (!takeCount(2, n)) return out;
    out.reserve(n);
    for (size_t i = 0; i < n && !_overrun; ++i) out.push_back(ReadArray1Int32());
    return out;
}

// The vector's current size decides how many bytes are read, so the caller must size it first.
void InputStream::ReadInt8Array(std::vector<int8_t>& out) { read(out.data(), out.size()); }

void InputStream::ReadUInt8Array(std::vector<uint8_t>& out) { read(out.data(), out.size()); }

// Too little data zeroes the whole destination rather than leaving a partial copy.
void InputStream::read(void* destination, size_t n) {
    if (n == 0 || !destination) return;
    const uint8_t* p = take(n);
    if (p)
        std::memcpy(destination, p, n);
    else
        std::memset(destination, 0, n);
}

void InputStream::Skip(int n) {
    if (n >= 0) {
        if (static_cast<size_t>(n) > remaining()) {
            _cursor = _size;
            _overrun = true;
        } else {
            _cursor += static_cast<size_t>(n);
        }
        return;
    }
    // Widened before negating, because the negative of the smallest int does not fit an int.
    size_t back = static_cast<size_t>(-static_cast<int64_t>(n));
    if (back > _cursor) {
        _cursor = 0;
        _overrun = true;
    } else {
        _cursor -= back;
    }
}

// Rewinds the cursor only; an overrun already recorded stays recorded.
void InputStream::reset() { _cursor = 0; }

}  // namespace kx
