#pragma once

namespace engine {

// Something that can be started and stopped (an emitter, a sound).
class PlayableProtocol {
public:
    virtual ~PlayableProtocol() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

}  // namespace engine
