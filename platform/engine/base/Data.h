#pragma once
// An owned byte buffer (file contents, decoded data). Copying copies the bytes.

#include <cstddef>
#include <vector>

namespace engine {

class Data {
public:
    Data() = default;
    Data(const unsigned char* bytes, std::size_t size) { copy(bytes, size); }
    Data(const Data&) = default;
    Data(Data&&) noexcept = default;
    Data& operator=(const Data&) = default;
    Data& operator=(Data&& o) noexcept = default;

    // Null pointer when empty.
    const unsigned char* getBytes() const { return _bytes.empty() ? nullptr : _bytes.data(); }
    unsigned char* getBytes() { return _bytes.empty() ? nullptr : _bytes.data(); }
    std::size_t getSize() const { return _bytes.size(); }
    bool isNull() const { return _bytes.empty(); }

    // Replaces the contents with a copy of the given bytes (null or 0: empty).
    void copy(const unsigned char* bytes, std::size_t size);
    // Takes over a malloc'ed buffer (freed here after its bytes are moved in).
    void fastSet(unsigned char* bytes, std::size_t size);
    void clear() { _bytes.clear(); _bytes.shrink_to_fit(); }
    // Moves the bytes out as a vector; the Data is empty afterwards.
    std::vector<unsigned char> takeBytes();
    const std::vector<unsigned char>& bytes() const { return _bytes; }

    bool operator==(const Data& o) const { return _bytes == o._bytes; }

    static const Data Null;

private:
    std::vector<unsigned char> _bytes;
};

}  // namespace engine
