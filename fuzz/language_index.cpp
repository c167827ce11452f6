// Any bytes as "i18n/i18n.bin", then a switch to each declared language and
// the lookups that use what was read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "datawriter/LanguageTextWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "orvelCore/core/MultiLanguageManager.h"

namespace {

// Keeps one in-memory provider for the whole process, with fixed text files, and puts each input
// into it as the index. A fresh manager then loads that index, so no language list carries over
// between runs, and the tags it reports drive the lookups.
engine::MemoryAssetProvider& assets() {
    static std::shared_ptr<engine::MemoryAssetProvider> provider = [] {
        auto p = std::make_shared<engine::MemoryAssetProvider>();
        const std::string texts =
            datawriter::LanguageTextWriter().addText(1, 1, "one").addText(2, 0, "zero").build();
        // Four tags share one text file; an index may declare others, which get no text file here.
        for (const char* tag : {"en", "fr", "de", "a"}) p->addFile(std::string("i18n/") + tag + "/data.bin", texts);
        engine::FileUtils::getInstance()->setAssetProvider(p);
        return p;
    }();
    return *provider;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Must come before initWithFile: the first call to assets() also installs the provider the
    // manager reads through.
    assets().addFile("i18n/i18n.bin", std::string(reinterpret_cast<const char*>(data), size));
    kx::MultiLanguageManager m;
    m.initWithFile("i18n/i18n.bin");
    for (const std::string& tag : m.getExistLanguageTag()) {
        m.changeLanguageByTag(tag);
        (void)m.getString("a", 1, true);
        (void)m.getString("", 3, false);
        (void)m.isStringExists("a");
        (void)m.getCurrentLanguageFontPath("a");
        (void)m.getCurrentLanguageFontPath("");
    }
    return 0;
}
