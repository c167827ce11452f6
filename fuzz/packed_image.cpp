// Any bytes as a packed image file, decoded as the texture loader would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "orvelCore/core/EncryptManager.h"
#include "orvelCore/core/InputStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    std::vector<uint8_t> bytes;
    if (kx::EncryptManager::decodePackedImage(s, bytes)) {
        auto* image = new engine::Image();
        image->initWithImageData(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
        image->release();
    }
    return 0;
}
