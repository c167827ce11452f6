/*
 * Reads a binary table of named units into groups, and separately caches the property maps of
 * plist particle files. Counts below zero are read as 0, and the loops stop once the stream has
 * overrun.
 */
#include "orvelCore/effects/ParticleDataManager.h"

#include <algorithm>

#include "orvelCore/core/DataFileReport.h"
#include "engine/io/FileUtils.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

void ParticleDataManager::initWithFile(const std::string& path) {
    InputStream s(path);
    init(s);
    DataFileReport::checkStream(path, s);
}

void ParticleDataManager::init(InputStream& s) {
    _groupCount = 0;
    _groups.clear();
    // Entries of triples ahead of the groups are not kept.
    const int entries = std::max<int>(0, s.ReadJInt16());
    for (int i = 0; i < entries && !s.overrun(); ++i) {
        const int triples = std::max<int>(0, s.ReadJInt16());
        // A triple is three 16-bit values, 6 bytes, so 4 triples skip 24.
        s.Skip(triples * 6);
    }
    if (s.overrun()) return;
    _groupCount = std::max<int>(0, s.ReadJInt16());
    for (int g = 0; g < _groupCount && !s.overrun(); ++g) {
        std::vector<ParticleUnit> group;
        const int units = std::max<int>(0, s.ReadJInt16());
        for (int u = 0; u < units && !s.overrun(); ++u) {
            ParticleUnit unit;
            // The first value stands ahead of the name in the stream, the other 16 after it.
            unit.values[0] = s.ReadJInt16();
            unit.name = s.ReadStringUTF8();
            for (size_t v = 1; v < unit.values.size(); ++v) unit.values[v] = s.ReadJInt16();
            if (!s.overrun()) group.push_back(std::move(unit));
        }
        // A group cut before its first whole unit is dropped.
        if (s.overrun() && group.empty()) break;
        _groups.push_back(std::move(group));
    }
}

const engine::ValueMap& ParticleDataManager::getParticleValueMapBy(const std::string& particleFile) {
    // Static, so the returned reference stays valid; map entries also keep their address when
    // others are added.
    static const engine::ValueMap kNone;
    auto it = _valueMaps.find(particleFile);
    if (it != _valueMaps.end()) return it->second;
    engine::ValueMap properties = engine::FileUtils::getInstance()->getValueMapFromFile(particleFile);
    if (properties.empty()) return kNone;
    return _valueMaps.emplace(particleFile, std::move(properties)).first->second;
}

}  // namespace kx
