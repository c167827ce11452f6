/*
 * Keeps the name-to-builder table that fixture constructors fill and lookups read, and loads pack
 * files for the builders.
 */
#include "SeedFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fuzzseeds {

namespace {

// Built on first use, so fixtures in other files can register in whatever order their objects are
// initialised.
std::map<std::string, SeedFixture::Build>& registry() {
    static std::map<std::string, SeedFixture::Build> fixtures;
    return fixtures;
}

}  // namespace

SeedFixture::SeedFixture(const std::string& name, Build build) {
    // emplace never overwrites, so a repeated name shows up here.
    if (!registry().emplace(name, std::move(build)).second) {
        std::fprintf(stderr, "fuzzseeds: fixture %s is defined twice\n", name.c_str());
        std::abort();
    }
}

SeedFixture::SeedFixture(const std::string& name, const std::function<std::string()>& build)
    : SeedFixture(name, Build([build](const SeedPack&) { return build(); })) {}

const std::map<std::string, SeedFixture::Build>& SeedFixture::all() { return registry(); }

std::string SeedPack::file(const std::string& path) const {
    std::ifstream in(_folder + "/" + path, std::ios::binary);
    if (!in) {
        // Tells an unreadable file from an empty one, as both return no bytes.
        _missing.push_back(path);
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzzseeds
