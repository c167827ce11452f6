// Source kind "i18n": the language index and the texts of each other language.

#include "assetc/SourceKinds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datawriter/I18nIndexWriter.h"
#include "datawriter/LanguageTextWriter.h"

namespace assetc {

namespace {

// The tag becomes a directory name in the output path, so it has to be 1 to 16 characters with no
// slash or dot among them. The lambda takes unsigned char because std::isalnum is undefined for
// negative char values.
bool languageTag(const std::string& tag) {
    return !tag.empty() && tag.size() <= 16 && std::all_of(tag.begin(), tag.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

}  // namespace

// The languages have to be read first, because fonts and texts are checked against the tags
// collected there. The index and the text writers are filled side by side, and neither output
// argument is changed unless the whole document passes.
bool compileI18n(SourceReader& r, const Value& doc, std::string& index,
                 std::vector<std::pair<std::string, std::string>>& textFiles) {
    datawriter::I18nIndexWriter idx;
    // Keeps the order of declaration, which carries meaning: the entry at index 0 is the base
    // language.
    std::vector<std::string> tags;
    if (const Value* langs = r.member(doc, "languages", "")) {
        if (r.array(*langs, "languages")) {
            for (rapidjson::SizeType i = 0; i < langs->Size(); ++i) {
                std::string tag;
                if (!r.text((*langs)[i], tag, at("languages", i))) continue;
                if (!languageTag(tag)) {
                    r.fail(at("languages", i), "a language tag is letters, digits, '-' and '_'");
                } else if (std::find(tags.begin(), tags.end(), tag) != tags.end()) {
                    r.fail(at("languages", i), "language " + tag + " given twice");
                } else {
                    tags.push_back(tag);
                    idx.addLanguage(tag);
                }
            }
            if (langs->Size() == 0) r.fail("languages", "no language: the first is the base language");
        }
    }
    r.optional(doc, "aliases", "", [&](const Value& v, const std::string& where) {
        // The lambda returns void, so this form reports the error and leaves in one statement.
        if (!v.IsObject()) return r.fail(where, "not an object");
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            std::string name, value;
            if (r.text(it->name, name, where) && r.text(it->value, value, where + "." + name))
                idx.addAlias(name, value);
        }
    });
    r.optional(doc, "fonts", "", [&](const Value& v, const std::string& where) {
        if (!v.IsObject()) return r.fail(where, "not an object");
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            std::string tag;
            if (!r.text(it->name, tag, where)) continue;
            const std::string fw = where + "." + tag;
            // Reading goes on after this failure, so faults in the paths of the same entry are
            // reported in the same run.
            if (std::find(tags.begin(), tags.end(), tag) == tags.end()) r.fail(fw, "fonts of an undeclared language");
            if (!r.array(it->value, fw)) continue;
            std::vector<std::string> paths;
            for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
                std::string p;
                if (r.text(it->value[i], p, at(fw, i))) paths.push_back(p);
            }
            idx.addFontList(tag, paths);
        }
    });
    std::map<std::string, datawriter::LanguageTextWriter> texts;
    // Indexing the map creates an empty writer, so a language without a single text still gets its
    // file. The count starts at 1 to leave out the base language: for en, de, fr the map holds de
    // and fr.
    for (size_t i = 1; i < tags.size(); ++i) texts[tags[i]];
    if (const Value* entries = r.member(doc, "texts", "")) {
        if (r.array(*entries, "texts", static_cast<size_t>(INT32_MAX))) {
            // Ids and keys are unique within a kind, not across kinds: id 5 may appear once in
            // kind 1 and again in kind 2.
            std::set<std::pair<int, int>> ids;
            std::set<std::pair<int, std::string>> keys;
            for (rapidjson::SizeType i = 0; i < entries->Size(); ++i) {
                const Value& e = (*entries)[i];
                const std::string w = at("texts", i);
                // An entry without "kind" counts as kind 1.
                int kind = 1, id = 0;
                std::string key;
                r.optional(e, "kind", w, [&](const Value& v, const std::string& kw) { r.integer(v, 0, 3, kind, kw); });
                const Value* idValue = r.member(e, "id", w);
                const Value* keyValue = r.member(e, "key", w);
                // The null tests come first, so neither pointer is dereferenced when its member is
                // absent.
                if (!idValue || !keyValue || !r.integer(*idValue, INT_MIN, INT_MAX, id, w + ".id") ||
                    !r.text(*keyValue, key, w + ".key"))
                    continue;
                if (!ids.insert({kind, id}).second) r.fail(w, "id " + std::to_string(id) + " given twice in its kind");
                if (!keys.insert({kind, key}).second) r.fail(w, "key \"" + key + "\" given twice in its kind");
                idx.addKey(kind, key, id);
                // The entry has already yielded an id and a key, so it is an object and can be
                // walked. Any member besides the three reserved names is taken for a language tag,
                // which means a misspelled field or a text for the base language is reported as an
                // undeclared language.
                for (auto m = e.MemberBegin(); m != e.MemberEnd(); ++m) {
                    // The explicit length keeps a name with an embedded zero character whole
                    // instead of cutting it short.
                    const std::string name(m->name.GetString(), m->name.GetStringLength());
                    if (name == "kind" || name == "id" || name == "key") continue;
                    auto t = texts.find(name);
                    if (t == texts.end()) {
                        r.fail(w, "\"" + name + "\" is not a declared language other than the base one");
                        continue;
                    }
                    std::string text;
                    if (r.text(m->value, text, w + "." + name)) t->second.addText(kind, id, text);
                }
            }
        }
    }
    if (!r.ok()) return false;
    index = idx.build();
    // The map is sorted by tag, so files come out in that order and not as declared: after en, fr,
    // de the first is i18n/de/data.bin, then i18n/fr/data.bin.
    for (auto& [tag, writer] : texts) textFiles.emplace_back("i18n/" + tag + "/data.bin", writer.build());
    return true;
}

}  // namespace assetc
