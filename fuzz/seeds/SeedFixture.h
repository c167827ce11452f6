#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fuzzseeds {

// A seed file built in code, for a format or a case the sample pack has no
// example of; fuzz/seeds.txt names it "fixture:<name>". Binary formats are
// built with tools/datawriter. Each fixture is a namespace-scope object of a
// file in this folder, which registers it by being constructed:
//   const SeedFixture links("gamedata-links", [] { return bytesOf(writer.build()); });
class SeedFixture {
public:
    using Build = std::function<std::string()>;

    SeedFixture(const std::string& name, Build build);

    // Every fixture by name.
    static const std::map<std::string, Build>& all();
};

inline std::string bytesOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The first half of a file: a damaged copy, cut inside its records.
inline std::string firstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

}  // namespace fuzzseeds
