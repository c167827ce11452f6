#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fuzzseeds {

// The compiled sample pack, for fixtures made from one of its files (a
// target that reads a pack file behind bytes of its own).
class SeedPack {
public:
    explicit SeedPack(std::string folder) : _folder(std::move(folder)) {}

    // The bytes of a pack file; empty, with the path kept in missing(), when
    // it cannot be read.
    std::string file(const std::string& path) const;
    const std::vector<std::string>& missing() const { return _missing; }

private:
    std::string _folder;
    mutable std::vector<std::string> _missing;
};

// A seed file built in code, for a format or a case the sample pack has no
// example of; fuzz/seeds.txt names it "fixture:<name>". Binary formats are
// built with tools/datawriter. Each fixture is a namespace-scope object of a
// file in this folder, which registers it by being constructed:
//   const SeedFixture links("gamedata-links", [] { return bytesOf(writer.build()); });
//   const SeedFixture font("sized-font", [](const SeedPack& pack) { return "\x10" + pack.file("a.ttf"); });
class SeedFixture {
public:
    using Build = std::function<std::string(const SeedPack&)>;

    SeedFixture(const std::string& name, Build build);
    SeedFixture(const std::string& name, const std::function<std::string()>& build);

    // Every fixture by name.
    static const std::map<std::string, Build>& all();
};

inline std::string bytesOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The first half of a file: a damaged copy, cut inside its records.
inline std::string firstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

}  // namespace fuzzseeds
