/*
 * Swaps the provider and search paths of the shared FileUtils instance, saving both first. Search
 * paths are emptied so that the earlier ones play no part in lookups. With nested objects, the
 * inner one must go first to restore the right state.
 */
#include "support/MemoryAssets.h"

#include "engine/io/FileUtils.h"

namespace testsupport {

MemoryAssets::MemoryAssets() : _provider(std::make_shared<engine::MemoryAssetProvider>()) {
    auto* fu = engine::FileUtils::getInstance();
    _previous = fu->getAssetProvider();
    _previousSearchPaths = fu->getSearchPaths();
    fu->setSearchPaths({});
    fu->setAssetProvider(_provider);
}

MemoryAssets::~MemoryAssets() {
    auto* fu = engine::FileUtils::getInstance();
    fu->setAssetProvider(_previous);
    fu->setSearchPaths(_previousSearchPaths);
}

MemoryAssets& MemoryAssets::add(const std::string& path, const std::string& content) {
    _provider->addFile(path, content);
    return *this;
}

MemoryAssets& MemoryAssets::remove(const std::string& path) {
    _provider->removeFile(path);
    return *this;
}

}  // namespace testsupport
