/*
 * Holds the time lines of one animation and poses a skeleton by running them in list order. The
 * raw pointers in the list are owned here: they are deleted with the animation unless
 * removeTimeline hands them back first.
 */
#include "spine/Animation.h"

#include <algorithm>
#include <cmath>

namespace spine {

Animation::Animation(const std::string& name, std::vector<Timeline*> timelines, float duration)
    : _name(name), _timelines(std::move(timelines)), _duration(duration) {}

Animation::~Animation() {
    for (Timeline* t : _timelines) delete t;
}

void Animation::addTimeline(Timeline* timeline) {
    if (timeline) _timelines.push_back(timeline);
}

std::unique_ptr<Timeline> Animation::removeTimeline(Timeline* timeline) {
    auto it = std::find(_timelines.begin(), _timelines.end(), timeline);
    if (it == _timelines.end()) return nullptr;
    _timelines.erase(it);
    return std::unique_ptr<Timeline>(timeline);
}

bool Animation::hasTimeline(int propertyId) const {
    for (const Timeline* t : _timelines)
        if (t->getPropertyId() == propertyId) return true;
    return false;
}

void Animation::apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event*>* events,
                      float alpha, MixBlend blend) const {
    // With a duration of 2, time 5 becomes 1. A lastTime of 0 or below is left alone, so a
    // negative "nothing played yet" value still lies before a key at 0. A duration of 0 skips the
    // wrap, as fmod by 0 gives NaN.
    if (loop && _duration > 0) {
        time = std::fmod(time, _duration);
        if (lastTime > 0) lastTime = std::fmod(lastTime, _duration);
    }
    for (Timeline* t : _timelines) t->apply(skeleton, lastTime, time, events, alpha, blend);
}

}  // namespace spine
