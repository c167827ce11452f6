/*
 * Keeps texts grouped by kind and writes the groups back to back, each as an int32 count followed
 * by its id and text pairs in the order added.
 */
#include "datawriter/LanguageTextWriter.h"

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

LanguageTextWriter& LanguageTextWriter::addText(int kind, int32_t id, const std::string& text) {
    // A kind outside 0 to 3 is ignored.
    if (kind >= 0 && kind < kKinds) _texts[static_cast<size_t>(kind)].emplace_back(id, text);
    return *this;
}

std::string LanguageTextWriter::build() const {
    BigEndianWriter w;
    for (const auto& table : _texts) {
        w.writeJInt32(static_cast<int32_t>(table.size()));
        for (const auto& t : table) {
            w.writeJInt32(t.first);
            w.writeStringUTF8(t.second);
        }
    }
    return w.str();
}

}  // namespace datawriter
