/*
 * Turns a key into a text by joining two tables: the index gives each kind's key-to-id map, and a
 * language's own file gives each kind's id-to-text map. The index has to be read first, because a
 * language change looks its tag up there and does nothing for an undeclared one. Only one
 * language's texts are held at a time, and language index 0 bypasses them by answering with the
 * key. The current tag moves before the listeners run and the applied tag after them, so the two
 * differ only during a change.
 */
#include "orvelCore/core/MultiLanguageManager.h"

#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

namespace {

// Reads the four tables of a language's text file. Entries are taken until
// the counts are done or the data ends; an entry cut off by the end is not
// kept.
std::map<int, std::map<int, std::string>> readTexts(InputStream& in) {
    // Each kind gets a table even when the data ends early: after an overrun the count reads as 0,
    // so the remaining kinds stay empty. A negative count also reads no entries.
    std::map<int, std::map<int, std::string>> texts;
    for (int kind = 0; kind < MultiLanguageManager::kKindCount; ++kind) {
        auto& table = texts[kind];
        const int32_t n = in.ReadJInt32();
        for (int32_t i = 0; i < n && !in.overrun(); ++i) {
            const int32_t id = in.ReadJInt32();
            std::string text = in.ReadStringUTF8();
            if (in.overrun()) break;
            table[id] = std::move(text);
        }
    }
    return texts;
}

}  // namespace

MultiLanguageManager::MultiLanguageManager() : _token(makeLifeToken()) {}

void MultiLanguageManager::initWithFile(const std::string& path) {
    InputStream in(path);
    if (in.invalid()) {
        DataFileReport::checkStream(path, in);
        return;
    }
    readIndex(in);
    DataFileReport::checkStream(path, in);
}

// The sections follow one another without offsets, so each must be read completely and in this
// order for the next to start at the right byte. Loaded texts and registered listeners are left
// alone.
void MultiLanguageManager::readIndex(InputStream& in) {
    // A fresh index: nothing of an earlier one survives.
    _aliases.clear();
    _fonts.clear();
    _indexByTag.clear();
    _tagByIndex.clear();
    _keyIds.clear();

    const int aliasCount = in.ReadJInt16();
    for (int i = 0; i < aliasCount && !in.overrun(); ++i) {
        std::string name = in.ReadStringUTF8();
        std::string value = in.ReadStringUTF8();
        if (in.overrun()) break;
        _aliases[name] = std::move(value);
    }

    const int fontListCount = in.ReadJInt16();
    for (int i = 0; i < fontListCount && !in.overrun(); ++i) {
        std::string tag = in.ReadStringUTF8();
        std::vector<std::string> paths;
        const int m = in.ReadJInt16();
        for (int j = 0; j < m && !in.overrun(); ++j) {
            std::string p = in.ReadStringUTF8();
            if (in.overrun()) break;
            paths.push_back(std::move(p));
        }
        // A font list cut off by the end of the data is dropped whole, since fonts are matched by
        // position and a partial list would lack some of them.
        if (in.overrun()) break;
        _fonts[tag] = std::move(paths);
    }

    // The count includes the base language, whose tag is read outside the loop. With a count of 3,
    // the base takes index 0 and two more tags are read for 1 and 2.
    const int languageCount = in.ReadJInt16();
    std::string base = in.ReadStringUTF8();
    if (!in.overrun()) {
        _baseTag = base;
        _currentTag = base;
        _appliedTag = base;
        _currentIndex = 0;
        _indexByTag[base] = 0;
        _tagByIndex[0] = base;
        for (int i = 1; i < languageCount && !in.overrun(); ++i) {
            std::string tag = in.ReadStringUTF8();
            if (in.overrun()) break;
            _indexByTag[tag] = i;
            _tagByIndex[i] = std::move(tag);
        }
    }
    // Counts the tags really stored, not the declared number, so a file cut after two of five tags
    // gives 2.
    _languageCount = static_cast<int>(_tagByIndex.size());

    for (int kind = 0; kind < kKindCount; ++kind) {
        auto& table = _keyIds[kind];
        const int32_t n = in.ReadJInt32();
        for (int32_t i = 0; i < n && !in.overrun(); ++i) {
            std::string key = in.ReadStringUTF8();
            const int32_t id = in.ReadJInt32();
            if (in.overrun()) break;
            table[key] = id;
        }
    }
}

bool MultiLanguageManager::initAnotherLanguageDataWithTag(const std::string& tag) {
    const std::string path = "i18n/" + tag + "/data.bin";
    InputStream in(path);
    if (in.invalid()) {
        DataFileReport::checkStream(path, in);
        return false;
    }
    // Reached once the file has yielded bytes. A truncated file still replaces the old texts with
    // what could be read and returns true.
    _texts = readTexts(in);
    DataFileReport::checkStream(path, in);
    return true;
}

void MultiLanguageManager::changeLanguageByTag(const std::string& tag) {
    auto it = _indexByTag.find(tag);
    if (it == _indexByTag.end()) return;
    const int index = it->second;
    // The result is not checked: the switch goes ahead even if no texts were loaded. For the base
    // language this does no harm, as getString never consults the texts at index 0.
    initAnotherLanguageDataWithTag(tag);
    _currentTag = tag;
    _currentIndex = index;

    // Copies: a listener may add or remove listeners while they run.
    const auto plain = _listeners;
    // Because the copy is walked, a listener removed during the round is still called in it, and
    // one added is first called at the next change. The test skips empty functions, whose call
    // would throw.
    for (const auto& listener : plain) {
        if (listener) listener();
    }
    const auto keyed = _keyedListeners;
    for (const auto& [key, listener] : keyed) {
        if (listener) listener(key);
    }
    // Set last, so a listener asking for the applied tag still gets the previous language.
    _appliedTag = _currentTag;
}

// Joins the two tables within one kind: if kind 1 maps "ok" to 7, the answer is text 7 of kind 1.
// A miss at any step returns false and leaves out untouched.
bool MultiLanguageManager::findText(const std::string& key, int kind, std::string& out) const {
    auto ids = _keyIds.find(kind);
    if (ids == _keyIds.end()) return false;
    auto id = ids->second.find(key);
    if (id == ids->second.end()) return false;
    auto texts = _texts.find(kind);
    if (texts == _texts.end()) return false;
    auto text = texts->second.find(id->second);
    if (text == texts->second.end()) return false;
    out = text->second;
    return true;
}

bool MultiLanguageManager::lookup(const std::string& key, int kind, bool searchOther,
                                  std::string& out) const {
    if (findText(key, kind, out)) return true;
    if (!searchOther) return false;
    for (int other = 0; other < kKindCount; ++other) {
        // The asked kind was already tried above. For kind 1 the full order is 1, 0, 2, 3.
        if (other != kind && findText(key, other, out)) return true;
    }
    return false;
}

std::string MultiLanguageManager::getString(const std::string& key, InterpretDataType kind,
                                            bool searchOther) const {
    if (_currentIndex == 0) return key;
    std::string text;
    return lookup(key, kind, searchOther, text) ? text : key;
}

std::string MultiLanguageManager::getStringBySaveMoment(const std::string& key,
                                                        InterpretDataType kind,
                                                        bool searchOther) const {
    // Only the tag is stored for the applied language, so its index is looked up here. An
    // undeclared tag is treated like the base language and gives the key back.
    auto it = _indexByTag.find(_appliedTag);
    if (it == _indexByTag.end() || it->second == 0) return key;
    std::string text;
    return lookup(key, kind, searchOther, text) ? text : key;
}

bool MultiLanguageManager::isStringExists(const std::string& key) const {
    if (_currentIndex == 0) {
        for (const auto& [kind, ids] : _keyIds) {
            if (ids.count(key)) return true;
        }
        return false;
    }
    std::string text;
    // Starts at kind 0 with the search of other kinds on, so all four are covered; the text found
    // is discarded.
    return lookup(key, 0, true, text);
}

std::string MultiLanguageManager::getCurrentLanguageFontPath(const std::string& fontPath) const {
    auto base = _fonts.find(_baseTag);
    if (base == _fonts.end()) return fontPath;
    const auto& baseList = base->second;
    // Fonts correspond by list position: if the path is second in the base list, position is 1 and
    // the second font of the current list is returned.
    size_t position = 0;
    while (position < baseList.size() && baseList[position] != fontPath) ++position;
    auto current = _fonts.find(_currentTag);
    if (current == _fonts.end()) return fontPath;
    const auto& list = current->second;
    if (position >= list.size() || list[position].empty()) return fontPath;
    return list[position];
}

int MultiLanguageManager::getCurrentLanguageIndex() const {
    auto it = _indexByTag.find(_currentTag);
    return it == _indexByTag.end() ? 0 : it->second;
}

std::vector<std::string> MultiLanguageManager::getExistLanguageTag() const {
    std::vector<std::string> tags;
    tags.reserve(_tagByIndex.size());
    // The map is ordered by index, which puts the base tag first.
    for (const auto& entry : _tagByIndex) tags.push_back(entry.second);
    return tags;
}

std::string MultiLanguageManager::getLanguageTagByIndex(int index) const {
    auto it = _tagByIndex.find(index);
    return it == _tagByIndex.end() ? std::string() : it->second;
}

void MultiLanguageManager::addLanguageChangedListener(std::function<void()> listener) {
    _listeners.push_back(std::move(listener));
}

void MultiLanguageManager::addLanguageChangedListener(void* key,
                                                      std::function<void(void*)> listener) {
    // One listener per key: adding again under the same key replaces the earlier one. The pointer
    // serves only as an identity and is never dereferenced here.
    _keyedListeners[key] = std::move(listener);
}

void MultiLanguageManager::removeLanguageChangedListener(void* key) {
    _keyedListeners.erase(key);
}

}  // namespace kx
