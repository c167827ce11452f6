// Any bytes as a language's "i18n/<tag>/data.bin" under a fixed index.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "datawriter/I18nIndexWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "orvelCore/core/MultiLanguageManager.h"

namespace {

// Holds the index constant and varies only the French text file, the reverse of feeding the index
// itself. The provider is built on the first call and reused, and each run gives it the new bytes
// before a fresh manager loads the index and switches to "fr".
engine::MemoryAssetProvider& assets() {
    static std::shared_ptr<engine::MemoryAssetProvider> provider = [] {
        auto p = std::make_shared<engine::MemoryAssetProvider>();
        // The last arguments cover 0 and 1 as well as -1 and 65536, the latter one more than 16
        // unsigned bits can hold.
        p->addFile("i18n/i18n.bin", datawriter::I18nIndexWriter()
                                        .addLanguage("en")
                                        .addLanguage("fr")
                                        .addKey(0, "a", 0)
                                        .addKey(1, "b", 1)
                                        .addKey(2, "c", -1)
                                        .addKey(3, "d", 65536)
                                        .build());
        engine::FileUtils::getInstance()->setAssetProvider(p);
        return p;
    }();
    return *provider;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    assets().addFile("i18n/fr/data.bin", std::string(reinterpret_cast<const char*>(data), size));
    kx::MultiLanguageManager m;
    m.initWithFile("i18n/i18n.bin");
    m.changeLanguageByTag("fr");
    // "e" is not in the index, so the lookups also cover an undeclared key.
    for (const char* key : {"a", "b", "c", "d", "e"}) {
        (void)m.getString(key, 1, true);
        (void)m.getString(key, 1, false);
    }
    return 0;
}
