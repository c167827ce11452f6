#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"

namespace spine {

class TextureLoader;

// A texture atlas read from the text atlas format: pages (image file, size,
// format, filter, repeat) each followed by their named regions (bounds,
// offsets, original size, rotation). Page textures are loaded through the given
// loader, relative to the atlas file's folder, and unloaded with the atlas.
// Malformed lines are skipped; a missing file gives an atlas without pages and
// an error text.
class Atlas {
public:
    Atlas(const std::string& path, TextureLoader* textureLoader, bool createTexture = true);
    Atlas(const char* data, size_t length, const std::string& dir, TextureLoader* textureLoader,
          bool createTexture = true);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // The first region of that name, null when there is none.
    AtlasRegion* findRegion(const std::string& name) const;

    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return _pages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& getRegions() const { return _regions; }
    // Empty unless the file could not be read or held no page.
    const std::string& getError() const { return _error; }

private:
    void load(const char* data, size_t length, const std::string& dir, bool createTexture);

    TextureLoader* _textureLoader;
    std::vector<std::unique_ptr<AtlasPage>> _pages;
    std::vector<std::unique_ptr<AtlasRegion>> _regions;
    std::string _error;
};

}  // namespace spine
