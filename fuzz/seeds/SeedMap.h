#pragma once

#include <map>
#include <string>
#include <vector>

namespace fuzzseeds {

// fuzz/seeds.txt: one line per fuzz target, its name followed by its seeds,
// separated by blanks; "#" starts a comment. A seed is either a path in the
// compiled sample pack, where "*", "?" and "[...]" match within one folder
// ("plist/*.plist"), or "fixture:<name>", a file built by a SeedFixture.
class SeedMap {
public:
    struct Line {
        int number = 0;
        std::vector<std::string> seeds;
    };

    // False with errors() filled for a target named twice.
    bool parse(const std::string& text, const std::string& fileName);

    const std::map<std::string, Line>& targets() const { return _targets; }
    const std::vector<std::string>& errors() const { return _errors; }

    static constexpr const char* kFixturePrefix = "fixture:";

private:
    std::map<std::string, Line> _targets;
    std::vector<std::string> _errors;
};

}  // namespace fuzzseeds
