/*
 * Cuts an asset's bytes in two, XORs a leading run of the first piece, and builds the record that
 * carries the key word and run length needed to undo it.
 */
#include "datawriter/IndirectionWriter.h"

#include <algorithm>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

std::vector<uint8_t> IndirectionWriter::buildMeta(uint16_t keyWord, int8_t scrambled, const std::string& firstName,
                                                  const std::string& secondName, uint16_t nameKeyWord) {
    BigEndianWriter w;
    w.writeJUInt16(keyWord);
    w.writeInt8(scrambled);
    w.writeEncryptStringUTF8(firstName, nameKeyWord);
    // The second name gets its own key word: 0x3C5A becomes 0x3D5B, and the cast wraps the sum to
    // 16 bits.
    w.writeEncryptStringUTF8(secondName, static_cast<uint16_t>(nameKeyWord + 0x0101));
    return w.take();
}

IndirectionWriter::Pack IndirectionWriter::pack(const std::string& content, size_t splitAt, uint16_t keyWord,
                                                int8_t scrambled, const std::string& firstName,
                                                const std::string& secondName) {
    Pack p;
    // The limit keeps the iterators below in range; a split past the end leaves the second piece
    // empty.
    splitAt = std::min(splitAt, content.size());
    p.first.assign(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(splitAt));
    p.second.assign(content.begin() + static_cast<std::ptrdiff_t>(splitAt), content.end());
    const auto k = static_cast<uint8_t>(keyWord & 0xFF);
    // A zero or negative length changes nothing, and 10 on a piece of 4 bytes changes 4, while the
    // record still carries 10.
    const size_t n = scrambled > 0 ? std::min(static_cast<size_t>(scrambled), p.first.size()) : 0;
    for (size_t i = 0; i < n; ++i) p.first[i] ^= k;
    p.meta = buildMeta(keyWord, scrambled, firstName, secondName);
    return p;
}

}  // namespace datawriter
