// fuzzseeds MAP PACK_DIR OUT_DIR TARGET...: makes the seed folder OUT_DIR/<target>/
// of every fuzz target named, from the compiled sample pack in PACK_DIR and
// the fixtures of this folder, as the map (fuzz/seeds.txt) lists them. A
// target the map does not list gets an empty folder: it starts from an empty
// corpus. Fails for a map line of an unknown target, a pack path that matches
// no file and an unknown fixture, so the map stays true to the pack.
#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "SeedFixture.h"
#include "SeedMap.h"

namespace fs = std::filesystem;
using fuzzseeds::SeedFixture;
using fuzzseeds::SeedMap;

namespace {

// Written last, for the build to know the folders are complete.
constexpr const char* kStampName = ".built";

std::vector<std::string> errors;

void fail(const std::string& what) { errors.push_back(what); }

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail(path.string() + ": cannot be written");
}

// The pack's files as paths relative to its folder, hidden files left out.
std::vector<std::string> packFiles(const fs::path& pack) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(pack, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().filename().string().front() == '.') continue;
        files.push_back(fs::relative(it->path(), pack).generic_string());
    }
    if (ec) fail(pack.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

// Seed file name of a pack path: "pack-UI_uiform.bin".
std::string seedName(const std::string& packPath) {
    std::string name = "pack-" + packPath;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

void makeSeeds(const std::string& where, const std::vector<std::string>& seeds, const fs::path& pack,
               const std::vector<std::string>& files, const fs::path& folder) {
    const std::string prefix = SeedMap::kFixturePrefix;
    for (const std::string& seed : seeds) {
        if (seed.compare(0, prefix.size(), prefix) == 0) {
            const std::string name = seed.substr(prefix.size());
            const auto fixture = SeedFixture::all().find(name);
            if (fixture == SeedFixture::all().end()) {
                fail(where + ": no fixture " + name + " in fuzz/seeds/");
                continue;
            }
            const fuzzseeds::SeedPack reader(pack.string());
            const std::string bytes = fixture->second(reader);
            for (const std::string& path : reader.missing())
                fail(where + ": fixture " + name + " needs " + path + ", which is not in the sample pack");
            if (reader.missing().empty()) writeFile(folder / ("fixture-" + name), bytes);
            continue;
        }
        bool matched = false;
        for (const std::string& file : files) {
            if (fnmatch(seed.c_str(), file.c_str(), FNM_PATHNAME) != 0) continue;
            matched = true;
            std::string bytes;
            if (readFile(pack / file, bytes)) writeFile(folder / seedName(file), bytes);
            else fail((pack / file).string() + ": cannot be read");
        }
        if (!matched) fail(where + ": " + seed + " matches no file of the sample pack");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: fuzzseeds MAP PACK_DIR OUT_DIR TARGET...\n");
        return 2;
    }
    const std::string mapPath = argv[1];
    const fs::path pack = argv[2], out = argv[3];
    const std::set<std::string> targets(argv + 4, argv + argc);

    std::string text;
    if (!readFile(mapPath, text)) {
        std::fprintf(stderr, "fuzzseeds: %s cannot be read\n", mapPath.c_str());
        return 1;
    }
    SeedMap map;
    if (!map.parse(text, mapPath))
        for (const std::string& e : map.errors()) fail(e);
    for (const auto& [target, line] : map.targets())
        if (!targets.count(target))
            fail(mapPath + ":" + std::to_string(line.number) + ": no fuzz target " + target + " (fuzz/" + target +
                 ".cpp)");

    std::error_code ec;
    fs::remove_all(out, ec);
    const std::vector<std::string> files = packFiles(pack);
    size_t written = 0;
    for (const std::string& target : targets) {
        const fs::path folder = out / target;
        fs::create_directories(folder, ec);
        if (ec) fail(folder.string() + ": " + ec.message());
        const auto line = map.targets().find(target);
        if (line == map.targets().end() || line->second.seeds.empty()) {
            std::printf("fuzzseeds: %s has no seeds; it starts from an empty corpus\n", target.c_str());
            continue;
        }
        makeSeeds(mapPath + ":" + std::to_string(line->second.number), line->second.seeds, pack, files, folder);
        written += static_cast<size_t>(std::distance(fs::directory_iterator(folder, ec), fs::directory_iterator()));
    }
    if (errors.empty()) writeFile(out / kStampName, std::to_string(written) + " seed files\n");
    for (const std::string& e : errors) std::fprintf(stderr, "fuzzseeds: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    std::printf("fuzzseeds: %zu seed files for %zu targets in %s\n", written, targets.size(), out.c_str());
    return 0;
}
