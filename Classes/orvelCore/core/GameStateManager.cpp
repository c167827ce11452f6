/*
 * Looks up a factory by id, has it build a scene and hands the result to the director.
 */
#include "orvelCore/core/GameStateManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace kx {

void GameStateManager::regiterGameState(int stateId, SceneFactory factory) {
    _factories[stateId] = std::move(factory);
}

engine::Scene* GameStateManager::getScene(int stateId) const {
    auto it = _factories.find(stateId);
    // An empty std::function can be registered, and calling it would throw, so it counts as
    // unknown.
    if (it == _factories.end() || !it->second) return nullptr;
    return it->second();
}

bool GameStateManager::setGameState(int stateId, bool run, const SceneWrapper& wrapper) {
    engine::Scene* scene = getScene(stateId);
    if (!scene) return false;
    auto* director = engine::Director::getInstance();
    // The wrapper is ignored here, as there is no running scene to replace.
    if (run) {
        director->runWithScene(scene);
        return true;
    }
    if (wrapper) {
        scene = wrapper(scene);
        if (!scene) return false;
    }
    director->replaceScene(scene);
    return true;
}

}  // namespace kx
