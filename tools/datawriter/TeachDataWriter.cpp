/*
 * Serialises the step type table and then the tutorials into one big-endian byte buffer. build()
 * writes each type's name and kinds first, then walks the tutorials and their steps, using a
 * step's sourceType as an index into that table. The kind found there for a position, not the form
 * of the value held, selects the layout in writeValue(). Kinds are not repeated beside the values,
 * so the table is what gives the value bytes their meaning.
 */
#include "datawriter/TeachDataWriter.h"

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

namespace {

// A null v stands for a missing value. std::get_if also gives null when the variant holds another
// form, so both cases end in the same zero or empty text and the field keeps its place.
void writeValue(BigEndianWriter& w, int kind, const TeachDataWriter::Value* v) {
    const int* i = v ? std::get_if<int>(v) : nullptr;
    switch (kind) {
        case 1: w.writeJInt32(i ? *i : 0); break;
        case 2: {
            const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
            w.writeStringUTF8(s ? *s : std::string());
            break;
        }
        case 3: {
            const auto* r = v ? std::get_if<TeachDataWriter::Rect>(v) : nullptr;
            const TeachDataWriter::Rect rect = r ? *r : TeachDataWriter::Rect{};
            w.writeJInt32(rect.x);
            w.writeJInt32(rect.y);
            w.writeJInt32(rect.width);
            w.writeJInt32(rect.height);
            break;
        }
        case 4: {
            const double* d = v ? std::get_if<double>(v) : nullptr;
            // A double is tried first, then an int, so 3 and 3.0 give the same output.
            w.writeHundredths(d ? *d : i ? *i : 0.0);
            break;
        }
        case 5: {
            const auto* p = v ? std::get_if<std::pair<int, int>>(v) : nullptr;
            w.writeJInt16(static_cast<int16_t>(p ? p->first : 0));
            w.writeJInt16(static_cast<int16_t>(p ? p->second : 0));
            break;
        }
        case 6:
        case 8: w.writeJInt16(static_cast<int16_t>(i ? *i : 0)); break;
        case 7: {
            const auto* p = v ? std::get_if<TeachDataWriter::Point>(v) : nullptr;
            w.writeHundredths(p ? p->x : 0.0);
            w.writeHundredths(p ? p->y : 0.0);
            break;
        }
        default: break;
    }
}

}  // namespace

std::vector<uint8_t> TeachDataWriter::build() const {
    BigEndianWriter w;
    w.writeJInt16(static_cast<int16_t>(types.size()));
    for (const StepType& t : types) {
        w.writeStringUTF8(t.name);
        w.writeJInt16(static_cast<int16_t>(t.kinds.size()));
        for (int kind : t.kinds) w.writeJInt16(static_cast<int16_t>(kind));
    }
    w.writeJInt16(static_cast<int16_t>(teaches.size()));
    for (const auto& steps : teaches) {
        w.writeJInt16(static_cast<int16_t>(steps.size()));
        for (const Step& step : steps) {
            // With positionCount 5 and two values, n is 5 and positions 2 to 4 are passed as null;
            // with -1, n is 2.
            const int n = step.positionCount >= 0 ? step.positionCount : static_cast<int>(step.values.size());
            w.writeJInt16(static_cast<int16_t>(step.sourceType));
            w.writeJInt16(static_cast<int16_t>(n));
            // Must stay ahead of the table lookup, which indexes without a check.
            if (step.sourceType < 0 || step.sourceType >= static_cast<int>(types.size())) continue;
            const auto& kinds = types[static_cast<size_t>(step.sourceType)].kinds;
            for (int p = 0; p < n && p < static_cast<int>(kinds.size()); ++p)
                writeValue(w, kinds[static_cast<size_t>(p)],
                           p < static_cast<int>(step.values.size()) ? &step.values[static_cast<size_t>(p)] : nullptr);
        }
    }
    return w.take();
}

}  // namespace datawriter
