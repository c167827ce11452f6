#pragma once

#include <string>
#include <utility>
#include <vector>

namespace orvel {

// One step of a tutorial board, as the designer tables give it.
struct GuideStep {
    int slot = 0;                            // the tray slot whose piece is moved
    std::vector<std::pair<int, int>> cells;  // the cells the piece must cover
    std::string text;                        // language key shown while waiting
    std::string doneText;                    // language key shown after the clear
    std::string extraText;
    bool loaded = false;                     // true once read from the tables
    std::vector<int> values;
    std::vector<std::string> texts;
};

}  // namespace orvel
