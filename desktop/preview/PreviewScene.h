#pragma once
#include <string>

#include "desktop/preview/PreviewRegistry.h"
#include "orvelCore/core/BaseScene.h"
#include "orvelCore/core/CreateT.h"

namespace desktop {

// The plain scene of `--preview KIND:NAME`: a dark grey backdrop over the whole view and what
// the kind makes, at the design centre. It keeps running (and updating) until the run ends.
class PreviewScene : public kx::CreateT<PreviewScene, kx::BaseScene> {
public:
    static constexpr int kBackdropTag = 0x5056;

    bool init() override;
    // Asks the kind for what it shows of `name`. The error when it could not; empty on success.
    std::string show(const PreviewRegistry::Kind& kind, const std::string& name);
    // The node the kind made (null before show() or when the kind placed its own).
    engine::Node* getShown() const { return _shown; }

private:
    engine::Node* _shown = nullptr;
};

}  // namespace desktop
