#pragma once
#include "engine/render/BlendFunc.h"

namespace engine {

// Something drawn with a blend function.
class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;
    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

}  // namespace engine
