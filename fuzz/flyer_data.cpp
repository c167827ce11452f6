// Any bytes as "Scene/flyer.bin".
#include <cstddef>
#include <cstdint>

#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/ParticleDataManager.h"

// Parses the bytes into a manager local to the run, checking only that init returns without
// crashing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::ParticleDataManager m;
    m.init(s);
    return 0;
}
