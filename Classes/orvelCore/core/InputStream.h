#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Data.h"

namespace kx {

// Reader of the framework's binary data files. The whole file is loaded at
// construction; values are then handed out from a moving cursor. Reads whose
// name carries a J are big-endian, the others little-endian (native order on
// the target).
//
// Every read is bounds-checked: a read that does not fit in what remains
// gives 0, false, an empty text or an empty list, moves the cursor to the end
// and marks the stream as overrun, so a loader of a truncated or damaged file
// ends with partly filled tables and can stop early by asking overrun().
class InputStream {
public:
    // Loads the whole content of an asset through the engine's file
    // utilities (and with them any installed file indirection).
    explicit InputStream(const std::string& path);
    explicit InputStream(const char* path);
    // Reads the caller's bytes in place; they must outlive the stream.
    // Such a stream holds no file bytes: invalid() is true for it.
    InputStream(const void* bytes, size_t size);
    virtual ~InputStream();

    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    // True when no file bytes were loaded (missing, unreadable or empty file,
    // or a stream over caller bytes).
    bool invalid() const { return !_ownsFileBytes; }
    bool valid() const { return !invalid(); }

    // Answers true for any path.
    virtual bool isFileExist(const std::string& path);

    int8_t ReadInt8();
    uint8_t ReadUInt8();
    // True only for the byte 1.
    bool ReadBool();
    int16_t ReadJInt16();
    uint16_t ReadJUInt16();
    int32_t ReadJInt32();
    uint32_t ReadJUInt32();
    int64_t ReadJInt64();
    int16_t ReadInt16();
    int32_t ReadInt32();
    int64_t ReadInt64();
    // Decimal fraction: exponent byte e, big-endian int32 v; v / 10^e.
    float ReadJFloat();
    // Big-endian 16-bit length, then that many bytes as they are.
    std::string ReadStringUTF8();
    // Big-endian 16-bit length, 16-bit key word (low byte used), then the
    // bytes each combined with the key by exclusive or.
    std::string ReadEncryptStringUTF8();
    // 16-bit count, then that many big-endian values.
    std::vector<int16_t> ReadArray1Int16();
    std::vector<int32_t> ReadArray1Int32();
    // 16-bit count of lists, each a 16-bit count and its values.
    std::vector<std::vector<int16_t>> ReadArray2Int16();
    std::vector<std::vector<int32_t>> ReadArray2Int32();
    // Fill the caller's list, which is sized beforehand; no count is read.
    void ReadInt8Array(std::vector<int8_t>& out);
    void ReadUInt8Array(std::vector<uint8_t>& out);
    // Copies n raw bytes; on overrun the destination is zero-filled.
    void read(void* destination, size_t n);

    // Moves the cursor by n bytes (backwards for negative n), kept inside
    // the stream; leaving it either way marks the stream as overrun.
    void Skip(int n);
    // Puts the cursor back on the first byte (the overrun mark stays).
    void reset();

    // True once any read or skip went beyond the bytes of the stream.
    bool overrun() const { return _overrun; }
    size_t size() const { return _size; }
    size_t position() const { return _cursor; }
    size_t remaining() const { return _size - _cursor; }

private:
    // Returns the next n bytes and advances, or null (cursor to the end,
    // overrun set) when fewer than n remain.
    const uint8_t* take(size_t n);
    uint64_t takeBig(size_t n);
    uint64_t takeLittle(size_t n);
    // Reads a 16-bit signed count; negative counts give 0. Returns false
    // (and marks overrun) when count * elementSize bytes do not remain.
    bool takeCount(size_t elementSize, size_t& count);

    engine::Data _data;
    const uint8_t* _bytes = nullptr;
    size_t _size = 0;
    size_t _cursor = 0;
    bool _ownsFileBytes = false;
    bool _overrun = false;
};

}  // namespace kx
