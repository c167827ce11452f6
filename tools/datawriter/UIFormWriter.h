#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// Builds "UI/uiform.bin": the UI animation list, the name list and, per
// form, its element records with their layout values.
class UIFormWriter {
public:
    struct NameListRecord {
        std::vector<int16_t> values;
        std::string name;
    };
    struct Element {
        std::string name;
        std::string parent;  // empty for a top-level element
        // Layout values 0 to 24; 22 to 24 are written only when value 0 is 3.
        std::array<int16_t, 25> values{};
    };
    struct Form {
        std::string name;
        // The first element stands for the form itself and carries its name.
        std::vector<Element> elements;
    };

    std::vector<std::string> aniFiles;
    std::vector<NameListRecord> nameList;
    std::vector<Form> forms;

    // Counts above BigEndianWriter::kMaxCount16 are cut to it.
    std::vector<uint8_t> build() const;
};

}  // namespace datawriter
