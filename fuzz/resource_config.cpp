// Any text as "resourceConfig.json".
#include <cstddef>
#include <cstdint>
#include <string>

#include "orvelCore/core/ResourceManager.h"

// Loads the text into a fresh manager, then asks for the resources of each kind from 0 up to
// kKindCount.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResourceManager m;
    m.loadResourceConfigFromText(std::string(reinterpret_cast<const char*>(data), size));
    for (int kind = 0; kind < ResourceManager::kKindCount; ++kind) (void)m.getResources(kind).size();
    return 0;
}
