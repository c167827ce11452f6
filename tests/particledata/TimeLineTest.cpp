// Evaluating an emitter's time line over a life.
#include <gtest/gtest.h>

#include <vector>

#include "orvelCore/component/editorData/ExtendParticleData.h"

using Line = kx::ExtendParticleData::TimeLine;
using Checker = kx::ExtendParticleData::TimeLineChecker;

TEST(TimeLine, ValuesAcrossALife) {
    struct Case {
        const char* what;
        std::vector<kx::ExtendParticleData::TimeLinePropertyData> keys;
        float time, duration, value;
    };
    // The place in percent is time / duration * 100, and the value is interpolated between the
    // keys around it: 0.5 of 2 is 25 percent, giving 2.5. Past the last key the slope is kept, so
    // 0 to 10 over 50 percent reaches 20 at 100. A length of 0 gives the last key's value.
    const std::vector<Case> cases = {
        {"two equal keys", {{0, 5}, {100, 5}}, 0.7f, 1, 5},
        {"a quarter of the way", {{0, 0}, {100, 10}}, 0.5f, 2, 2.5f},
        {"the start", {{0, 0}, {100, 10}}, 0, 2, 0},
        {"the end", {{0, 0}, {100, 10}}, 2, 2, 10},
        {"the second segment", {{0, 0}, {50, 10}, {100, 30}}, 0.75f, 1, 20},
        {"past the last key the last segment goes on", {{0, 0}, {50, 10}}, 1, 1, 20},
        {"before the first key its value", {{20, 4}, {100, 10}}, 0.1f, 1, 4},
        {"one key", {{30, 7}}, 0.5f, 1, 7},
        {"no keys", {}, 0.5f, 1, 0},
        {"a life of no length", {{0, 0}, {100, 10}}, 0.5f, 0, 10},
        {"two keys at one percent", {{50, 1}, {50, 3}}, 0.5f, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Line line;
        line.keys = c.keys;
        // The checker is given the address of the line, so the line has to outlive it. A new one
        // per case keeps cached state from carrying over.
        Checker checker(&line);
        EXPECT_FLOAT_EQ(checker.getTimeLineValue(c.time, c.duration), c.value);
    }
    EXPECT_EQ(Checker().getTimeLineValue(0.5f, 1), 0.0f);
}

TEST(TimeLine, TheCachedSegmentFollowsTimeBothWays) {
    Line line;
    line.keys = {{0, 0}, {25, 10}, {50, 0}, {100, 100}};
    Checker checker(&line);
    // One checker serves all steps, so the segment found last has to be left in both directions,
    // and 0 to 0.5 skips one.
    const std::vector<std::pair<float, float>> steps = {
        {0, 0}, {0.125f, 5}, {0.375f, 5}, {0.75f, 50}, {0.25f, 10}, {0.1f, 4}, {0, 0}, {0.5f, 0}};
    for (const auto& [time, value] : steps) EXPECT_FLOAT_EQ(checker.getTimeLineValue(time, 1), value) << time;
}
