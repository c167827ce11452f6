#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

// Builds "i18n/i18n.bin", the language index: aliases, per-language font
// lists, the declared languages (the first is the base language) and, for
// each of the four text kinds, the keys with their numeric ids.
class I18nIndexWriter {
public:
    static constexpr int kKinds = 4;

    I18nIndexWriter& addAlias(const std::string& name, const std::string& value);
    I18nIndexWriter& addFontList(const std::string& tag, const std::vector<std::string>& paths);
    // Languages in index order; the first added is the base language.
    I18nIndexWriter& addLanguage(const std::string& tag);
    I18nIndexWriter& addKey(int kind, const std::string& key, int32_t id);

    // The file's bytes. An index without languages still writes one (empty)
    // base tag, as the format always carries it.
    std::string build() const;

private:
    std::vector<std::pair<std::string, std::string>> _aliases;
    std::vector<std::pair<std::string, std::vector<std::string>>> _fonts;
    std::vector<std::string> _languages;
    std::array<std::vector<std::pair<std::string, int32_t>>, kKinds> _keys;
};

}  // namespace datawriter
