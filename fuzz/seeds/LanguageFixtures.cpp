// Languages: an index with aliases, font lists and keys of all four kinds for
// the languages the fuzz targets give texts to, and a text file with every
// kind, an empty text and ids beyond the index.
#include <string>

#include "SeedFixture.h"
#include "datawriter/I18nIndexWriter.h"
#include "datawriter/LanguageTextWriter.h"

namespace fuzzseeds {
namespace {

std::string languageIndex() {
    return datawriter::I18nIndexWriter()
        .addAlias("zh-Hans", "zh")
        .addAlias("a", "en")
        .addFontList("en", {"fonts/a.ttf", "fonts/b.fnt"})
        .addFontList("fr", {})
        .addLanguage("en")
        .addLanguage("fr")
        .addLanguage("de")
        .addLanguage("a")
        .addKey(0, "a", 0)
        .addKey(1, "a", 1)
        .addKey(1, "", 2)
        .addKey(2, "b", -1)
        .addKey(3, "d", 65536)
        .build();
}

const SeedFixture i18nIndex("i18n-index", languageIndex);
const SeedFixture i18nIndexCut("i18n-index-cut", [] { return firstHalf(languageIndex()); });

std::string languageTexts() {
    return datawriter::LanguageTextWriter()
        .addText(0, 0, "zéro")
        .addText(1, 1, "one {0}")
        .addText(1, 2, "")
        .addText(2, -1, "minus")
        .addText(3, 65536, "far \xF0\x9F\x98\x80")
        .addText(3, 7, "unused")
        .build();
}

const SeedFixture i18nTexts("i18n-texts", languageTexts);
const SeedFixture i18nTextsCut("i18n-texts-cut", [] { return firstHalf(languageTexts()); });

}  // namespace
}  // namespace fuzzseeds
