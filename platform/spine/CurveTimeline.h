#pragma once

#include <vector>

#include "spine/Timeline.h"

namespace spine {

// A time line whose keys are interpolated: linearly, stepped (holding a key's
// value until the next key) or along a Bezier curve (cx1, cy1, cx2, cy2 in 0..1).
class CurveTimeline : public Timeline {
public:
    explicit CurveTimeline(size_t frameCount);

    size_t getFrameCount() const { return _frameCount; }
    void setLinear(size_t frameIndex);
    void setStepped(size_t frameIndex);
    void setCurve(size_t frameIndex, float cx1, float cy1, float cx2, float cy2);
    // The eased 0..1 position between key frameIndex and the next.
    float getCurvePercent(size_t frameIndex, float percent) const;

protected:
    enum CurveType : unsigned char { Linear, Stepped, Bezier };
    struct Curve {
        CurveType type = Linear;
        float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    };
    size_t _frameCount;
    std::vector<Curve> _curves;
};

}  // namespace spine
