// Source kind "flyer": groups of named units of 17 values.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/FlyerWriter.h"

namespace assetc {

// Goes on past a faulty group or unit so that one run reports as many faults as it can, and builds
// only if there were none. Without a "groups" array there is nothing to go through, so it returns
// at once.
bool compileFlyer(SourceReader& r, const Value& doc, std::string& bytes) {
    const Value* groups = r.member(doc, "groups", "");
    if (!groups || !r.array(*groups, "groups")) return false;
    std::vector<std::vector<datawriter::FlyerWriter::Unit>> out;
    for (rapidjson::SizeType g = 0; g < groups->Size(); ++g) {
        const std::string gw = at("groups", g);
        // The group is added before its check, so out keeps one group per source entry and
        // out.back() below is the group being read.
        out.emplace_back();
        if (!r.array((*groups)[g], gw)) continue;
        for (rapidjson::SizeType u = 0; u < (*groups)[g].Size(); ++u) {
            const std::string uw = at(gw, u);
            const Value& uv = (*groups)[g][u];
            datawriter::FlyerWriter::Unit unit;
            const Value* name = r.member(uv, "name", uw);
            const Value* values = r.member(uv, "values", uw);
            if (!name || !values || !r.text(*name, unit.name, uw + ".name")) continue;
            if (!r.array(*values, uw + ".values", 17)) continue;
            // array() has refused more than 17 entries; this catches fewer, and the loop below
            // relies on exactly 17.
            if (values->Size() != 17) {
                r.fail(uw + ".values", "not 17 values");
                continue;
            }
            for (rapidjson::SizeType i = 0; i < 17; ++i) {
                int v = 0;
                if (r.integer((*values)[i], kInt16Min, kInt16Max, v, at(uw + ".values", i)))
                    unit.values[i] = static_cast<int16_t>(v);
            }
            out.back().push_back(std::move(unit));
        }
    }
    // Units skipped above have each recorded a fault, so an incomplete list ends here and bytes
    // stays as it was.
    if (!r.ok()) return false;
    auto built = datawriter::FlyerWriter::build({}, out);
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
