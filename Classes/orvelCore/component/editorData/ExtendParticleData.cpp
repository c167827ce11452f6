#include "orvelCore/component/editorData/ExtendParticleData.h"

namespace kx {

const ExtendParticleData::TimeLine* ExtendParticleData::getTimeLineByType(TimeLineType type) const {
    auto it = timeLines.find(type);
    return it == timeLines.end() ? nullptr : &it->second;
}

float ExtendParticleData::TimeLineChecker::getTimeLineValue(float time, float duration) {
    if (!_line || _line->keys.empty()) return 0.0f;
    const auto& keys = _line->keys;
    const int count = static_cast<int>(keys.size());
    if (count == 1) return keys[0].value;
    if (count == 2 && keys[0].value == keys[1].value) return keys[0].value;
    // A life of no length is taken as over: its last key holds.
    const float p = duration > 0.0f ? time * 100.0f / duration : keys[count - 1].percent;
    if (p < keys[0].percent) return keys[0].value;

    auto search = [&] {
        int i = 0;
        while (i < count && keys[i].percent <= p) ++i;
        _index = i < count ? i : count - 1;
        // The first key's segment starts at key 0, so index 0 means segment 1.
        if (_index < 1) _index = 1;
    };
    if (time == 0.0f || _index < 1 || _index >= count) search();
    if (p >= keys[_index].percent || p < keys[_index - 1].percent) search();

    const auto& a = keys[_index - 1];
    const auto& b = keys[_index];
    const float span = b.percent - a.percent;
    if (span == 0.0f) return b.value;
    return a.value + (b.value - a.value) * (p - a.percent) / span;
}

}  // namespace kx
