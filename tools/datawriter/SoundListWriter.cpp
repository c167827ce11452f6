/*
 * Writes the names in list order behind a count taken after the cap, so the number stored matches
 * the names that follow.
 */
#include "datawriter/SoundListWriter.h"

#include <algorithm>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

std::vector<uint8_t> SoundListWriter::build(const std::vector<std::string>& names) {
    BigEndianWriter w;
    const size_t n = std::min(names.size(), BigEndianWriter::kMaxCount16);
    w.writeJInt16(static_cast<int16_t>(n));
    for (size_t i = 0; i < n; ++i) w.writeStringUTF8(names[i]);
    return w.take();
}

}  // namespace datawriter
