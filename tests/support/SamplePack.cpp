/*
 * Compiles the source assets into a temporary folder on first use and lets a test serve a folder
 * as the asset root. Failures are not raised here but kept in the pack's fields for the tests to
 * check. AssetRootScope changes engine-wide lookup state, so overlapping scopes must end in
 * reverse order.
 */
#include "support/SamplePack.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assetc/AssetCompiler.h"
#include "engine/io/FileUtils.h"
#include "support/TempDir.h"

namespace testsupport {

const SamplePack& SamplePack::get() {
    // Constructed before the pack and so destroyed after it; the pack's path points into this
    // folder.
    static testsupport::TempDir folder;
    static const SamplePack pack = [] {
        SamplePack p;
        p.dir = folder.file("pack");
        assetc::AssetCompiler compiler;
        p.compiled = compiler.compile(std::string(TEST_SOURCE_DIR) + "/assets", p.dir);
        p.errors = compiler.errors();
        p.outputs = compiler.outputs();
        // The pack's font comes from the system at build time, as the build's pack has it.
        std::error_code error;
        // A failure here is not tested by itself, because the copy then fails too and sets the
        // same error code.
        std::filesystem::create_directories(p.dir + "/fonts", error);
        std::filesystem::copy_file(PACK_FONT_FILE, p.dir + "/fonts/DejaVuSansMono.ttf",
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) p.errors.push_back(std::string("the pack's font ") + PACK_FONT_FILE + ": " + error.message());
        return p;
    }();
    return pack;
}

// The result is never null: a missing file reads as empty text and gives a document with a parse
// error, which the caller has to check.
std::shared_ptr<rapidjson::Document> SamplePack::source(const std::string& relPath) {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/assets/" + relPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    auto doc = std::make_shared<rapidjson::Document>();
    doc->Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(s.data(), s.size());
    return doc;
}

AssetRootScope::AssetRootScope(const std::string& dir) {
    auto* fu = engine::FileUtils::getInstance();
    // Both values are read before the calls below change them, as the destructor restores them.
    _previous = fu->getAssetProvider();
    _previousSearchPaths = fu->getSearchPaths();
    fu->setSearchPaths({});
    fu->setAssetRoot(dir);
}

AssetRootScope::~AssetRootScope() {
    auto* fu = engine::FileUtils::getInstance();
    fu->setAssetProvider(_previous);
    fu->setSearchPaths(_previousSearchPaths);
}

}  // namespace testsupport
