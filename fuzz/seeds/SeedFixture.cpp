#include "SeedFixture.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzseeds {

namespace {

std::map<std::string, SeedFixture::Build>& registry() {
    static std::map<std::string, SeedFixture::Build> fixtures;
    return fixtures;
}

}  // namespace

SeedFixture::SeedFixture(const std::string& name, Build build) {
    if (!registry().emplace(name, std::move(build)).second) {
        std::fprintf(stderr, "fuzzseeds: fixture %s is defined twice\n", name.c_str());
        std::abort();
    }
}

const std::map<std::string, SeedFixture::Build>& SeedFixture::all() { return registry(); }

}  // namespace fuzzseeds
