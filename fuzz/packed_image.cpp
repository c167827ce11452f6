// Any bytes as a packed image file: the bytes handed to the image decoder
// (whose own target is image_decode) never come from outside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "orvelCore/core/EncryptManager.h"
#include "orvelCore/core/InputStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    std::vector<uint8_t> bytes;
    if (kx::EncryptManager::decodePackedImage(s, bytes)) {
        // At most the file's own bytes plus the 20 bytes of a PNG's frame.
        if (bytes.size() > size + 20) std::abort();
    }
    return 0;
}
