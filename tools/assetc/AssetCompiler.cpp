/*
 * Turns a folder of asset sources into pack files. Each file is read whole and either copied or
 * handed to the compiler its "kind" names, and both routes end in emit(), which checks the path,
 * writes the bytes and records the path in _outputs. Faults are gathered in _errors through fail()
 * instead of stopping the loop. Once the sources are done, _outputs is compared with the previous
 * manifest to remove stale files, and a new manifest is written only if _errors is still empty.
 */
#include "assetc/AssetCompiler.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assetc/SourceKinds.h"
#include "datawriter/BigEndianWriter.h"

namespace fs = std::filesystem;

namespace assetc {

namespace {

constexpr const char* kSourceSuffix = ".src.json";

// Binary mode keeps the bytes unchanged on Windows too. An empty file counts as read: inserting
// nothing sets the fail bit on s, but only in.bad() decides the result.
bool readWholeFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

}  // namespace

void AssetCompiler::fail(const std::string& source, const std::string& what) {
    _errors.push_back(source + ": " + what);
}

bool AssetCompiler::emit(const std::string& source, const std::string& relPath, const std::string& bytes) {
    // The manifest's own name is refused because compile() writes that file last and would
    // overwrite the asset.
    if (!plainRelativePath(relPath) || relPath == kManifestName) {
        fail(source, "\"" + relPath + "\" is not a plain path inside the pack");
        return false;
    }
    if (std::find(_outputs.begin(), _outputs.end(), relPath) != _outputs.end()) {
        fail(source, relPath + " is made by two sources");
        return false;
    }
    if (!datawriter::saveFile(_outDir + "/" + relPath, bytes)) {
        fail(source, "cannot write " + relPath);
        return false;
    }
    // Recorded only after a successful save, so _outputs never lists a file that was not written.
    _outputs.push_back(relPath);
    return true;
}

void AssetCompiler::copyFile(const std::string& relPath, const std::string& bytes) {
    // The parse is only a check, with the default strict flags, and the original bytes are what
    // gets written.
    if (endsWith(relPath, ".json")) {
        rapidjson::Document doc;
        doc.Parse(bytes.data(), bytes.size());
        if (doc.HasParseError()) {
            fail(relPath, std::string("malformed JSON at byte ") + std::to_string(doc.GetErrorOffset()) + ": " +
                              rapidjson::GetParseError_En(doc.GetParseError()));
            return;
        }
    }
    emit(relPath, relPath, bytes);
}

void AssetCompiler::compileSource(const std::string& relPath, const std::string& text) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        fail(relPath, std::string("malformed JSON at byte ") + std::to_string(doc.GetErrorOffset()) + ": " +
                          rapidjson::GetParseError_En(doc.GetParseError()));
        return;
    }
    // The callback puts the source path before each message of the reader. It holds relPath by
    // reference, which is fine as r lives no longer than this call.
    SourceReader r([this, &relPath](const std::string& what) { fail(relPath, what); });
    const Value* kindValue = r.member(doc, "kind", "");
    std::string kind;
    if (!kindValue || !r.text(*kindValue, kind, "kind")) return;
    const SourceCompiler compile = findSourceCompiler(kind);
    if (!compile) return fail(relPath, "unknown kind \"" + kind + "\"");
    // The context refers to r and doc, so a kind must not keep it after returning.
    SourceContext context{r, doc, _outDir, {}};
    if (!compile(context)) return;
    // A failed emit does not stop the remaining outputs, but its entry in _errors still makes
    // compile() return false.
    for (const auto& [path, bytes] : context.outputs) emit(relPath, path, bytes);
}

bool AssetCompiler::compile(const std::string& sourceDir, const std::string& outDir) {
    _errors.clear();
    _outputs.clear();
    _outDir = outDir;
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec)) {
        fail(sourceDir, "not a folder");
        return false;
    }
    fs::create_directories(outDir, ec);
    // Testing the folder itself, not the result of creating it, also accepts one that was already
    // there.
    if (!fs::is_directory(outDir, ec)) {
        fail(outDir, "cannot make the output folder");
        return false;
    }

    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(sourceDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Hidden files and folders (editor and tool leftovers) are not assets.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // Relative paths with forward slashes serve as pack paths and manifest lines, so they come
        // out alike on each platform.
        if (it->is_regular_file(ec) && name != "README.md")
            files.push_back(fs::relative(it->path(), sourceDir, ec).generic_string());
    }
    if (ec) fail(sourceDir, "cannot list the folder: " + ec.message());
    // Directory iteration has no fixed order. Sorting keeps the manifest the same between runs,
    // and also which of two clashing sources gets the error.
    std::sort(files.begin(), files.end());

    for (const std::string& rel : files) {
        std::string content;
        if (!readWholeFile(fs::path(sourceDir) / rel, content)) {
            fail(rel, "cannot read");
            continue;
        }
        // This test must come before copyFile(), since ".src.json" also ends in ".json" and the
        // strict parse there would reject comments.
        if (endsWith(rel, kSourceSuffix))
            compileSource(rel, content);
        else
            copyFile(rel, content);
    }

    // Outputs of an earlier run that no source makes any more go.
    const fs::path manifest = fs::path(outDir) / kManifestName;
    std::string previous;
    if (readWholeFile(manifest, previous)) {
        std::istringstream lines(previous);
        std::string line;
        while (std::getline(lines, line)) {
            // If the old manifest lists a.png and b.png and this run wrote only a.png, b.png is
            // removed. The same happens to an old output whose source failed this time, as it is
            // missing from _outputs.
            if (plainRelativePath(line) && std::find(_outputs.begin(), _outputs.end(), line) == _outputs.end())
                fs::remove(fs::path(outDir) / line, ec);
        }
    }
    if (!_errors.empty()) {
        // A failed run leaves no manifest, so the build runs it again.
        fs::remove(manifest, ec);
        return false;
    }
    std::string list;
    for (const std::string& o : _outputs) list += o + "\n";
    if (!datawriter::saveFile(manifest.string(), list)) {
        fail(outDir, "cannot write the manifest");
        return false;
    }
    return true;
}

}  // namespace assetc
