#pragma once
#include "engine/render/BlendProtocol.h"

namespace engine {

class Texture2D;

// Something drawn with a texture (and a blend function).
class TextureProtocol : public BlendProtocol {
public:
    virtual Texture2D* getTexture() const = 0;
    virtual void setTexture(Texture2D* texture) = 0;
};

}  // namespace engine
