#pragma once

#include <string>

namespace spine {

class AtlasPage;

// Loads and unloads the texture of an atlas page. The loader stores whatever it
// loaded as the page's renderer object and fills in the page size when the atlas
// text gave none.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    virtual void load(AtlasPage& page, const std::string& path) = 0;
    virtual void unload(void* texture) = 0;
};

}  // namespace spine
