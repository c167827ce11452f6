#pragma once
// Puts an in-memory asset root in place of FileUtils' current one for the
// lifetime of the object, and puts the previous root and search paths back
// afterwards.
//
//   testsupport::MemoryAssets assets;
//   assets.add("data/puz.json", "[[0,1,0,0]]");

#include <memory>
#include <string>
#include <vector>

#include "engine/io/AssetProvider.h"
#include "engine/io/MemoryAssetProvider.h"

namespace testsupport {

class MemoryAssets {
public:
    MemoryAssets();
    ~MemoryAssets();
    MemoryAssets(const MemoryAssets&) = delete;
    MemoryAssets& operator=(const MemoryAssets&) = delete;

    // Adds or replaces an asset; returns *this so files can be chained.
    MemoryAssets& add(const std::string& path, const std::string& content);
    MemoryAssets& remove(const std::string& path);
    engine::MemoryAssetProvider& provider() { return *_provider; }

private:
    std::shared_ptr<engine::MemoryAssetProvider> _provider;
    std::shared_ptr<engine::AssetProvider> _previous;
    std::vector<std::string> _previousSearchPaths;
};

}  // namespace testsupport
