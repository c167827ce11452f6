/*
 * Keeps the pose that Bone::setToSetupPose() copies into a bone instance. Instances hold a
 * reference to this object, so it must outlive them, and changed values reach a bone only at its
 * next reset. Index, name and parent are fixed at construction.
 */
#pragma once

#include <string>

namespace spine {

// The set-up pose of a bone, relative to its parent.
class BoneData {
public:
    BoneData(int index, const std::string& name, BoneData* parent)
        : _index(index), _name(name), _parent(parent) {}

    int getIndex() const { return _index; }
    const std::string& getName() const { return _name; }
    BoneData* getParent() const { return _parent; }

    float getLength() const { return _length; }
    // Not part of the pose that a Bone copies.
    void setLength(float v) { _length = v; }
    float getX() const { return _x; }
    void setX(float v) { _x = v; }
    float getY() const { return _y; }
    void setY(float v) { _y = v; }
    // In degrees, like both shears; Bone converts to radians when it builds its matrix.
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

private:
    int _index;
    std::string _name;
    BoneData* _parent;
    // Scale starts at 1, so a bone with no values set adds no transform of its own.
    float _length = 0, _x = 0, _y = 0, _rotation = 0, _scaleX = 1, _scaleY = 1, _shearX = 0, _shearY = 0;
};

}  // namespace spine
