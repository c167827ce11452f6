/*
 * Keeps the cameras of a scene and draws the node tree once for each of them. Adding or removing a
 * camera only edits the unsorted list and sets a dirty flag; the sorted list is rebuilt when it is
 * next asked for, and render() works from a copy of it. The default camera is held apart from the
 * added ones, so it cannot be taken out through removeCamera().
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _defaultCamera = Camera::create();
    // This reference is given back in the destructor; the cameras in the added list are not
    // retained.
    _defaultCamera->retain();
}

Scene::~Scene() { safeRelease(_defaultCamera); }

Scene* Scene::create() {
    auto* s = new Scene();
    return autoreleaseIfInited(s, s->init());
}

Scene* Scene::createWithSize(const Size& size) {
    auto* s = new Scene();
    return autoreleaseIfInited(s, s->initWithSize(size));
}

bool Scene::init() { return initWithSize(Director::getInstance()->getWinSize()); }

bool Scene::initWithSize(const Size& size) {
    setContentSize(size);
    return true;
}

void Scene::addCamera(Camera* camera) {
    // Null and repeated cameras are ignored; a camera listed twice would draw the scene twice.
    if (!camera || std::find(_cameras.begin(), _cameras.end(), camera) != _cameras.end()) return;
    _cameras.push_back(camera);
    _camerasDirty = true;
}

void Scene::removeCamera(Camera* camera) {
    auto it = std::find(_cameras.begin(), _cameras.end(), camera);
    if (it == _cameras.end()) return;
    _cameras.erase(it);
    // The sorted list still holds the removed pointer until the flag makes getCameras() rebuild
    // it.
    _camerasDirty = true;
}

const std::vector<Camera*>& Scene::getCameras() {
    if (_camerasDirty) {
        _ordered.clear();
        _ordered.push_back(_defaultCamera);
        _ordered.insert(_ordered.end(), _cameras.begin(), _cameras.end());
        // The sort must be stable so that equal depths keep their order. With the default camera
        // at depth 1 and cameras A, B, C added at 2, 1, 2, the result is default, B, A, C.
        std::stable_sort(_ordered.begin(), _ordered.end(),
                         [](const Camera* a, const Camera* b) { return a->getDepth() < b->getDepth(); });
        _camerasDirty = false;
    }
    return _ordered;
}

void Scene::render(Renderer* renderer) {
    Camera* previous = Camera::getVisitingCamera();
    // Copy: a draw may add or remove cameras.
    std::vector<Camera*> cams = getCameras();
    // All are retained before the first draw, so a camera removed during a pass stays alive and
    // still gets its own pass in this call.
    for (Camera* c : cams) c->retain();
    for (Camera* c : cams) {
        Camera::setVisitingCamera(c);
        visit(renderer, Mat4::IDENTITY, 0);
    }
    for (Camera* c : cams) c->release();
    // Restores the camera that was set before, so a render inside another one leaves the outer
    // state intact.
    Camera::setVisitingCamera(previous);
}

}  // namespace engine
