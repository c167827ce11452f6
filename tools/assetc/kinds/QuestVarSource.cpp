// Source kind "questvar": the declared system variables.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/QuestVarWriter.h"

namespace assetc {

// Checks the list of variables and hands it to the writer as pairs of index and scope, in document
// order. Each index must be below the number of entries and may appear once, so a list that passes
// names every index from 0 up exactly once: three entries must use 0, 1 and 2 in some order. The
// limit of 127 entries keeps the highest index at 126, which fits the int8_t it is stored in. A
// faulty entry is skipped or noted while the rest are still checked, and nothing is built unless
// the reader is ok at the end.
bool compileQuestVar(SourceReader& r, const Value& doc, std::string& bytes) {
    const Value* vars = r.member(doc, "variables", "");
    if (!vars || !r.array(*vars, "variables", 127)) return false;
    std::vector<datawriter::QuestVarWriter::Entry> entries;
    std::set<int> seen;
    for (rapidjson::SizeType i = 0; i < vars->Size(); ++i) {
        const std::string w = at("variables", i);
        int index = 0, scope = 0;
        const Value* iv = r.member((*vars)[i], "index", w);
        const Value* sv = r.member((*vars)[i], "scope", w);
        if (!iv || !sv) continue;
        // An entry may only name one of the declared variables.
        if (!r.integer(*iv, 0, static_cast<int>(vars->Size()) - 1, index, w + ".index") ||
            !r.integer(*sv, -128, 127, scope, w + ".scope"))
            continue;
        if (!seen.insert(index).second) r.fail(w, "variable " + std::to_string(index) + " given twice");
        entries.push_back({static_cast<int8_t>(index), static_cast<int8_t>(scope)});
    }
    if (!r.ok()) return false;
    auto built = datawriter::QuestVarWriter::build(entries);
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
