#pragma once

#include <string>
#include <vector>

namespace assetc {

// Builds the asset pack from its readable sources (see assets/README.md).
// Every file below the source folder is taken in path order:
// - "<name>.src.json" is a compiled source (JSON, comments allowed); its
//   "kind" names the compiler (the kinds are listed in SourceKinds.cpp, one
//   file per kind under kinds/) and its members name the files it writes;
// - "README.md" files are skipped;
// - every other file is copied as it is; a ".json" file must parse as the
//   game parses it.
// The outputs written are listed in "<out>/.assetc-manifest" (written last);
// outputs of an earlier run that this run no longer makes are removed.
class AssetCompiler {
public:
    static constexpr const char* kManifestName = ".assetc-manifest";

    // False when some source is malformed or a file cannot be written; the
    // other sources are still compiled, and errors() says what went wrong.
    bool compile(const std::string& sourceDir, const std::string& outDir);

    // One line per fault: "<source path>: <what>".
    const std::vector<std::string>& errors() const { return _errors; }
    // Paths of the files written, relative to the output folder, in order.
    const std::vector<std::string>& outputs() const { return _outputs; }

private:
    void compileSource(const std::string& relPath, const std::string& text);
    void copyFile(const std::string& relPath, const std::string& bytes);
    // Writes an output below the output folder; false for a path that is not
    // a plain relative path, one written twice, or a failed write.
    bool emit(const std::string& source, const std::string& relPath, const std::string& bytes);
    void fail(const std::string& source, const std::string& what);

    std::string _outDir;
    std::vector<std::string> _errors;
    std::vector<std::string> _outputs;
};

}  // namespace assetc
