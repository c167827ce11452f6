/*
 * Writes three sections in a fixed order into one big-endian buffer: animation files, name list,
 * then forms with their elements. Each section starts with a count capped by writeCount(), and its
 * loop stops at that same number.
 */
#include "datawriter/UIFormWriter.h"

#include <algorithm>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

namespace {

template <class T>
size_t writeCount(BigEndianWriter& w, const std::vector<T>& list) {
    const size_t n = std::min(list.size(), BigEndianWriter::kMaxCount16);
    w.writeJInt16(static_cast<int16_t>(n));
    return n;
}

}  // namespace

std::vector<uint8_t> UIFormWriter::build() const {
    BigEndianWriter w;
    const size_t aniCount = writeCount(w, aniFiles);
    for (size_t i = 0; i < aniCount; ++i) w.writeStringUTF8(aniFiles[i]);
    const size_t nameCount = writeCount(w, nameList);
    for (size_t i = 0; i < nameCount; ++i) {
        w.writeArray1Int16(nameList[i].values);
        w.writeStringUTF8(nameList[i].name);
    }
    const size_t formCount = writeCount(w, forms);
    for (size_t f = 0; f < formCount; ++f) {
        const Form& form = forms[f];
        // The element count goes out before the form name, so it is capped here ahead of both.
        const size_t elementCount = std::min(form.elements.size(), BigEndianWriter::kMaxCount16);
        w.writeJInt16(static_cast<int16_t>(elementCount));
        w.writeStringUTF8(form.name);
        for (size_t e = 0; e < elementCount; ++e) {
            const Element& element = form.elements[e];
            w.writeStringUTF8(element.name);
            w.writeStringUTF8(element.parent);
            // No length is written for the layout values. Value 0 goes out first and implies it: 3
            // means 25 values, or 50 bytes, and anything else 22, or 44 bytes.
            const size_t stored = element.values[0] == 3 ? 25 : 22;
            for (size_t v = 0; v < stored; ++v) w.writeJInt16(element.values[v]);
        }
    }
    return w.take();
}

}  // namespace datawriter
