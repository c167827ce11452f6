#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "orvelCore/core/SingletonT.h"

namespace kx {

class InputStream;

// The table of "Scene/flyer.bin": groups of named units of 17 values, read
// at start and kept; and the property maps of plist particle files
// (kx::Particle), each read once.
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

    // The plist particle file's property map, read through the engine's file
    // utilities on first use and kept by file name. A file that is missing or
    // holds no properties gives an empty map and is not kept.
    const engine::ValueMap& getParticleValueMapBy(const std::string& particleFile);

private:
    int _groupCount = 0;
    std::vector<std::vector<ParticleUnit>> _groups;
    std::map<std::string, engine::ValueMap> _valueMaps;
};

}  // namespace kx
