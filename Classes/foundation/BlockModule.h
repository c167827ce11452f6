#pragma once

#include <vector>

namespace orvel {

// Three pools of piece type ids; a deal takes one id from each.
struct BlockModule {
    std::vector<int> list0;
    std::vector<int> list1;
    std::vector<int> list2;
};

}  // namespace orvel
