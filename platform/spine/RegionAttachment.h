/*
 * Keeps a rectangle's placement, its region's measurements and the two 8-float arrays derived for
 * its corners: offsets and texture coordinates. The inline setters only store their value, so
 * after changing position, size, scale, rotation or region, call updateOffset() or getOffset()
 * still gives the old corners. Texture coordinates are separate and are not touched by those
 * setters.
 */
#pragma once

#include <string>

#include "spine/Attachment.h"
#include "spine/Color.h"

namespace spine {

class Bone;

// A textured rectangle placed relative to its slot's bone. Corners are stored
// in the order bottom-left, upper-left, upper-right, bottom-right.
class RegionAttachment : public Attachment {
public:
    // Indexes into the 8-float corner arrays: corner k has its x at 2k and its y at 2k + 1. The
    // upper-right corner is k = 2, so URX is 4 and URY is 5. Reordering these means reordering the
    // data of everyone who indexes the arrays.
    enum { BLX = 0, BLY, ULX, ULY, URX, URY, BRX, BRY };

    using Attachment::Attachment;
    AttachmentType getType() const override { return AttachmentType_Region; }

    // Recomputes the corner offsets from position, size, scale, rotation and region.
    void updateOffset();
    void setUVs(float u, float v, float u2, float v2, bool rotate);
    // Writes the four corners in world space: 8 floats.
    void computeWorldVertices(const Bone& bone, float* worldVertices) const;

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
    float getWidth() const { return _width; }
    void setWidth(float v) { _width = v; }
    float getHeight() const { return _height; }
    void setHeight(float v) { _height = v; }
    Color& getColor() { return _color; }
    const Color& getColor() const { return _color; }
    const std::string& getPath() const { return _path; }
    // Stores the text only; the region values, texture coordinates and renderer object stay as
    // they were.
    void setPath(const std::string& p) { _path = p; }

    // The page texture of the region (what the texture loader stored).
    void* getRendererObject() const { return _rendererObject; }
    // Kept as an untyped pointer that this class never frees, so the object must stay alive for as
    // long as it is used through here.
    void setRendererObject(void* o) { _rendererObject = o; }

    float getRegionOffsetX() const { return _regionOffsetX; }
    void setRegionOffsetX(float v) { _regionOffsetX = v; }
    float getRegionOffsetY() const { return _regionOffsetY; }
    void setRegionOffsetY(float v) { _regionOffsetY = v; }
    float getRegionWidth() const { return _regionWidth; }
    void setRegionWidth(float v) { _regionWidth = v; }
    float getRegionHeight() const { return _regionHeight; }
    void setRegionHeight(float v) { _regionHeight = v; }
    float getRegionOriginalWidth() const { return _regionOriginalWidth; }
    void setRegionOriginalWidth(float v) { _regionOriginalWidth = v; }
    float getRegionOriginalHeight() const { return _regionOriginalHeight; }
    void setRegionOriginalHeight(float v) { _regionOriginalHeight = v; }

    const float* getOffset() const { return _offset; }
    // Writable access to all 8 floats, so callers can change coordinates in place without
    // setUVs().
    float* getUVs() { return _uvs; }
    const float* getUVs() const { return _uvs; }

private:
    // Scale starts at 1 but width and height at 0, so the rectangle has no area until a size is
    // set.
    float _x = 0, _y = 0, _rotation = 0, _scaleX = 1, _scaleY = 1, _width = 0, _height = 0;
    float _regionOffsetX = 0, _regionOffsetY = 0, _regionWidth = 0, _regionHeight = 0;
    float _regionOriginalWidth = 0, _regionOriginalHeight = 0;
    // All zero until updateOffset() first runs.
    float _offset[8] = {};
    float _uvs[8] = {};
    Color _color;
    std::string _path;
    void* _rendererObject = nullptr;
};

}  // namespace spine
