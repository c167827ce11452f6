/*
 * Writes two counted lists, sound time lines and then actions, from members the caller fills
 * before build(). Every list length passes through capped() first, and the result serves as both
 * the written count and the loop limit, so the two cannot differ.
 */
#include "datawriter/SkeletonActionWriter.h"

#include <algorithm>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

namespace {

size_t capped(size_t n) { return std::min(n, BigEndianWriter::kMaxCount16); }

// A box takes eight bytes, one corner and then the other, with no reordering of the coordinates.
void writeBox(BigEndianWriter& w, const SkeletonActionWriter::Box& b) {
    w.writeJInt16(b.x1);
    w.writeJInt16(b.y1);
    w.writeJInt16(b.x2);
    w.writeJInt16(b.y2);
}

}  // namespace

std::vector<uint8_t> SkeletonActionWriter::build() const {
    BigEndianWriter w;
    const size_t lines = capped(soundTimeLines.size());
    w.writeJInt16(static_cast<int16_t>(lines));
    for (size_t i = 0; i < lines; ++i) {
        const SoundTimeLine& line = soundTimeLines[i];
        w.writeStringUTF8(line.name);
        // The cap applies to each line's entries separately, not to their total.
        const size_t entries = capped(line.entries.size());
        w.writeJInt16(static_cast<int16_t>(entries));
        for (size_t e = 0; e < entries; ++e) {
            w.writeStringUTF8(line.entries[e].name);
            w.writeJInt16(line.entries[e].value);
        }
    }
    const size_t count = capped(actions.size());
    w.writeJInt16(static_cast<int16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        w.writeStringUTF8(actions[i].name);
        writeBox(w, actions[i].attack);
        writeBox(w, actions[i].collision);
    }
    return w.take();
}

}  // namespace datawriter
