/*
 * Fills, adopts and hands over the bytes of an owned buffer.
 */
#include "engine/base/Data.h"

#include <cstdlib>

namespace engine {

const Data Data::Null;

void Data::copy(const unsigned char* bytes, std::size_t size) {
    if (!bytes || size == 0) {
        _bytes.clear();
        return;
    }
    _bytes.assign(bytes, bytes + size);
}

void Data::fastSet(unsigned char* bytes, std::size_t size) {
    copy(bytes, size);
    // Must follow the copy, which reads this buffer; callers may not use it afterwards.
    std::free(bytes);
}

std::vector<unsigned char> Data::takeBytes() {
    std::vector<unsigned char> out;
    out.swap(_bytes);
    return out;
}

}  // namespace engine
