#pragma once
// A camera. Each scene has a default camera (flag DEFAULT, an orthographic
// projection of the window size) and may hold more as children. The scene is
// visited once per camera, in ascending depth (the default camera first among
// equal depths); a node is drawn by a camera when its camera mask has the
// camera's flag.

#include <cstdint>

#include "engine/base/Mat4.h"
#include "engine/scene/Node.h"

namespace engine {

enum class CameraFlag : unsigned short {
    DEFAULT = 1,
    USER1 = 1 << 1,
    USER2 = 1 << 2,
    USER3 = 1 << 3,
    USER4 = 1 << 4,
    USER5 = 1 << 5,
    USER6 = 1 << 6,
    USER7 = 1 << 7,
    USER8 = 1 << 8,
};

class Camera : public Node {
public:
    // Orthographic over the window size.
    static Camera* create();
    static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);

    // The running scene's default camera (null without a running scene).
    static Camera* getDefaultCamera();
    // The camera of the scene visit in progress (null outside a visit).
    static Camera* getVisitingCamera() { return s_visitingCamera; }
    static void setVisitingCamera(Camera* camera) { s_visitingCamera = camera; }

    CameraFlag getCameraFlag() const { return _cameraFlag; }
    void setCameraFlag(CameraFlag flag) { _cameraFlag = flag; }
    int8_t getDepth() const { return _depth; }
    void setDepth(int8_t depth);

    const Mat4& getProjectionMatrix() const { return _projection; }
    // The inverse of the camera's world transform.
    Mat4 getViewMatrix() const;
    Mat4 getViewProjectionMatrix() const { return _projection * getViewMatrix(); }

    void onEnter() override;
    void onExit() override;

protected:
    Camera() = default;
    bool initOrthographic(float width, float height, float nearPlane, float farPlane);

    Mat4 _projection;
    CameraFlag _cameraFlag = CameraFlag::DEFAULT;
    int8_t _depth = 0;
    Scene* _scene = nullptr;

    static Camera* s_visitingCamera;
};

}  // namespace engine
