#pragma once

#include "spine/CurveTimeline.h"

namespace spine {

// Keys a bone's rotation, in degrees added to its set-up rotation. Frames are
// stored as (time, degrees) pairs.
class RotateTimeline : public CurveTimeline {
public:
    static constexpr size_t ENTRIES = 2;

    explicit RotateTimeline(size_t frameCount);

    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event*>* events, float alpha,
               MixBlend blend) override;
    void setToSetupPose(Skeleton& skeleton) override;
    TimelineType getType() const override { return TimelineType_Rotate; }
    int getPropertyId() const override { return (int(TimelineType_Rotate) << 24) + _boneIndex; }
    float getDuration() const override;

    void setFrame(size_t frameIndex, float time, float degrees);
    int getBoneIndex() const { return _boneIndex; }
    void setBoneIndex(int index) { _boneIndex = index; }
    std::vector<float>& getFrames() { return _frames; }
    const std::vector<float>& getFrames() const { return _frames; }

private:
    int _boneIndex = 0;
    std::vector<float> _frames;
};

}  // namespace spine
