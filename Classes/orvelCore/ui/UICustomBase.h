#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/CustomControlCreateFuncParameters.h"
#include "orvelCore/ui/UIBase.h"

namespace kx {

// Base of the game's form classes (and of custom controls) built by a custom
// creator: the class's constructor calls initWith with the creator's
// parameters first, then does its own set-up.
class UICustomBase : public CreateSimpleT<UICustomBase, UIBase> {
public:
    // Names the element (form name, form name). A form (type -1) builds the
    // tree node's children under itself. A custom control whose element has
    // a definition creates the control of that type, adds it and builds the
    // children under it; without a definition the children go under this
    // element as for a form.
    void initWith(CustomControlCreateFuncParameters&& parameters);
};

}  // namespace kx
