#pragma once
// The root of a displayed tree. Anchor (0.5, 0.5) ignored for position; init()
// sizes it to the window. It owns a default camera (not a child) and renders
// itself once per camera (see Camera).

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Camera;

class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);

    bool init() override;
    virtual bool initWithSize(const Size& size);

    Camera* getDefaultCamera() const { return _defaultCamera; }
    // Default camera first, then the added cameras, by ascending depth.
    const std::vector<Camera*>& getCameras();

    // Visits the scene once per camera into the renderer.
    virtual void render(Renderer* renderer);

    // Called by cameras entering and leaving the scene.
    void addCamera(Camera* camera);
    void removeCamera(Camera* camera);
    void setCamerasOrderDirty() { _camerasDirty = true; }

protected:
    Scene();
    ~Scene() override;

    Camera* _defaultCamera = nullptr;
    std::vector<Camera*> _cameras;  // not retained: they are children
    std::vector<Camera*> _ordered;
    bool _camerasDirty = true;
};

}  // namespace engine
