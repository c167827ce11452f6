#pragma once
// The sample asset pack compiled from the source tree's assets/ once per test
// process (with the font the build copies in), the sources it came from, and a
// scope that serves the pack as the asset root.

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/AssetProvider.h"

namespace testsupport {

struct SamplePack {
    std::string dir;  // the compiled pack
    bool compiled = false;
    std::vector<std::string> errors;
    std::vector<std::string> outputs;

    // Compiles on first use; the folder lives until the process ends.
    static const SamplePack& get();
    // A source file of assets/ parsed as the compiler parses it (comments
    // and trailing commas allowed).
    static std::shared_ptr<rapidjson::Document> source(const std::string& relPath);
};

// Serves a folder as the asset root for the lifetime of the object.
class AssetRootScope {
public:
    explicit AssetRootScope(const std::string& dir);
    ~AssetRootScope();
    AssetRootScope(const AssetRootScope&) = delete;
    AssetRootScope& operator=(const AssetRootScope&) = delete;

private:
    std::shared_ptr<engine::AssetProvider> _previous;
    std::vector<std::string> _previousSearchPaths;
};

}  // namespace testsupport
