// assetc SRC_DIR OUT_DIR: builds the asset pack from its readable sources.
#include <cstdio>
#include <cstring>

#include "assetc/AssetCompiler.h"

int main(int argc, char** argv) {
    const bool help = argc == 2 && std::strcmp(argv[1], "--help") == 0;
    // A lone --help lands here too, since its argc is 2: the text goes to stdout with exit code 0,
    // while a wrong argument count sends it to stderr with 2.
    if (argc != 3) {
        std::fprintf(help ? stdout : stderr,
                     "usage: assetc SRC_DIR OUT_DIR\n"
                     "Compiles the *.src.json sources below SRC_DIR into OUT_DIR and copies the other files.\n");
        return help ? 0 : 2;
    }
    assetc::AssetCompiler compiler;
    const bool ok = compiler.compile(argv[1], argv[2]);
    // Messages are printed before the result is tested, so they show even when compile returns
    // true.
    for (const std::string& e : compiler.errors()) std::fprintf(stderr, "assetc: %s\n", e.c_str());
    if (!ok) return 1;
    std::printf("assetc: %zu files in %s\n", compiler.outputs().size(), argv[2]);
    return 0;
}
