#pragma once

#include <map>
#include <string>
#include <vector>

namespace kx {

// A packed atlas: the frames of one texture, each a list of rectangles.
struct PackedInfo {
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    std::string name;
    std::string textureFile;
    std::map<std::string, std::vector<Rect>> frames;
};

}  // namespace kx
