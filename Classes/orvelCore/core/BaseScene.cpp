/*
 * Clears the UIManager singleton's scene state when a scene initialises; entering and leaving go
 * to the engine.
 */
#include "orvelCore/core/BaseScene.h"

#include "orvelCore/ui/UIManager.h"

namespace kx {

BaseScene::~BaseScene() = default;

void BaseScene::onEnter() { engine::Scene::onEnter(); }

void BaseScene::onExit() { engine::Node::onExit(); }

bool BaseScene::init() {
    SingletonT<UIManager>::getInstance()->clearSceneState();
    return true;
}

}  // namespace kx
