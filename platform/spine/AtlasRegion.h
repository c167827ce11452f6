#pragma once

#include <string>
#include <vector>

namespace spine {

class AtlasPage;

// A named rectangle of an atlas page, in pixels, with its texture coordinates.
// When rotated, the region is stored turned by 90 degrees on the page.
class AtlasRegion {
public:
    AtlasPage* page = nullptr;
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;  // the region's unrotated size
    int originalWidth = 0, originalHeight = 0;
    float offsetX = 0, offsetY = 0;  // of the packed rectangle inside the original, from bottom left
    int index = -1;
    bool rotate = false;
    int degrees = 0;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    std::vector<int> splits;
    std::vector<int> pads;
};

}  // namespace spine
