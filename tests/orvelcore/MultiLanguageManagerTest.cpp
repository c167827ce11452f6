/*
 * Builds a small language index and its text files in memory, loads them through
 * MultiLanguageManager and checks which tag, text and font path come back. The fixture adds the
 * files first and then reads the index, so its tests start in the base language en with no
 * translated texts loaded. A switch by tag reads the data.bin in that language's folder, and
 * lookups go from key to kind and id and from there to the text. Where a step of that path finds
 * nothing, the key itself is the answer. The last tests build their own manager to load missing,
 * cut and oversized files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/I18nIndexWriter.h"
#include "datawriter/LanguageTextWriter.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "support/MemoryAssets.h"

using kx::MultiLanguageManager;

namespace {

// Languages en (base), fr, de and ja; ja has no text file.
std::string indexFile() {
    // addKey takes a kind, a key and an id, while addText takes a kind, an id and a text, so the
    // two files meet at kind and id: hello is id 1 of kind 1, which leads to bonjour. Id 9 has no
    // text in either text file, and kind 3 has no keys at all.
    return datawriter::I18nIndexWriter()
        .addAlias("english", "en")
        .addFontList("en", {"fonts/a.ttf", "fonts/b.ttf", "fonts/c.ttf"})
        .addFontList("fr", {"fonts/fa.ttf", "", "fonts/fc.ttf"})
        .addFontList("de", {"fonts/da.ttf"})
        .addLanguage("en")
        .addLanguage("fr")
        .addLanguage("de")
        .addLanguage("ja")
        .addKey(0, "zero", 3)
        .addKey(1, "hello", 1)
        .addKey(1, "bye", 2)
        .addKey(1, "untranslated", 9)
        .addKey(2, "only2", 7)
        .build();
}

// The one text of kind 0 must stay at the front of the file, because TruncatedFilesLoadWhatIsWhole
// counts its 15 bytes from the start.
std::string frenchFile() {
    return datawriter::LanguageTextWriter()
        .addText(0, 3, "zéro")
        .addText(1, 1, "bonjour")
        .addText(1, 2, "au revoir")
        .addText(2, 7, "seulement")
        .build();
}

class MultiLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        // The files must be in place before initWithFile, which reads the index at once. The de
        // file holds a single text, so that a switch from fr to de shows whether older texts are
        // dropped.
        assets.add("i18n/i18n.bin", indexFile())
            .add("i18n/fr/data.bin", frenchFile())
            .add("i18n/de/data.bin", datawriter::LanguageTextWriter().addText(1, 1, "hallo").build());
        m.initWithFile("i18n/i18n.bin");
    }
    // Declared before the manager, so it is built first and destroyed last, and the files outlive
    // their reader.
    testsupport::MemoryAssets assets;
    MultiLanguageManager m;
};

}  // namespace

TEST_F(MultiLanguage, ReadsTheIndex) {
    EXPECT_EQ(m.getBaseLanguageTag(), "en");
    EXPECT_EQ(m.getCurrentLanguageTag(), "en");
    EXPECT_EQ(m.getAppliedLanguageTag(), "en");
    EXPECT_EQ(m.getLanguageCount(), 4);
    EXPECT_EQ(m.getExistLanguageTag(), (std::vector<std::string>{"en", "fr", "de", "ja"}));
    EXPECT_EQ(m.getLanguageTagByIndex(2), "de");
    // The four languages have indexes 0 to 3 in the order they were added, so 4 is the first index
    // past the end.
    EXPECT_EQ(m.getLanguageTagByIndex(4), "");
    EXPECT_EQ(m.getAliases().at("english"), "en");
    m.changeLanguageByTag("de");
    EXPECT_EQ(m.getCurrentLanguageIndex(), 2);
}

TEST_F(MultiLanguage, BaseLanguageGivesKeys) {
    // Declared and undeclared keys look the same through getString here, since the base language
    // answers with the key; isStringExists is what tells them apart.
    for (const char* key : {"hello", "only2", "not declared", ""})
        EXPECT_EQ(m.getString(key, 1, true), key);
    // No text file has been loaded yet, so being declared in the index is enough in the base
    // language. In a translated language a text is needed too, as the check of untranslated in
    // SearchAcrossKinds shows.
    EXPECT_TRUE(m.isStringExists("only2"));
    EXPECT_FALSE(m.isStringExists("not declared"));
    // Back to the base language after a translated one: keys again, although
    // the French texts are still in memory.
    m.changeLanguageByTag("fr");
    EXPECT_EQ(m.getString("hello", 1, true), "bonjour");
    m.changeLanguageByTag("en");
    EXPECT_EQ(m.getString("hello", 1, true), "hello");
}

TEST_F(MultiLanguage, SearchAcrossKinds) {
    m.changeLanguageByTag("fr");
    struct Case {
        const char* key;
        int kind;
        bool searchOther;
        const char* expected;
    };
    // The third argument widens the search from the asked kind to the others. For only2 asked as
    // kind 1, the search goes on to kind 2, finds id 7 there and returns seulement; without it the
    // key comes back.
    for (const Case& c : std::vector<Case>{
             {"hello", 1, false, "bonjour"},
             {"only2", 1, true, "seulement"},
             {"only2", 1, false, "only2"},
             {"only2", 2, false, "seulement"},
             {"zero", 1, true, "zéro"},
             {"hello", 0, true, "bonjour"},
             {"untranslated", 1, true, "untranslated"},  // id without a text
             {"nothing", 1, true, "nothing"},
             {"hello", 9, false, "hello"},  // a kind outside 0..3
             {"hello", 9, true, "bonjour"},
         }) {
        EXPECT_EQ(m.getString(c.key, c.kind, c.searchOther), c.expected)
            << c.key << " kind " << c.kind << " " << c.searchOther;
    }
    EXPECT_TRUE(m.isStringExists("only2"));
    EXPECT_FALSE(m.isStringExists("untranslated"));
}

TEST_F(MultiLanguage, UnknownTagChangesNothing) {
    int calls = 0;
    m.addLanguageChangedListener([&] { ++calls; });
    // This valid switch shows that the listener is attached. Without it, an unchanged count after
    // the unknown tags would prove nothing.
    m.changeLanguageByTag("fr");
    EXPECT_EQ(calls, 1);
    m.changeLanguageByTag("xx");
    m.changeLanguageByTag("");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m.getCurrentLanguageTag(), "fr");
    EXPECT_EQ(m.getString("hello"), "bonjour");
}

TEST_F(MultiLanguage, MissingTextFileKeepsTheEarlierTexts) {
    m.changeLanguageByTag("fr");
    m.changeLanguageByTag("ja");
    EXPECT_EQ(m.getCurrentLanguageTag(), "ja");
    EXPECT_EQ(m.getCurrentLanguageIndex(), 3);
    // The current tag and the loaded texts are separate state: ja is current, but with no file to
    // load, the French texts still answer.
    EXPECT_EQ(m.getString("hello"), "bonjour");
    // A readable file replaces every kind's texts.
    m.changeLanguageByTag("de");
    EXPECT_EQ(m.getString("hello"), "hallo");
    // The de file has nothing for kind 2, so the key comes back; seulement here would mean that
    // French texts were left over.
    EXPECT_EQ(m.getString("only2"), "only2");
    EXPECT_FALSE(m.initAnotherLanguageDataWithTag("ja"));
    // The result tells whether the text file could be loaded. A successful call replaces the texts
    // without going through changeLanguageByTag.
    EXPECT_TRUE(m.initAnotherLanguageDataWithTag("fr"));
    // The one-argument form finds only2 of kind 2 as well as hello of kind 1, so its defaults must
    // search across kinds.
    EXPECT_EQ(m.getString("only2"), "seulement");
}

TEST_F(MultiLanguage, ListenersRunAfterTheSwitchBeforeItIsApplied) {
    std::vector<std::string> log;
    int a = 0, b = 0;
    // Sorts two local addresses so that the larger key can be added first. The log then shows that
    // keyed listeners run by ascending key and not in the order they were added.
    void* high = &a < &b ? static_cast<void*>(&b) : static_cast<void*>(&a);
    void* low = high == &a ? static_cast<void*>(&b) : static_cast<void*>(&a);
    m.addLanguageChangedListener(high, [&](void* key) { log.push_back(key == high ? "high" : "?"); });
    m.addLanguageChangedListener(low, [&](void* key) { log.push_back(key == low ? "low" : "?"); });
    // Inside a callback the current tag is already fr while the applied tag is still en. getString
    // follows the first and gives bonjour; getStringBySaveMoment follows the second and gives the
    // key.
    m.addLanguageChangedListener([&] {
        log.push_back("plain1 " + m.getCurrentLanguageTag() + "/" + m.getAppliedLanguageTag() + " " +
                      m.getString("hello") + "/" + m.getStringBySaveMoment("hello"));
        // Added during the change: runs from the next change on.
        m.addLanguageChangedListener([&] { log.push_back("late"); });
    });
    m.addLanguageChangedListener([&] { log.push_back("plain2"); });
    m.changeLanguageByTag("fr");
    EXPECT_EQ(log, (std::vector<std::string>{"plain1 fr/en bonjour/hello", "plain2", "low", "high"}));
    EXPECT_EQ(m.getAppliedLanguageTag(), "fr");
    EXPECT_EQ(m.getStringBySaveMoment("hello"), "bonjour");
    log.clear();
    m.removeLanguageChangedListener(low);
    m.changeLanguageByTag("de");
    // plain1 runs again in this change and adds a second late listener, but that one also waits
    // for the next change, so the log has one late and four entries in total.
    EXPECT_EQ(log.size(), 4u);  // plain1, plain2, late, high
    EXPECT_EQ(log[2], "late");
    EXPECT_EQ(log[3], "high");
}

// The path is looked up in the en list, and its position picks the entry in the current language's
// list: a.ttf is at position 0, which gives fa.ttf in fr and da.ttf in de. With no usable entry,
// the given path is returned.
TEST_F(MultiLanguage, FontByPositionInTheBaseList) {
    struct Case {
        const char* language;
        const char* path;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {"en", "fonts/c.ttf", "fonts/c.ttf"},
             {"fr", "fonts/a.ttf", "fonts/fa.ttf"},
             {"fr", "fonts/c.ttf", "fonts/fc.ttf"},   // position 2: the third font
             {"fr", "fonts/b.ttf", "fonts/b.ttf"},    // empty entry
             {"fr", "fonts/other.ttf", "fonts/other.ttf"},
             {"de", "fonts/a.ttf", "fonts/da.ttf"},
             {"de", "fonts/b.ttf", "fonts/b.ttf"},    // past the end of its list
             {"ja", "fonts/a.ttf", "fonts/a.ttf"},    // no font list
         }) {
        // One manager serves all rows, so the ja row, coming after de, would also show a font list
        // left over from the language before.
        m.changeLanguageByTag(c.language);
        EXPECT_EQ(m.getCurrentLanguageFontPath(c.path), c.expected) << c.language << " " << c.path;
    }
}

TEST(MultiLanguageFiles, MissingIndexKeepsEveryKey) {
    testsupport::MemoryAssets assets;
    MultiLanguageManager m;
    m.initWithFile("i18n/i18n.bin");
    // Without an index no language is known, so even en is an unknown tag and the current tag
    // stays as it was.
    m.changeLanguageByTag("en");
    EXPECT_EQ(m.getCurrentLanguageTag(), "");
    EXPECT_EQ(m.getLanguageCount(), 0);
    EXPECT_EQ(m.getString("hello"), "hello");
    EXPECT_EQ(m.getCurrentLanguageFontPath("fonts/a.ttf"), "fonts/a.ttf");
}

TEST(MultiLanguageFiles, TruncatedFilesLoadWhatIsWhole) {
    const std::string index = indexFile();
    const std::string french = frenchFile();
    // Every cut of the index and of the text file loads without reading
    // past the data; what is whole is kept.
    for (size_t cut = 0; cut <= index.size(); ++cut) {
        testsupport::MemoryAssets assets;
        assets.add("i18n/i18n.bin", index.substr(0, cut)).add("i18n/fr/data.bin", french);
        MultiLanguageManager m;
        m.initWithFile("i18n/i18n.bin");
        m.changeLanguageByTag("fr");
        // Shorter cuts only have to load without harm. The uncut run, included by the <= in the
        // loop, proves that the data itself is good.
        if (cut == index.size()) {
            EXPECT_EQ(m.getString("only2"), "seulement");
        }
    }
    for (size_t cut = 0; cut <= french.size(); ++cut) {
        testsupport::MemoryAssets assets;
        assets.add("i18n/i18n.bin", index).add("i18n/fr/data.bin", french.substr(0, cut));
        MultiLanguageManager m;
        m.initWithFile("i18n/i18n.bin");
        m.changeLanguageByTag("fr");
        // The index alone decides whether the switch happens, so it succeeds even when the text
        // file is cut to zero bytes.
        EXPECT_EQ(m.getCurrentLanguageTag(), "fr");
        // A text is either whole or absent; a partial one would match neither value.
        const std::string zero = m.getString("zero");
        EXPECT_TRUE(zero == "zero" || zero == "zéro");
    }
    // The zero-id text of kind 0 is whole after its 4 + 4 + 2 + 5 bytes.
    {
        testsupport::MemoryAssets assets;
        assets.add("i18n/i18n.bin", index).add("i18n/fr/data.bin", french.substr(0, 15));
        MultiLanguageManager m;
        m.initWithFile("i18n/i18n.bin");
        m.changeLanguageByTag("fr");
        // In UTF-8 the é takes two bytes, so the text has five and the cut at 15 falls right
        // behind it. The texts of kind 1 lie after the cut, so hello falls back to its key.
        EXPECT_EQ(m.getString("zero"), "zéro");
        EXPECT_EQ(m.getString("hello"), "hello");
    }
}

TEST(MultiLanguageFiles, HugeCountsEndWithTheData) {
    // Four key tables each claiming two billion keys, and no keys.
    std::string index = datawriter::I18nIndexWriter().addLanguage("en").addLanguage("fr").build();
    // With no keys added, the index ends in four counts of four bytes, 4 * 4 = 16, which are
    // removed here and replaced below.
    index.resize(index.size() - 16);
    // High byte first, this is 2147483647, the largest signed 32-bit value. Reserving memory by
    // such a count before checking the data left would ask for gigabytes.
    for (int i = 0; i < 4; ++i) index += std::string("\x7f\xff\xff\xff", 4);
    // The first four bytes become the same huge count, with only 12 bytes behind it.
    std::string texts(16, '\0');
    texts[0] = '\x7f';
    texts[1] = texts[2] = texts[3] = '\xff';
    testsupport::MemoryAssets assets;
    assets.add("i18n/i18n.bin", index).add("i18n/fr/data.bin", texts);
    MultiLanguageManager m;
    m.initWithFile("i18n/i18n.bin");
    m.changeLanguageByTag("fr");
    EXPECT_EQ(m.getCurrentLanguageTag(), "fr");
    EXPECT_EQ(m.getString("x"), "x");
}
