#pragma once

#include "spine/TranslateTimeline.h"

namespace spine {

// Keys a bone's scale, as factors of its set-up scale.
class ScaleTimeline : public TranslateTimeline {
public:
    using TranslateTimeline::TranslateTimeline;

    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event*>* events, float alpha,
               MixBlend blend) override;
    void setToSetupPose(Skeleton& skeleton) override;
    TimelineType getType() const override { return TimelineType_Scale; }
};

}  // namespace spine
