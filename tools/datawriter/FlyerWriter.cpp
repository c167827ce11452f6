/*
 * Writes two nested lists one after the other, each level preceded by its own 16-bit count. The
 * same cap is applied to a count and to the loop behind it, so the two agree for oversized lists
 * as well.
 */
#include "datawriter/FlyerWriter.h"

#include <algorithm>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

namespace {

size_t capped(size_t n) { return std::min(n, BigEndianWriter::kMaxCount16); }

}  // namespace

std::vector<uint8_t> FlyerWriter::build(const std::vector<std::vector<Triple>>& entries,
                                        const std::vector<std::vector<Unit>>& groups) {
    BigEndianWriter w;
    w.writeJInt16(static_cast<int16_t>(capped(entries.size())));
    for (size_t i = 0; i < capped(entries.size()); ++i) {
        w.writeJInt16(static_cast<int16_t>(capped(entries[i].size())));
        // Triples have a fixed size, so only their number is stored, not a length for each.
        for (size_t j = 0; j < capped(entries[i].size()); ++j)
            for (int16_t v : entries[i][j]) w.writeJInt16(v);
    }
    w.writeJInt16(static_cast<int16_t>(capped(groups.size())));
    for (size_t g = 0; g < capped(groups.size()); ++g) {
        w.writeJInt16(static_cast<int16_t>(capped(groups[g].size())));
        for (size_t u = 0; u < capped(groups[g].size()); ++u) {
            const Unit& unit = groups[g][u];
            // The first value stands before the name and the other 16 after it; a unit named "ab"
            // takes 2 + 4 + 32 = 38 bytes.
            w.writeJInt16(unit.values[0]);
            w.writeStringUTF8(unit.name);
            for (size_t v = 1; v < unit.values.size(); ++v) w.writeJInt16(unit.values[v]);
        }
    }
    return w.take();
}

}  // namespace datawriter
