#pragma once
#include <cstdint>
// Access to the packaged assets and to the app's writable folder.
//
// One process-wide instance serves every reader. A subclass may take its place
// (setDelegate) to change how whole files are read; it inherits the asset
// root, the search paths and the writable path of the instance it replaces.
//
// Asset paths are relative to the asset root. A path is normalised first
// ("a/./b" and "a//b" are "a/b", "a/../b" is "b"); a path that climbs above the
// root, an absolute path that does not lie under the root's own full path, and
// a path with a NUL byte name no asset and read as missing. So data can never
// make the game read a file outside its assets.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Value.h"
#include "engine/io/AssetProvider.h"

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    // Replaces the instance (the old one is deleted). The new instance takes
    // over the old one's asset provider, search paths and writable path.
    // nullptr puts a plain FileUtils back in place, keeping those settings.
    static void setDelegate(FileUtils* delegate);
    // Deletes the instance and its settings; the next getInstance starts over.
    static void destroyInstance();

    virtual ~FileUtils();
    virtual bool init();

    // Whole-file reads; empty results when the file is missing or refused.
    virtual std::string getStringFromFile(const std::string& filename);
    virtual Data getDataFromFile(const std::string& filename);

    virtual bool isFileExist(const std::string& filename) const;
    virtual bool isDirectoryExist(const std::string& dirPath) const;
    // The full path under which `filename` is found through the search paths
    // (the asset root's full path followed by the resolved relative path), or
    // an empty text when it is found nowhere.
    virtual std::string fullPathForFilename(const std::string& filename) const;
    // The writable folder, always ending with '/'.
    virtual std::string getWritablePath() const;

    // Property lists (XML plists): a missing or malformed file gives an empty result.
    virtual ValueMap getValueMapFromFile(const std::string& filename);
    virtual ValueMap getValueMapFromData(const char* data, int size);
    virtual ValueVector getValueVectorFromFile(const std::string& filename);

    // Search paths are folders below the asset root, tried in order before
    // the root itself (which is always tried last). Entries that leave the
    // root are dropped.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Serves assets from a folder of the file system.
    void setAssetRoot(const std::string& dir);
    // Serves assets from any provider (tests use MemoryAssetProvider).
    void setAssetProvider(std::shared_ptr<AssetProvider> provider);
    std::shared_ptr<AssetProvider> getAssetProvider() const { return _provider; }
    void setWritablePath(const std::string& dir);

    // Changes whenever the way names resolve may change (search paths, asset
    // provider, the instance): caches of resolved names compare it.
    static std::uint64_t resolutionGeneration();

    // Normalises a relative asset path; false when it is absolute, holds a
    // NUL byte or climbs above the root. "" and "." give "" (the root).
    static bool normalizeAssetPath(const std::string& path, std::string& out);

protected:
    FileUtils();

    // The engine's own whole-file read (not virtual: the engine's loaders,
    // the plist reader among them, read through it whatever subclass is installed).
    bool readAsset(const std::string& filename, std::string& out) const;
    // Resolves `filename` to a provider path; false when it is found nowhere.
    bool resolve(const std::string& filename, std::string& providerPath) const;

private:
    void adoptSettings(const FileUtils& other);
    bool toRelative(const std::string& path, std::string& rel) const;

    std::shared_ptr<AssetProvider> _provider;
    std::vector<std::string> _searchPaths;   // as given, normalised
    std::string _writablePath;               // ends with '/'
};

}  // namespace engine
