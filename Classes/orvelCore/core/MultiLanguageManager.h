#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "orvelCore/core/NullClass.h"
#include "orvelCore/core/SingletonT.h"

namespace kx {

class InputStream;

// Turns text keys into the current language's texts and maps font files to
// the current language's fonts. "i18n/i18n.bin" declares the languages, their
// fonts and, per text kind, the keys with their ids; every language but the
// base one (the first declared) has a text file "i18n/<tag>/data.bin" of ids
// to texts. In the base language the keys are the texts.
//
// Reached through SingletonT<MultiLanguageManager>; engine thread only.
class MultiLanguageManager {
public:
    // The text kind, 0 to 3; each kind has its own key and id space.
    using InterpretDataType = int;
    static constexpr int kKindCount = 4;

    MultiLanguageManager();

    // Reads the language index. A file that cannot be read changes nothing.
    void initWithFile(const std::string& path);

    // Loads the tag's texts (keeping the earlier ones when its file cannot be
    // read), makes it current and tells the listeners. An undeclared tag is
    // ignored.
    void changeLanguageByTag(const std::string& tag);

    // Replaces the texts of every kind with those of "i18n/<tag>/data.bin";
    // false, and the texts unchanged, when the file cannot be read.
    bool initAnotherLanguageDataWithTag(const std::string& tag);

    // The key's text in the current language: the key itself in the base
    // language or when no text is found; with searchOther the other kinds
    // are tried in ascending order after the asked one.
    std::string getString(const std::string& key, InterpretDataType kind = 1,
                          bool searchOther = true) const;
    // The same, looked up for the language last announced to the listeners.
    std::string getStringBySaveMoment(const std::string& key, InterpretDataType kind = 1,
                                      bool searchOther = true) const;
    // Whether the current language has a text for the key (in the base
    // language: whether the key is declared).
    bool isStringExists(const std::string& key) const;

    // The current language's font in the position the given path has in the
    // base language's font list; the given path when there is none.
    std::string getCurrentLanguageFontPath(const std::string& fontPath) const;

    // Index of the current tag (0 when it is not declared).
    int getCurrentLanguageIndex() const;
    // The declared tags in index order.
    std::vector<std::string> getExistLanguageTag() const;
    // The tag of a language index; empty for an index not declared.
    std::string getLanguageTagByIndex(int index) const;

    const std::string& getCurrentLanguageTag() const { return _currentTag; }
    const std::string& getAppliedLanguageTag() const { return _appliedTag; }
    const std::string& getBaseLanguageTag() const { return _baseTag; }
    int getLanguageCount() const { return _languageCount; }
    const std::unordered_map<std::string, std::string>& getAliases() const { return _aliases; }

    // Listeners of a language change: the plain ones in the order added, then
    // the keyed ones in ascending key order, each with its key.
    void addLanguageChangedListener(std::function<void()> listener);
    void addLanguageChangedListener(void* key, std::function<void(void*)> listener);
    void removeLanguageChangedListener(void* key);

private:
    bool lookup(const std::string& key, int kind, bool searchOther, std::string& out) const;
    bool findText(const std::string& key, int kind, std::string& out) const;
    void readIndex(InputStream& in);

    std::string _currentTag;
    std::string _appliedTag;
    std::string _baseTag;
    int _currentIndex = 0;
    int _languageCount = 0;
    std::unordered_map<std::string, int> _indexByTag;
    std::map<int, std::string> _tagByIndex;
    std::map<int, std::map<std::string, int>> _keyIds;
    std::map<int, std::map<int, std::string>> _texts;
    std::unordered_map<std::string, std::string> _aliases;
    std::unordered_map<std::string, std::vector<std::string>> _fonts;
    std::vector<std::function<void()>> _listeners;
    std::map<void*, std::function<void(void*)>> _keyedListeners;
    LifeToken _token;
};

}  // namespace kx
