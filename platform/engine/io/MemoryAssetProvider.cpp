/*
 * Keeps files in a sorted map from normalised path to content; folders are not stored but inferred
 * from the keys. Paths are normalised only when files are added or removed, so the lookups need a
 * path that is normalised already.
 */
#include "engine/io/MemoryAssetProvider.h"

#include "engine/io/FileUtils.h"

namespace engine {

bool MemoryAssetProvider::addFile(const std::string& path, const std::string& content) {
    std::string key;
    if (!FileUtils::normalizeAssetPath(path, key) || key.empty()) return false;
    _files[key] = content;
    return true;
}

bool MemoryAssetProvider::removeFile(const std::string& path) {
    std::string key;
    if (!FileUtils::normalizeAssetPath(path, key)) return false;
    return _files.erase(key) > 0;
}

bool MemoryAssetProvider::isFile(const std::string& path) const {
    return _files.count(path) > 0;
}

bool MemoryAssetProvider::isDirectory(const std::string& path) const {
    if (path.empty()) return true;
    std::string prefix = path + "/";
    // With "a/b.txt" stored, "a" seeks "a/" and lands on that key; "ab/c" alone fails the prefix
    // test.
    auto it = _files.lower_bound(prefix);
    return it != _files.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

bool MemoryAssetProvider::read(const std::string& path, std::string& out) const {
    auto it = _files.find(path);
    if (it == _files.end()) {
        out.clear();
        return false;
    }
    out = it->second;
    return true;
}

}  // namespace engine
