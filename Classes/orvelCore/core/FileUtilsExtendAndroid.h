#pragma once

#include <string>

#include "engine/io/FileUtils.h"

namespace kx {

// The file reader installed over the engine's by FileEncryptManager::active:
// whole-file text and byte reads of a path for which "<path>.meta" exists
// come from the pieces that indirection file names; everything else is the
// engine's.
class FileUtilsExtendAndroid : public engine::FileUtils {
public:
    FileUtilsExtendAndroid();
    ~FileUtilsExtendAndroid() override;

    std::string getStringFromFile(const std::string& filename) override;
    engine::Data getDataFromFile(const std::string& filename) override;
};

}  // namespace kx
