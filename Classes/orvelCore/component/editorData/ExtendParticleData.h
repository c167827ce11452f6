#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "orvelCore/component/editorData/EventData.h"

namespace kx {

// The parameters of one emitter, stored under its name path.
class ExtendParticleData {
public:
    // Kind of a time line; 0 to 65 (their meanings belong to the emitter).
    using TimeLineType = int16_t;

    struct TimeLinePropertyData {
        float percent = 0.0f;
        float value = 0.0f;
    };

    struct TimeLine {
        float a = 0.0f;  // kept as read, not used by the evaluation
        float b = 0.0f;
        std::vector<TimeLinePropertyData> keys;  // ascending percent
    };

    // Evaluates one time line, caching the segment last used.
    class TimeLineChecker {
    public:
        explicit TimeLineChecker(const TimeLine* line = nullptr) : _line(line) {}
        void setTimeLine(const TimeLine* line) {
            _line = line;
            _index = -1;
        }
        // The value at `time` of a life of `duration` seconds: linear between
        // the keys around its percent, extended past the last key, the first
        // key's value before the first key; 0 without a time line or keys.
        // Inline: emitters read it for every particle of every frame.
        float getTimeLineValue(float time, float duration) {
            if (!_line) return 0.0f;
            const int count = static_cast<int>(_line->keys.size());
            if (count == 0) return 0.0f;
            // A life of no length is taken as over: its last key holds.
            const float p = duration > 0.0f ? time * 100.0f / duration : _line->keys[count - 1].percent;
            if (time == 0.0f) _index = -1;
            return getTimeLineValueAtPercent(p);
        }
        // The same at a percent of the life already worked out.
        float getTimeLineValueAtPercent(float p) {
            if (!_line) return 0.0f;
            const TimeLinePropertyData* keys = _line->keys.data();
            const int count = static_cast<int>(_line->keys.size());
            if (count < 3) {
                if (count == 0) return 0.0f;
                if (count == 1 || keys[0].value == keys[1].value) return keys[0].value;
            }
            if (p < keys[0].percent) return keys[0].value;
            if (_index < 1 || _index >= count || p >= keys[_index].percent || p < keys[_index - 1].percent) search(p);
            const TimeLinePropertyData& a = keys[_index - 1];
            const TimeLinePropertyData& b = keys[_index];
            const float span = b.percent - a.percent;
            if (span == 0.0f) return b.value;
            return a.value + (b.value - a.value) * (p - a.percent) / span;
        }
        bool hasTimeLine() const { return _line != nullptr; }

    private:
        // Caches the segment holding p: the first key above it (the last key
        // past the end), never key 0.
        void search(float p);

        const TimeLine* _line = nullptr;
        int _index = -1;
    };

    struct BlendFunc {
        int16_t src = 0;
        int16_t dst = 0;
    };

    std::string name;
    std::string namePath;
    std::string pathName;
    std::string textureFile;
    std::string packedName;
    std::string deathEffectName;
    std::string createZoneImageName;
    bool rotationFollowsDirection = false;
    bool loopForever = true;
    int8_t emitterMode = 0;
    int8_t positionType = 0;
    int totalParticles = 20;
    float duration = 1.0f;
    int loopCount = 1;
    int8_t createZoneKind = 0;
    bool zoneEdgeOnly = false;
    bool removeWhenFinished = false;
    bool separateWidthHeight = false;
    BlendFunc blendFunc;
    BlendFunc blendFuncCopy;
    bool continuousEmission = true;
    int8_t colorMode = 0;
    bool batchSharesStartColor = false;
    bool batchSharesSize = false;
    bool constantSize = false;
    bool spreadDirectionsEvenly = false;
    bool takeParentAngle = false;
    bool takeParentSpeed = false;
    bool takeParentColor = false;
    std::string dynamicTextureName;
    std::vector<EventData> emitterEvents;   // ascending percent
    std::vector<EventData> particleEvents;  // ascending percent
    std::map<TimeLineType, TimeLine> timeLines;

    // Null when the record has no time line of that type.
    const TimeLine* getTimeLineByType(TimeLineType type) const;
};

}  // namespace kx
