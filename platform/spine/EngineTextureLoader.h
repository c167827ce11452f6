#pragma once

#include "spine/TextureLoader.h"

namespace spine {

// Loads atlas page textures through the engine's texture cache (one reference
// held per page) and applies the page's filters and wrap modes.
class EngineTextureLoader : public TextureLoader {
public:
    void load(AtlasPage& page, const std::string& path) override;
    void unload(void* texture) override;
};

}  // namespace spine
