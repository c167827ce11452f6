#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "orvelCore/core/SingletonT.h"

namespace kx {

class InputStream;

// The table of "Scene/flyer.bin": groups of named units of 17 values, read
// at start and kept.
//
// Reached through kx::SingletonT<kx::ParticleDataManager>; engine thread only.
class ParticleDataManager : public SingletonT<ParticleDataManager> {
public:
    struct ParticleUnit {
        std::string name;
        std::array<int16_t, 17> values{};
    };

    ParticleDataManager() = default;

    // A missing file gives no groups; a cut file keeps the units read whole
    // before the cut (the group count stays as read).
    void initWithFile(const std::string& path);
    void init(InputStream& stream);

    int getGroupCount() const { return _groupCount; }
    const std::vector<std::vector<ParticleUnit>>& getGroups() const { return _groups; }

private:
    int _groupCount = 0;
    std::vector<std::vector<ParticleUnit>> _groups;
};

}  // namespace kx
