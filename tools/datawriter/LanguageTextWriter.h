#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

// Builds a language's "i18n/<tag>/data.bin": for each of the four text
// kinds, the texts by numeric id.
class LanguageTextWriter {
public:
    static constexpr int kKinds = 4;

    LanguageTextWriter& addText(int kind, int32_t id, const std::string& text);
    std::string build() const;

private:
    std::array<std::vector<std::pair<int32_t, std::string>>, kKinds> _texts;
};

}  // namespace datawriter
