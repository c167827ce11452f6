#pragma once

#include <vector>

namespace spine {

class BoneData;
class Skeleton;

// A bone of a skeleton instance: its local pose (set from the data and changed by
// time lines) and its world transform, a 2x2 matrix (a b / c d) and a position.
class Bone {
public:
    Bone(BoneData& data, Skeleton& skeleton, Bone* parent);

    BoneData& getData() const { return _data; }
    Skeleton& getSkeleton() const { return _skeleton; }
    Bone* getParent() const { return _parent; }
    std::vector<Bone*>& getChildren() { return _children; }

    void setToSetupPose();
    // Computes the world transform from the local pose and the parent's world
    // transform (or the skeleton's position and scale for the root).
    void updateWorldTransform();

    float getX() const { return _x; }
    void setX(float v) { _x = v; }
    float getY() const { return _y; }
    void setY(float v) { _y = v; }
    float getRotation() const { return _rotation; }
    void setRotation(float v) { _rotation = v; }
    float getScaleX() const { return _scaleX; }
    void setScaleX(float v) { _scaleX = v; }
    float getScaleY() const { return _scaleY; }
    void setScaleY(float v) { _scaleY = v; }
    float getShearX() const { return _shearX; }
    void setShearX(float v) { _shearX = v; }
    float getShearY() const { return _shearY; }
    void setShearY(float v) { _shearY = v; }

    float getA() const { return _a; }
    float getB() const { return _b; }
    float getC() const { return _c; }
    float getD() const { return _d; }
    float getWorldX() const { return _worldX; }
    float getWorldY() const { return _worldY; }
    float getWorldRotationX() const;
    float getWorldRotationY() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    void localToWorld(float localX, float localY, float& outWorldX, float& outWorldY) const;
    void worldToLocal(float worldX, float worldY, float& outLocalX, float& outLocalY) const;

    bool isActive() const { return _active; }
    void setActive(bool a) { _active = a; }

private:
    BoneData& _data;
    Skeleton& _skeleton;
    Bone* _parent;
    std::vector<Bone*> _children;
    float _x = 0, _y = 0, _rotation = 0, _scaleX = 1, _scaleY = 1, _shearX = 0, _shearY = 0;
    float _a = 1, _b = 0, _c = 0, _d = 1, _worldX = 0, _worldY = 0;
    bool _active = true;
};

}  // namespace spine
