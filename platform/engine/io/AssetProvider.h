#pragma once
// Where FileUtils finds the packaged assets. A provider answers for paths that
// are already normalised and confined (relative, no "." or ".." segments, no
// empty segments), so it never has to judge a path itself.

#include <string>

namespace engine {

class AssetProvider {
public:
    virtual ~AssetProvider() = default;

    // True when `path` names a regular file.
    virtual bool isFile(const std::string& path) const = 0;
    // True when `path` names a folder ("" is the root and always exists).
    virtual bool isDirectory(const std::string& path) const = 0;
    // Reads the whole file into `out`; false (and `out` empty) when it cannot.
    virtual bool read(const std::string& path, std::string& out) const = 0;
    // The text that full paths of this provider start with (ends with '/').
    virtual std::string rootPrefix() const = 0;
};

}  // namespace engine
