#pragma once

#include <vector>

namespace spine {

class Skeleton;
class Event;

// Kinds of time line; a time line's property id is (kind << 24) + the index of
// what it keys (bone or slot), so two time lines with one id key the same value.
enum TimelineType {
    TimelineType_Rotate = 0,
    TimelineType_Translate,
    TimelineType_Scale,
    TimelineType_Shear,
    TimelineType_Attachment,
    TimelineType_Color,
    TimelineType_Deform,
    TimelineType_Event,
    TimelineType_DrawOrder,
    TimelineType_IkConstraint,
    TimelineType_TransformConstraint,
    TimelineType_PathConstraintPosition,
    TimelineType_PathConstraintSpacing,
    TimelineType_PathConstraintMix,
    TimelineType_TwoColor,
};

// How a time line's value meets the current pose: Setup blends from the set-up
// pose (and restores it before the first key), First blends from the current
// pose but restores the set-up pose before the first key, Replace blends from
// the current pose and leaves it alone before the first key.
enum MixBlend {
    MixBlend_Setup = 0,
    MixBlend_First,
    MixBlend_Replace,
};

class Timeline {
public:
    virtual ~Timeline() = default;

    // Poses the skeleton at `time`; event time lines add the events keyed in
    // (lastTime, time] (wrapping past the end when lastTime > time) to `events`.
    virtual void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event*>* events, float alpha,
                       MixBlend blend) = 0;
    // Puts what this time line keys back to its set-up value.
    virtual void setToSetupPose(Skeleton&) {}
    virtual TimelineType getType() const = 0;
    virtual int getPropertyId() const { return int(getType()) << 24; }
    // The time of the last key (0 without keys).
    virtual float getDuration() const = 0;
};

}  // namespace spine
