#pragma once

#include <vector>

#include "spine/Timeline.h"

namespace spine {

// Keys the draw order: per key, the slot index drawn at each position (an
// empty list means the set-up order).
class DrawOrderTimeline : public Timeline {
public:
    explicit DrawOrderTimeline(size_t frameCount);

    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event*>* events, float alpha,
               MixBlend blend) override;
    void setToSetupPose(Skeleton& skeleton) override;
    TimelineType getType() const override { return TimelineType_DrawOrder; }
    float getDuration() const override { return _frames.empty() ? 0 : _frames.back(); }

    size_t getFrameCount() const { return _frames.size(); }
    // The order must be a permutation of the slot indices, or empty.
    void setFrame(size_t frameIndex, float time, std::vector<int> drawOrder);
    const std::vector<float>& getFrames() const { return _frames; }
    const std::vector<std::vector<int>>& getDrawOrders() const { return _drawOrders; }

private:
    std::vector<float> _frames;
    std::vector<std::vector<int>> _drawOrders;
};

}  // namespace spine
