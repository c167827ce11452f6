#pragma once

#include <string>

namespace spine {

class Skin;
class RegionAttachment;
class BoundingBoxAttachment;
class ClippingAttachment;

// Makes the attachments the skeleton reader finds. A null result is an error:
// getError() then says why, and the skeleton fails to load.
class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    virtual RegionAttachment* newRegionAttachment(Skin& skin, const std::string& name,
                                                  const std::string& path) = 0;
    virtual BoundingBoxAttachment* newBoundingBoxAttachment(Skin& skin, const std::string& name) = 0;
    virtual ClippingAttachment* newClippingAttachment(Skin& skin, const std::string& name) = 0;
    const std::string& getError() const { return _error; }

protected:
    std::string _error;
};

}  // namespace spine
