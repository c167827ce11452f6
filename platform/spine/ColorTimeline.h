/*
 * Stores colour keys for one slot in a single flat float list, while the curve between keys is
 * kept by the base class under the same frame index.
 */
#pragma once

#include "spine/CurveTimeline.h"

namespace spine {

// Keys a slot's colour. Frames are stored as (time, r, g, b, a).
class ColorTimeline : public CurveTimeline {
public:
    // The stride from one key to the next: key 2 starts at index 10, with its time there and its
    // alpha at 14.
    static constexpr size_t ENTRIES = 5;

    explicit ColorTimeline(size_t frameCount);

    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event*>* events, float alpha,
               MixBlend blend) override;
    void setToSetupPose(Skeleton& skeleton) override;
    TimelineType getType() const override { return TimelineType_Color; }
    int getPropertyId() const override { return (int(TimelineType_Color) << 24) + _slotIndex; }
    float getDuration() const override;

    void setFrame(size_t frameIndex, float time, float r, float g, float b, float a);
    int getSlotIndex() const { return _slotIndex; }
    void setSlotIndex(int index) { _slotIndex = index; }
    // Holds ENTRIES floats per key, so its size is not the key count; getFrameCount() gives that.
    const std::vector<float>& getFrames() const { return _frames; }

private:
    int _slotIndex = 0;
    std::vector<float> _frames;
};

}  // namespace spine
