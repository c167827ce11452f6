// A stored settings file from disk: the settings store opens it (and its
// previous copy) and answers typed reads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz-settings-" + std::to_string(getpid()) + ".json";
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    // The first half is the file, the rest its previous copy.
    size_t half = size / 2;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, half, f);
    std::fclose(f);
    f = std::fopen((path + ".bak").c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + half, 1, size - half, f);
    std::fclose(f);

    engine::UserDefault::setFilePath(path);
    auto* ud = engine::UserDefault::getInstance();
    for (const char* key : {"a", "b", "GameScore", ""}) {
        ud->getBoolForKey(key, true);
        ud->getIntegerForKey(key, 1);
        ud->getFloatForKey(key, 1.f);
        ud->getDoubleForKey(key, 1.0);
        ud->getStringForKey(key, "x");
    }
    engine::UserDefault::setFilePath(path);  // closes the store without writing (nothing changed)
    return 0;
}
