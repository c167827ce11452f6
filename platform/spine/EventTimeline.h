#pragma once

#include <memory>
#include <vector>

#include "spine/Timeline.h"

namespace spine {

class Event;

// Fires key-frame events. Owns its events; keys are kept in time order.
class EventTimeline : public Timeline {
public:
    explicit EventTimeline(size_t frameCount);
    ~EventTimeline() override;

    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event*>* events, float alpha,
               MixBlend blend) override;
    TimelineType getType() const override { return TimelineType_Event; }
    float getDuration() const override { return _frames.empty() ? 0 : _frames.back(); }

    size_t getFrameCount() const { return _frames.size(); }
    // Takes ownership of the event.
    void setFrame(size_t frameIndex, Event* event);
    const std::vector<float>& getFrames() const { return _frames; }
    const std::vector<std::unique_ptr<Event>>& getEvents() const { return _events; }

private:
    std::vector<float> _frames;
    std::vector<std::unique_ptr<Event>> _events;
};

}  // namespace spine
