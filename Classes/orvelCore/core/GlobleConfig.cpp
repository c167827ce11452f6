#include "orvelCore/core/GlobleConfig.h"

#include <algorithm>

namespace kx {

std::string GlobleConfig::formatPath(const std::string& format, const std::string& name) {
    // The formats carry one "%s" (and possibly "%%"); anything else is copied
    // as it stands, so a format can never read arguments that are not there.
    const size_t cap = kPathBufferSize - 1;
    // Like "%s" of a C string, the name ends at its first NUL byte.
    const size_t nameLength = std::min(name.find('\0'), name.size());
    std::string out;
    out.reserve(format.size() + name.size());
    bool used = false;
    for (size_t i = 0; i < format.size() && out.size() < cap; ++i) {
        char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            char n = format[i + 1];
            if (n == 's' && !used) {
                out.append(name, 0, std::min(nameLength, cap - out.size()));
                used = true;
                ++i;
                continue;
            }
            if (n == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

std::string GlobleConfig::getAnimationImagePath(const std::string& name) const {
    return formatPath(animationImageFormat, name);
}
std::string GlobleConfig::getAnimationDataPath(const std::string& name) const {
    return formatPath(animationDataFormat, name);
}
std::string GlobleConfig::getSpineAnimationDataPath(const std::string& name) const {
    return formatPath(spineAnimationDataFormat, name);
}
std::string GlobleConfig::getSceneDataPath(const std::string& name) const {
    return formatPath(sceneDataFormat, name);
}
std::string GlobleConfig::getSpineJsonDataPath(const std::string& name) const {
    return formatPath(spineJsonFormat, name);
}
std::string GlobleConfig::getSpineAtlasDataPath(const std::string& name) const {
    return formatPath(spineAtlasFormat, name);
}
std::string GlobleConfig::getSpineImageDataPath_(const std::string& name) const {
    return formatPath(spineImageFormat, name);
}

}  // namespace kx
