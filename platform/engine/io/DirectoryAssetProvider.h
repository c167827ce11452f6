#pragma once
// Assets served from a folder of the file system.

#include <cstddef>
#include <string>

#include "engine/io/AssetProvider.h"

namespace engine {

class DirectoryAssetProvider : public AssetProvider {
public:
    // Files larger than this are treated as unreadable.
    static constexpr size_t kMaxFileSize = size_t(256) << 20;

    explicit DirectoryAssetProvider(const std::string& root);

    bool isFile(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    bool read(const std::string& path, std::string& out) const override;
    std::string rootPrefix() const override { return _root; }

private:
    std::string _root;  // absolute, ends with '/'
};

}  // namespace engine
