#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// Builds a "gamedata.bin" holding only the endless generator's tables: one
// strategy (for every score and every board value) linking the modules, each
// module a row of three piece-id lists written as text ("1,2,3"). The first
// module's first list is the base pool.
std::vector<uint8_t> buildStrategyTables(const std::vector<std::array<std::string, 3>>& modules);

}  // namespace datawriter
