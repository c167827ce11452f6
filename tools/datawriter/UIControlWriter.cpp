/*
 * Writes the control type table, then the forms with their elements and values, as one big-endian
 * byte buffer. build() sends each count through count16(), and its loops run to the returned
 * number, so a written count matches the entries that follow. Values go through writeValue(),
 * which looks only at the value's own kind and never at the type table.
 */
#include "datawriter/UIControlWriter.h"

#include <algorithm>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

namespace {

size_t count16(BigEndianWriter& w, size_t n) {
    n = std::min(n, BigEndianWriter::kMaxCount16);
    w.writeJInt16(static_cast<int16_t>(n));
    return n;
}

}  // namespace

// The kind itself is not written, so the bytes alone do not tell which form was used.
void UIControlWriter::writeValue(BigEndianWriter& w, const Value& value) {
    switch (value.kind) {
        case 1:
            w.writeStringUTF8(value.text);
            break;
        case 2:
            w.writeJInt32(static_cast<int32_t>(value.number));
            break;
        case 3:
        case 6:
            w.writeJInt16(static_cast<int16_t>(value.number));
            break;
        case 4:
            // The int64 field holds the full unsigned range, so 4000000000 arrives here intact.
            w.writeJUInt32(static_cast<uint32_t>(value.number));
            break;
        case 5:
            w.writeHundredths(value.fraction);
            break;
        default:
            break;
    }
}

std::vector<uint8_t> UIControlWriter::build() const {
    BigEndianWriter w;
    const size_t typeCount = count16(w, types.size());
    for (size_t t = 0; t < typeCount; ++t) {
        w.writeStringUTF8(types[t].name);
        w.writeArray1Int16(types[t].kinds);
    }
    const size_t formCount = count16(w, forms.size());
    for (size_t f = 0; f < formCount; ++f) {
        const Form& form = forms[f];
        w.writeStringUTF8(form.name);
        const size_t elementCount = count16(w, form.elements.size());
        for (size_t e = 0; e < elementCount; ++e) {
            const Element& element = form.elements[e];
            w.writeStringUTF8(element.name);
            w.writeJInt16(element.type);
            // A negative type ends the record here: not even a value count follows, and anything
            // in values is ignored.
            if (element.type < 0) continue;
            const size_t valueCount = count16(w, element.values.size());
            for (size_t v = 0; v < valueCount; ++v) writeValue(w, element.values[v]);
        }
    }
    return w.take();
}

}  // namespace datawriter
