// Any bytes as an indirection file: as the meta file of the asset read, and
// as that of a piece, so chains and cycles are reached too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "orvelCore/core/FileUtilsExtendAndroid.h"
#include "orvelCore/core/InputStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::shared_ptr<engine::MemoryAssetProvider> assets = [] {
        engine::setLogSink([](const std::string&) {});
        auto provider = std::make_shared<engine::MemoryAssetProvider>();
        engine::FileUtils::getInstance()->setAssetProvider(provider);
        engine::FileUtils::setDelegate(new kx::FileUtilsExtendAndroid());
        return provider;
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    assets->clear();
    assets->addFile("x.meta", bytes);
    assets->addFile("p/b.meta", bytes);
    assets->addFile("p/a", "first piece");
    assets->addFile("p/c", "");
    auto* fu = engine::FileUtils::getInstance();
    (void)fu->getStringFromFile("x");
    (void)fu->getDataFromFile("p/b");
    kx::InputStream s(std::string("x"));
    (void)s.ReadStringUTF8();
    return 0;
}
