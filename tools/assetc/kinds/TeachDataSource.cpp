// Source kind "teachdata": tutorial step types and the steps of each tutorial.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/TeachDataWriter.h"

namespace assetc {

namespace {

// One parameter value in the form its kind is stored in.
bool teachValue(SourceReader& r, int kind, const Value& v, datawriter::TeachDataWriter::Value& out,
                const std::string& where) {
    using Writer = datawriter::TeachDataWriter;
    // Tests the shape of a list value: exactly n places, all of them numbers. Callers run it
    // before they index into v, so the reads that follow stay within the array.
    auto numbers = [&](size_t n, const char* form) -> bool {
        if (!v.IsArray() || v.Size() != n) {
            r.fail(where, std::string("not ") + form);
            return false;
        }
        for (rapidjson::SizeType i = 0; i < n; ++i)
            if (!v[i].IsNumber()) {
                r.fail(where, std::string("not ") + form);
                return false;
            }
        return true;
    };
    // Fractions are stored as int32 hundredths.
    auto fraction = [&](const Value& f) {
        // The number test must come first, because GetDouble() may not be called on another type.
        // For the limit, 21474837 * 100 = 2147483700 is above INT_MAX (2147483647) and is refused.
        if (!f.IsNumber() || std::abs(f.GetDouble()) * 100.0 > INT_MAX) {
            r.fail(where, "not a number from -21474836.47 to 21474836.47");
            return false;
        }
        return true;
    };
    int i = 0, j = 0;
    // The kind decides both the accepted JSON form and the C++ type assigned to out: an int, a
    // string, a rectangle, a double, a pair or a point.
    switch (kind) {
        case 1:
        case 6:
        case 8: {
            // Kind 1 takes the whole int32 range, while kinds 6 and 8 stop at int16: 40000 passes
            // as kind 1 and fails as the others.
            const long long lo = kind == 1 ? INT_MIN : kInt16Min, hi = kind == 1 ? INT_MAX : kInt16Max;
            if (!r.integer(v, lo, hi, i, where)) return false;
            out = i;
            return true;
        }
        case 2: {
            std::string s;
            if (!r.text(v, s, where)) return false;
            out = s;
            return true;
        }
        case 3: {
            int parts[4] = {0, 0, 0, 0};
            if (!numbers(4, "a rectangle [x, y, width, height]")) return false;
            // numbers() lets fractions through, so each place is read again as an integer.
            for (rapidjson::SizeType p = 0; p < 4; ++p)
                if (!r.integer(v[p], INT_MIN, INT_MAX, parts[p], where)) return false;
            out = Writer::Rect{parts[0], parts[1], parts[2], parts[3]};
            return true;
        }
        case 4:
            if (!fraction(v)) return false;
            // Only the range is checked here; the value goes to the writer unscaled, 1.5 as 1.5
            // and not as 150.
            out = v.GetDouble();
            return true;
        case 5:
            if (!numbers(2, "a pair [a, b]") || !r.integer(v[0], kInt16Min, kInt16Max, i, where) ||
                !r.integer(v[1], kInt16Min, kInt16Max, j, where))
                return false;
            out = std::make_pair(i, j);
            return true;
        case 7:
            if (!numbers(2, "a point [x, y]") || !fraction(v[0]) || !fraction(v[1])) return false;
            out = Writer::Point{v[0].GetDouble(), v[1].GetDouble()};
            return true;
        // Any other kind lands here, for example 0 or 9, since the type list accepts every int16
        // kind. The position must still be written, as null, so that the values line up with the
        // kinds.
        default:
            if (!v.IsNull()) {
                r.fail(where, "a position of kind " + std::to_string(kind) + " holds no value: write null");
                return false;
            }
            out = 0;
            return true;
    }
}

}  // namespace

// Works in two passes, first the step types and then the tutorials, because a step's values can
// only be read once the kinds of its type are known. A step refers to its type by position in
// "types".
bool compileTeachData(SourceReader& r, const Value& doc, std::string& bytes) {
    datawriter::TeachDataWriter w;
    const Value* types = r.member(doc, "types", "");
    if (!types || !r.array(*types, "types")) return false;
    for (rapidjson::SizeType t = 0; t < types->Size(); ++t) {
        const std::string where = at("types", t);
        datawriter::TeachDataWriter::StepType type;
        if (const Value* name = r.member((*types)[t], "name", where)) r.text(*name, type.name, where + ".name");
        if (const Value* kinds = r.member((*types)[t], "kinds", where); kinds && r.array(*kinds, where + ".kinds")) {
            for (rapidjson::SizeType k = 0; k < kinds->Size(); ++k) {
                int kind = 0;
                // A kind that is not valid is left out, which shortens the list; steps of this
                // type may then also be reported for their number of values.
                if (r.integer((*kinds)[k], kInt16Min, kInt16Max, kind, at(where + ".kinds", k))) type.kinds.push_back(kind);
            }
        }
        // Added even after a problem, so that positions in w.types match those in the document.
        w.types.push_back(std::move(type));
    }
    const Value* teaches = r.member(doc, "teaches", "");
    if (!teaches || !r.array(*teaches, "teaches")) return false;
    for (rapidjson::SizeType t = 0; t < teaches->Size(); ++t) {
        const std::string tw = at("teaches", t);
        const Value* steps = r.array((*teaches)[t], tw);
        if (!steps) continue;
        std::vector<datawriter::TeachDataWriter::Step> list;
        for (rapidjson::SizeType i = 0; i < steps->Size(); ++i) {
            const std::string sw = at(tw, i);
            datawriter::TeachDataWriter::Step step;
            const Value* type = r.member((*steps)[i], "type", sw);
            const Value* values = r.member((*steps)[i], "values", sw);
            if (!type || !values) continue;
            // The step type decides how each value is stored, so it must exist.
            if (!r.integer(*type, 0, static_cast<int>(w.types.size()) - 1, step.sourceType, sw + ".type")) continue;
            if (!r.array(*values, sw + ".values")) continue;
            const auto& kinds = w.types[static_cast<size_t>(step.sourceType)].kinds;
            // The count must match exactly, which also keeps kinds[p] below within bounds. A type
            // with kinds [1, 2, 0] needs three values, such as [7, "open", null].
            if (values->Size() != kinds.size()) {
                r.fail(sw + ".values", std::to_string(values->Size()) + " values for the " +
                                           std::to_string(kinds.size()) + " positions of its type");
                continue;
            }
            for (rapidjson::SizeType p = 0; p < values->Size(); ++p) {
                datawriter::TeachDataWriter::Value value;
                // The result is not needed: a bad value has been reported to the reader, and the
                // ok() test below stops the build.
                teachValue(r, kinds[p], (*values)[p], value, at(sw + ".values", p));
                step.values.push_back(std::move(value));
            }
            list.push_back(std::move(step));
        }
        w.teaches.push_back(std::move(list));
    }
    if (!r.ok()) return false;
    auto built = w.build();
    bytes.assign(built.begin(), built.end());
    return true;
}

}  // namespace assetc
