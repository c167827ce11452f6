// Source kind "gamedata": the designer tables.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/GameDataWriter.h"

namespace assetc {

namespace {

// A column kind may be written as one of four names or as a raw number, so "pair" gives 2 and a
// bare 5 gives 5, a kind that has no name here but that cellValue still handles. Failure yields -1
// instead of stopping, which lets the caller keep one kind per column and go on finding errors in
// the rows.
int columnKind(SourceReader& r, const Value& v, const std::string& where) {
    static const std::map<std::string, int> kNames = {{"text", 0}, {"int", 1}, {"pair", 2}, {"short", 4}};
    if (v.IsString()) {
        auto it = kNames.find(v.GetString());
        if (it != kNames.end()) return it->second;
        r.fail(where, std::string("unknown column kind \"") + v.GetString() + "\"");
        return -1;
    }
    int kind = 0;
    return r.integer(v, kInt16Min, kInt16Max, kind, where) ? kind : -1;
}

// The kind decides which alternative of the writer's value type is stored: a string, an int or a
// pair of ints. When it returns false, `out` has not been assigned and keeps whatever the caller
// gave it.
bool cellValue(SourceReader& r, int kind, const Value& v, datawriter::GameDataWriter::Value& out,
               const std::string& where) {
    switch (kind) {
        case 0: {
            std::string s;
            if (!r.text(v, s, where)) return false;
            out = s;
            return true;
        }
        case 1: {
            int i = 0;
            if (!r.integer(v, INT_MIN, INT_MAX, i, where)) return false;
            out = i;
            return true;
        }
        // Kinds 2 and 3 share one layout. Each half must fit 16 bits although the pair holds plain
        // ints, so [40000, 1] is refused while [-5, 300] is stored as it stands.
        case 2:
        case 3: {
            int a = 0, b = 0;
            if (!v.IsArray() || v.Size() != 2) {
                r.fail(where, "not a pair [a, b]");
                return false;
            }
            if (!r.integer(v[0], kInt16Min, kInt16Max, a, where) || !r.integer(v[1], kInt16Min, kInt16Max, b, where))
                return false;
            out = std::make_pair(a, b);
            return true;
        }
        // These three kinds differ from kind 1 only in the range check. The value is still stored
        // as an int.
        case 4:
        case 5:
        case 6: {
            int i = 0;
            if (!r.integer(v, kInt16Min, kInt16Max, i, where)) return false;
            out = i;
            return true;
        }
        default:
            // Columns of other kinds store nothing.
            if (!v.IsNull()) {
                r.fail(where, "a column of kind " + std::to_string(kind) + " holds no value: write null");
                return false;
            }
            // The zero is a filler that keeps one value per column, so later cells stay at their
            // column's index. A column whose kind was refused has kind -1 and ends up in this
            // branch too.
            out = 0;
            return true;
    }
}

}  // namespace

// Works in two passes: tables are read and their links collected, then the links are checked once
// every table is known, since a link may point to a later table or row. Most errors skip just the
// element at fault so that one run reports many of them. `bytes` is touched only after the r.ok()
// check has passed.
bool compileGameData(SourceReader& r, const Value& doc, std::string& bytes) {
    using Writer = datawriter::GameDataWriter;
    const Value* tablesValue = r.member(doc, "tables", "");
    if (!tablesValue || !r.array(*tablesValue, "tables")) return false;
    // The order of the map matters: its last key is the highest type number, which sets how many
    // tables are written.
    std::map<int, Writer::Table> tables;
    struct PendingLink {
        int type, index;
        std::string where;
    };
    // Links wait here together with their place in the document, so a message in the second pass
    // can still point at the link itself.
    std::vector<PendingLink> links;
    for (rapidjson::SizeType t = 0; t < tablesValue->Size(); ++t) {
        const Value& tv = (*tablesValue)[t];
        const std::string where = at("tables", t);
        int type = 0;
        const Value* typeValue = r.member(tv, "type", where);
        // The upper limit is one below the 16-bit maximum because positions start at 0: with type
        // 32766 as the last, there are 32767 tables.
        if (!typeValue || !r.integer(*typeValue, 0, kInt16Max - 1, type, where + ".type")) continue;
        if (tables.count(type)) {
            r.fail(where, "table type " + std::to_string(type) + " given twice");
            continue;
        }
        Writer::Table table;
        r.optional(tv, "name", where, [&](const Value& v, const std::string& w) { r.text(v, table.name, w); });
        const Value* columns = r.member(tv, "columns", where);
        if (!columns || !r.array(*columns, where + ".columns")) continue;
        // An entry is pushed even for a column that failed, so kinds[c] always belongs to
        // columns[c] and the width check on the rows stays meaningful.
        for (rapidjson::SizeType c = 0; c < columns->Size(); ++c)
            table.kinds.push_back(columnKind(r, (*columns)[c], at(where + ".columns", c)));
        const Value* rows = r.member(tv, "rows", where);
        if (!rows || !r.array(*rows, where + ".rows")) continue;
        for (rapidjson::SizeType i = 0; i < rows->Size(); ++i) {
            const std::string rw = at(where + ".rows", i);
            const Value& rowValue = (*rows)[i];
            // A row is its values, or {"values": [...], "links": [[type, index, value1, value2], ...]}.
            const Value* values = &rowValue;
            Writer::Row row;
            if (rowValue.IsObject()) {
                values = r.member(rowValue, "values", rw);
                if (!values) continue;
                r.optional(rowValue, "links", rw, [&](const Value& lv, const std::string& lw) {
                    if (!r.array(lv, lw)) return;
                    for (rapidjson::SizeType l = 0; l < lv.Size(); ++l) {
                        const Value& one = lv[l];
                        const std::string w = at(lw, l);
                        if (!one.IsArray() || one.Size() < 2 || one.Size() > 4) {
                            r.fail(w, "a link is [type, index] with up to two values after them");
                            continue;
                        }
                        // Values left out stay 0, so the link [3, 7] is stored as {3, 7, 0, 0}.
                        int parts[4] = {0, 0, 0, 0};
                        bool good = true;
                        // The call stands to the left of && so that it runs for each part. With
                        // the operands swapped, the first bad part would hide errors in those
                        // after it.
                        for (rapidjson::SizeType p = 0; p < one.Size(); ++p)
                            good = r.integer(one[p], kInt16Min, kInt16Max, parts[p], w) && good;
                        if (!good) continue;
                        // r.integer has held each part to the 16-bit range, so the casts lose
                        // nothing.
                        row.links.push_back({static_cast<int16_t>(parts[0]), static_cast<int16_t>(parts[1]),
                                             static_cast<int16_t>(parts[2]), static_cast<int16_t>(parts[3])});
                        links.push_back({parts[0], parts[1], w});
                    }
                });
            }
            if (!values->IsArray()) {
                r.fail(rw, "a row is an array of values or an object with \"values\"");
                continue;
            }
            if (values->Size() != table.kinds.size()) {
                r.fail(rw, std::to_string(values->Size()) + " values for " + std::to_string(table.kinds.size()) +
                               " columns");
                continue;
            }
            for (rapidjson::SizeType c = 0; c < values->Size(); ++c) {
                Writer::Value cell;
                // The result is ignored on purpose of width: a failed cell is pushed with its
                // default value, the row stays complete, and the r.ok() check before the build
                // stops the output.
                cellValue(r, table.kinds[c], (*values)[c], cell, at(rw, c));
                row.values.push_back(std::move(cell));
            }
            table.rows.push_back(std::move(row));
        }
        tables.emplace(type, std::move(table));
    }
    // Row indexes start at 0, so a table with 3 rows accepts 0 to 2. Tables and rows that were
    // skipped above are absent here, so a link to one of them is reported as well.
    for (const PendingLink& l : links) {
        auto it = tables.find(l.type);
        if (it == tables.end() || l.index < 0 || static_cast<size_t>(l.index) >= it->second.rows.size())
            r.fail(l.where, "links to row " + std::to_string(l.index) + " of table " + std::to_string(l.type) +
                                ", which does not exist");
    }
    if (!r.ok()) return false;
    // A table's position is its type number; the gaps are empty tables.
    Writer writer;
    // With types 0 and 3 given, `last` is 3 and four tables are added, 1 and 2 of them empty. With
    // no tables it is -1 and the loop does not run.
    const int last = tables.empty() ? -1 : tables.rbegin()->first;
    for (int type = 0; type <= last; ++type) {
        auto it = tables.find(type);
        writer.add(it != tables.end() ? it->second : Writer::Table{});
    }
    auto built = writer.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
