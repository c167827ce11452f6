/*
 * Writes four header numbers without a count, then three counted lists in a fixed order. Callers
 * fill the public members directly and call build() last.
 */
#include "datawriter/SceneConfigWriter.h"

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

std::vector<uint8_t> SceneConfigWriter::build() const {
    BigEndianWriter w;
    for (int16_t h : header) w.writeJInt16(h);
    w.writeJInt16(static_cast<int16_t>(classes.size()));
    for (const auto& c : classes) {
        w.writeBool(c.flag);
        w.writeInt8(c.resType);
        w.writeInt8(c.extra1);
        w.writeInt8(c.extra2);
        w.writeStringUTF8(c.aniFileName);
    }
    w.writeJInt16(static_cast<int16_t>(records.size()));
    // The count above is in records, not texts: two records write 2 and then eight strings.
    for (const auto& r : records)
        for (const auto& text : r) w.writeStringUTF8(text);
    w.writeJInt16(static_cast<int16_t>(images.size()));
    for (const auto& i : images) {
        w.writeStringUTF8(i.name);
        w.writeBool(i.additive);
    }
    return w.take();
}

}  // namespace datawriter
