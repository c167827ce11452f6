/*
 * Builds orthographic cameras and ties them to the scene they are in: entering registers the
 * camera, leaving removes it, and a depth change in between marks the scene's camera order as out
 * of date.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

Camera* Camera::s_visitingCamera = nullptr;

Camera* Camera::create() {
    Size s = Director::getInstance()->getWinSize();
    return createOrthographic(s.width, s.height, -1024.f, 1024.f);
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
    auto* c = new Camera();
    return autoreleaseIfInited(c, c->initOrthographic(width, height, nearPlane, farPlane));
}

bool Camera::initOrthographic(float width, float height, float nearPlane, float farPlane) {
    // The visible area starts at (0, 0) in one corner and is not centred on the camera.
    _projection = Mat4::createOrthographicOffCenter(0, width, 0, height, nearPlane, farPlane);
    return true;
}

Camera* Camera::getDefaultCamera() {
    Scene* s = Director::getInstance()->getRunningScene();
    return s ? s->getDefaultCamera() : nullptr;
}

void Camera::setDepth(int8_t depth) {
    _depth = depth;
    if (_scene) _scene->setCamerasOrderDirty();
}

Mat4 Camera::getViewMatrix() const { return getNodeToWorldTransform().getInversed(); }

void Camera::onEnter() {
    Node::onEnter();
    _scene = getScene();
    if (_scene) _scene->addCamera(this);
}

void Camera::onExit() {
    // Uses the scene stored in onEnter, so the camera leaves the same scene it joined.
    if (_scene) _scene->removeCamera(this);
    _scene = nullptr;
    Node::onExit();
}

}  // namespace engine
