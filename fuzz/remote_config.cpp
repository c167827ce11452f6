// Remote JSON settings into the generator's policy records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    RemoteConfig::DeathModeConfig death;
    death.from(text);
    RemoteConfig::ModePolicyConfig policy;
    policy.from(text);
    return 0;
}
