// Decodes arbitrary bytes as an image.
#include <cstddef>
#include <cstdint>

#include "engine/render/Image.h"

// Decodes the input and, on success, reads the pixel at the largest coordinates, which tests the
// buffer against the reported size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* image = new engine::Image();
    if (image->initWithImageData(data, static_cast<std::ptrdiff_t>(size))) {
        (void)image->getPixel(image->getWidth() - 1, image->getHeight() - 1);
    }
    image->release();
    return 0;
}
