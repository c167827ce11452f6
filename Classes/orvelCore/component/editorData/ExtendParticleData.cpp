#include "orvelCore/component/editorData/ExtendParticleData.h"

namespace kx {

const ExtendParticleData::TimeLine* ExtendParticleData::getTimeLineByType(TimeLineType type) const {
    auto it = timeLines.find(type);
    return it == timeLines.end() ? nullptr : &it->second;
}

void ExtendParticleData::TimeLineChecker::search(float p) {
    const auto& keys = _line->keys;
    const int count = static_cast<int>(keys.size());
    int i = 0;
    while (i < count && keys[i].percent <= p) ++i;
    _index = i < count ? i : count - 1;
    // The first key's segment starts at key 0, so index 0 means segment 1.
    if (_index < 1) _index = 1;
}

}  // namespace kx
