#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spine/Timeline.h"

namespace spine {

class Skeleton;
class Event;

// A named set of time lines with a duration. Owns its time lines.
class Animation {
public:
    Animation(const std::string& name, std::vector<Timeline*> timelines, float duration);
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    const std::vector<Timeline*>& getTimelines() const { return _timelines; }

    // Takes ownership and appends.
    void addTimeline(Timeline* timeline);
    // Takes the time line out of the animation (the order of the others is
    // kept) and hands it back; null when the animation does not hold it.
    std::unique_ptr<Timeline> removeTimeline(Timeline* timeline);
    // True when a time line with that property id is present.
    bool hasTimeline(int propertyId) const;

    // Poses the skeleton; with loop, times wrap at the duration.
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event*>* events, float alpha,
               MixBlend blend) const;

private:
    std::string _name;
    std::vector<Timeline*> _timelines;
    float _duration;
};

}  // namespace spine
