/*
 * Splits the map text into one entry per target, collecting errors rather than stopping at the
 * first; entries and errors add up over repeated calls.
 */
#include "SeedMap.h"

#include <sstream>

namespace fuzzseeds {

bool SeedMap::parse(const std::string& text, const std::string& fileName) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string target;
        // Blank and comment-only lines are skipped but still counted, so numbers match the file.
        if (!(words >> target)) continue;
        Line entry{number, {}};
        for (std::string seed; words >> seed;) entry.seeds.push_back(seed);
        // The first listing wins; a repeat's seeds are dropped.
        auto [at, added] = _targets.emplace(target, entry);
        if (!added)
            _errors.push_back(fileName + ":" + std::to_string(number) + ": " + target + " is already listed on line " +
                              std::to_string(at->second.number));
    }
    return _errors.empty();
}

}  // namespace fuzzseeds
