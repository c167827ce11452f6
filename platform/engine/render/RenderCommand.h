#pragma once
#include <cstdint>

#include "engine/base/Mat4.h"

namespace engine {

// One entry of the renderer's queue. Nodes own their commands and queue them from draw().
class RenderCommand {
public:
    enum class Type { UNKNOWN_COMMAND, QUAD_COMMAND, CUSTOM_COMMAND, GROUP_COMMAND, TRIANGLES_COMMAND };

    RenderCommand() = default;
    virtual ~RenderCommand() = default;

    void init(float globalZOrder, const Mat4& modelView, uint32_t flags);

    Type getType() const { return _type; }
    float getGlobalOrder() const { return _globalOrder; }
    const Mat4& getModelView() const { return _modelView; }
    uint32_t getFlags() const { return _flags; }
    // The object that queued the command (a node), shown in the frame's record.
    const void* getOwner() const { return _owner; }
    void setOwner(const void* owner) { _owner = owner; }

    bool isTransparent() const { return _isTransparent; }
    void setTransparent(bool transparent) { _isTransparent = transparent; }

protected:
    Type _type = Type::UNKNOWN_COMMAND;
    float _globalOrder = 0.f;
    Mat4 _modelView;
    uint32_t _flags = 0;
    const void* _owner = nullptr;
    bool _isTransparent = true;
};

}  // namespace engine
