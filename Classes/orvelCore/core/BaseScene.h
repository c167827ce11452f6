#pragma once

#include "engine/scene/Scene.h"
#include "orvelCore/core/CreateSimpleT.h"

namespace kx {

// Base of every scene. Its init drops the form system's per-scene state, so
// nothing of the previous scene's forms survives a scene switch; the engine
// scene's own init is not run.
class BaseScene : public CreateSimpleT<BaseScene, engine::Scene> {
public:
    ~BaseScene() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
};

}  // namespace kx
