#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datawriter {

// Builds "Scene/scene.config": actor resource types, four-text records and
// the images drawn with additive blending.
class SceneConfigWriter {
public:
    struct ActorClass {
        bool flag = false;
        int8_t resType = 0;
        int8_t extra1 = 0;
        int8_t extra2 = 0;
        std::string aniFileName;
    };

    struct Image {
        std::string name;
        bool additive = false;
    };

    std::array<int16_t, 4> header{};
    std::vector<ActorClass> classes;
    std::vector<std::array<std::string, 4>> records;
    std::vector<Image> images;

    std::vector<uint8_t> build() const;
};

}  // namespace datawriter
