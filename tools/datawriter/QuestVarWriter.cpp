/*
 * Writes an int16 count and then two bytes per entry, index before scope, in list order, so three
 * entries take eight bytes.
 */
#include "datawriter/QuestVarWriter.h"

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

std::vector<uint8_t> QuestVarWriter::build(const std::vector<Entry>& entries) {
    BigEndianWriter w;
    w.writeJInt16(static_cast<int16_t>(entries.size()));
    for (const auto& e : entries) {
        w.writeInt8(e.index);
        w.writeInt8(e.scope);
    }
    return w.take();
}

}  // namespace datawriter
