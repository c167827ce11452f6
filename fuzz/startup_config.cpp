// The start-up configuration file into the design and frame sizes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/StartupConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartupConfig config;
    config.initStartupConfigFromText(std::string(reinterpret_cast<const char*>(data), size));
    // Whatever was read, the classification of the kept sizes stays in range.
    const engine::Size& frame = config.getFrameSize();
    StartupConfig::ResolutonType t = StartupConfig::classify(frame.width, frame.height, config.getResolutionType());
    if (t < StartupConfig::Ratio17To20 || t > StartupConfig::RatioOther) __builtin_trap();
    return 0;
}
