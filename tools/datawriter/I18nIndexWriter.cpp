/*
 * Collects aliases, font lists, languages and keys in separate lists and writes them as
 * consecutive sections. Calls for different sections can be mixed freely, since order counts just
 * within a list, where it is the order of the add calls.
 */
#include "datawriter/I18nIndexWriter.h"

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

I18nIndexWriter& I18nIndexWriter::addAlias(const std::string& name, const std::string& value) {
    _aliases.emplace_back(name, value);
    return *this;
}

I18nIndexWriter& I18nIndexWriter::addFontList(const std::string& tag,
                                              const std::vector<std::string>& paths) {
    _fonts.emplace_back(tag, paths);
    return *this;
}

I18nIndexWriter& I18nIndexWriter::addLanguage(const std::string& tag) {
    _languages.push_back(tag);
    return *this;
}

I18nIndexWriter& I18nIndexWriter::addKey(int kind, const std::string& key, int32_t id) {
    // A kind outside 0 to 3 is dropped silently and the call chain goes on.
    if (kind >= 0 && kind < kKinds) _keys[static_cast<size_t>(kind)].emplace_back(key, id);
    return *this;
}

std::string I18nIndexWriter::build() const {
    BigEndianWriter w;
    w.writeJInt16(static_cast<int16_t>(_aliases.size()));
    for (const auto& a : _aliases) {
        w.writeStringUTF8(a.first);
        w.writeStringUTF8(a.second);
    }
    w.writeJInt16(static_cast<int16_t>(_fonts.size()));
    for (const auto& f : _fonts) {
        w.writeStringUTF8(f.first);
        w.writeJInt16(static_cast<int16_t>(f.second.size()));
        for (const auto& path : f.second) w.writeStringUTF8(path);
    }
    w.writeJInt16(static_cast<int16_t>(_languages.size()));
    // The base tag stands outside the loop so that it is written even when the count is 0; with
    // two languages the count is 2, this line writes the first and the loop the second.
    w.writeStringUTF8(_languages.empty() ? std::string() : _languages.front());
    for (size_t i = 1; i < _languages.size(); ++i) w.writeStringUTF8(_languages[i]);
    // The kind number is not written: a table is known by its position, so a kind without keys
    // must still write its count of 0.
    for (const auto& table : _keys) {
        w.writeJInt32(static_cast<int32_t>(table.size()));
        for (const auto& k : table) {
            w.writeStringUTF8(k.first);
            w.writeJInt32(k.second);
        }
    }
    return w.str();
}

}  // namespace datawriter
