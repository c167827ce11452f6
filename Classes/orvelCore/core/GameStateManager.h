#pragma once

#include <functional>
#include <map>

#include "orvelCore/core/SingletonT.h"

namespace engine {
class Scene;
}

namespace kx {

// Scene registry: a factory per state id. Every request builds a fresh scene.
class GameStateManager {
public:
    using SceneFactory = std::function<engine::Scene*()>;
    using SceneWrapper = std::function<engine::Scene*(engine::Scene*)>;

    // Stores the factory under the id, replacing one stored before.
    void regiterGameState(int stateId, SceneFactory factory);

    // A new scene from the id's factory; null for an unknown id or when the
    // factory gives none. Nothing is cached or registered by the call.
    engine::Scene* getScene(int stateId) const;

    // Makes the id's scene and runs it as the first scene (run flag) or
    // replaces the running scene with it, passed through the wrapper when one
    // is given (a transition, say). False for an unknown id or a null scene.
    bool setGameState(int stateId, bool run, const SceneWrapper& wrapper = nullptr);

    int getCurrentStateId() const { return _currentStateId; }

private:
    int _currentStateId = -1;
    std::map<int, SceneFactory> _factories;
};

}  // namespace kx
