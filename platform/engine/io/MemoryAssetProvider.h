#pragma once
// Assets held in memory: tests put files in by path and FileUtils reads them
// as if they were packaged. Full paths of these files start with "/memory/".

#include <map>
#include <string>

#include "engine/io/AssetProvider.h"

namespace engine {

class MemoryAssetProvider : public AssetProvider {
public:
    // Adds or replaces a file. The path is taken as FileUtils would take it
    // (normalised, confined); false when it names no place inside the root.
    bool addFile(const std::string& path, const std::string& content);
    bool removeFile(const std::string& path);
    void clear() { _files.clear(); }
    size_t size() const { return _files.size(); }

    bool isFile(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    bool read(const std::string& path, std::string& out) const override;
    std::string rootPrefix() const override { return "/memory/"; }

private:
    std::map<std::string, std::string> _files;
};

}  // namespace engine
