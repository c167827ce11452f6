#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

class BigEndianWriter;

// Builds "UI/uicontrol.bin": the control type table and, per form and
// element, the control type and its parameter values.
class UIControlWriter {
public:
    struct Type {
        std::string name;
        std::vector<int16_t> kinds;  // one per parameter position
    };
    // A parameter value, written in the form of its own kind: 1 string,
    // 2 int32, 3 and 6 int16, 4 uint32, 5 int32 of hundredths (from
    // `fraction`); any other kind writes nothing.
    struct Value {
        int16_t kind = 0;
        std::string text;
        int64_t number = 0;
        double fraction = 0;

        static Value string(std::string t) { return {1, std::move(t), 0, 0}; }
        static Value int32(int32_t v) { return {2, {}, v, 0}; }
        static Value int16(int16_t v, int16_t kind = 3) { return {kind, {}, v, 0}; }
        static Value uint32(uint32_t v) { return {4, {}, v, 0}; }
        static Value hundredths(double v) { return {5, {}, 0, v}; }
        static Value none(int16_t kind) { return {kind, {}, 0, 0}; }
    };
    struct Element {
        std::string name;
        int16_t type = -1;  // negative: no control definition, no values
        std::vector<Value> values;
    };
    struct Form {
        std::string name;
        std::vector<Element> elements;
    };

    std::vector<Type> types;
    std::vector<Form> forms;

    // Values are written as given; whether they suit their type's kinds is
    // the caller's concern. Counts above BigEndianWriter::kMaxCount16 are cut
    // to it.
    std::vector<uint8_t> build() const;
    // Writes one value in the form of its kind.
    static void writeValue(BigEndianWriter& w, const Value& value);
};

}  // namespace datawriter
