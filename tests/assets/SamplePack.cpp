/*
 * Compiles the sample assets once per test process and shares the result. The first get() runs the
 * compiler into a temporary folder; later calls return the same pack, even if compiling failed, so
 * callers check its compiled flag. source() reads the uncompiled JSON instead. AssetRootScope
 * points the shared FileUtils at a folder for as long as the scope lives.
 */
#include "assets/SamplePack.h"

#include <fstream>
#include <sstream>

#include "assetc/AssetCompiler.h"
#include "engine/io/FileUtils.h"
#include "support/TempDir.h"

namespace assetstest {

const SamplePack& SamplePack::get() {
    // Static, so that it lives as long as the pack whose dir lies inside it.
    static testsupport::TempDir folder;
    static const SamplePack pack = [] {
        SamplePack p;
        p.dir = folder.file("pack");
        assetc::AssetCompiler compiler;
        p.compiled = compiler.compile(std::string(TEST_SOURCE_DIR) + "/assets", p.dir);
        p.errors = compiler.errors();
        p.outputs = compiler.outputs();
        return p;
    }();
    return pack;
}

std::shared_ptr<rapidjson::Document> SamplePack::source(const std::string& relPath) {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/assets/" + relPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    auto doc = std::make_shared<rapidjson::Document>();
    // A file that cannot be opened gives empty text, so the result is never null but carries a
    // parse error.
    doc->Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(s.data(), s.size());
    return doc;
}

AssetRootScope::AssetRootScope(const std::string& dir) {
    auto* fu = engine::FileUtils::getInstance();
    // Provider and search paths are saved before they change, so the destructor can put both back;
    // nested scopes therefore unwind correctly in reverse order.
    _previous = fu->getAssetProvider();
    _previousSearchPaths = fu->getSearchPaths();
    // With no search paths left over, earlier settings cannot redirect a lookup away from the new
    // root.
    fu->setSearchPaths({});
    fu->setAssetRoot(dir);
}

AssetRootScope::~AssetRootScope() {
    auto* fu = engine::FileUtils::getInstance();
    fu->setAssetProvider(_previous);
    fu->setSearchPaths(_previousSearchPaths);
}

}  // namespace assetstest
