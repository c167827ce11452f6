/*
 * Serialises the collected tables into one buffer in two passes over the same list: first a
 * directory of names and column kinds, then the rows. Both passes keep the order of the add()
 * calls, so a table's place in the directory matches its place among the rows. build() leaves the
 * collected tables as they are, so it can run again after further add() calls.
 */
#include "datawriter/GameDataWriter.h"

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

GameDataWriter& GameDataWriter::add(Table table) {
    _tables.push_back(std::move(table));
    return *this;
}

std::vector<uint8_t> GameDataWriter::build() const {
    BigEndianWriter w;
    w.writeJInt16(static_cast<int16_t>(_tables.size()));
    for (const auto& t : _tables) {
        w.writeStringUTF8(t.name);
        w.writeJInt16(static_cast<int16_t>(t.kinds.size()));
        for (int kind : t.kinds) {
            w.writeJInt16(static_cast<int16_t>(kind));
            // Each column takes four bytes in the directory: its kind, then a zero int16.
            w.writeJInt16(0);
        }
    }
    w.writeJInt16(0);
    for (const auto& t : _tables) {
        // Columns of other kinds take no bytes.
        std::vector<size_t> stored;
        // Kinds {0, 9, 4} give stored = {0, 2}: the skipped column is still listed in the
        // directory and still uses up an index in r.values.
        for (size_t k = 0; k < t.kinds.size(); ++k)
            if (t.kinds[k] >= 0 && t.kinds[k] <= 6) stored.push_back(k);
        w.writeJInt16(static_cast<int16_t>(t.rows.size()));
        for (const auto& r : t.rows) {
            w.writeJInt16(static_cast<int16_t>(r.links.size()));
            for (const auto& l : r.links) {
                w.writeJInt16(l.type);
                w.writeJInt16(l.index);
                w.writeJInt16(l.value1);
                w.writeJInt16(l.value2);
            }
            // This number is declared data and does not steer the loop below: with three kinds, -1
            // writes 3 and 5 writes 5, yet the same stored columns follow.
            w.writeJInt16(static_cast<int16_t>(r.cellCount >= 0 ? r.cellCount : static_cast<int>(t.kinds.size())));
            for (size_t k : stored) {
                // A row with fewer values than columns gets a null here, so its missing cells are
                // written as 0 or empty text and the row keeps its full width.
                const Value* v = k < r.values.size() ? &r.values[k] : nullptr;
                const int* i = v ? std::get_if<int>(v) : nullptr;
                const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
                const std::pair<int, int>* p = v ? std::get_if<std::pair<int, int>>(v) : nullptr;
                switch (t.kinds[k]) {
                    case 0: w.writeStringUTF8(s ? *s : std::string()); break;
                    case 1: w.writeJInt32(i ? *i : 0); break;
                    case 2:
                    case 3:
                        w.writeJInt16(static_cast<int16_t>(p ? p->first : 0));
                        w.writeJInt16(static_cast<int16_t>(p ? p->second : 0));
                        break;
                    case 4:
                    case 5:
                    case 6: w.writeJInt16(static_cast<int16_t>(i ? *i : 0)); break;
                    default: break;
                }
            }
        }
    }
    return w.take();
}

}  // namespace datawriter
