// Atlas text reader: any input gives pages and regions or an error.
#include <cstddef>
#include <cstdint>

#include "spine/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spine::Atlas atlas(reinterpret_cast<const char*>(data), size, "dir", nullptr, false);
    for (auto& r : atlas.getRegions()) (void)atlas.findRegion(r->name);
    return 0;
}
