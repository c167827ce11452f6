#pragma once

#include "spine/CurveTimeline.h"

namespace spine {

// Keys a bone's position, added to its set-up position. Frames are stored as
// (time, x, y) triples. Scale and shear time lines share the layout.
class TranslateTimeline : public CurveTimeline {
public:
    static constexpr size_t ENTRIES = 3;

    explicit TranslateTimeline(size_t frameCount);

    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event*>* events, float alpha,
               MixBlend blend) override;
    void setToSetupPose(Skeleton& skeleton) override;
    TimelineType getType() const override { return TimelineType_Translate; }
    int getPropertyId() const override { return (int(getType()) << 24) + _boneIndex; }
    float getDuration() const override;

    void setFrame(size_t frameIndex, float time, float x, float y);
    int getBoneIndex() const { return _boneIndex; }
    void setBoneIndex(int index) { _boneIndex = index; }
    const std::vector<float>& getFrames() const { return _frames; }

protected:
    // The interpolated (x, y) at time; false before the first key.
    bool valueAt(float time, float& x, float& y) const;

    int _boneIndex = 0;
    std::vector<float> _frames;
};

}  // namespace spine
