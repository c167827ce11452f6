#pragma once

#include <functional>
#include <optional>

#include "orvelCore/core/BaseScene.h"
#include "orvelCore/core/CreateT.h"

namespace orvel {

// The loading scene: the first scene of the run. It shows a black screen,
// runs one loading step per frame and then replaces itself with the title
// scene, without a transition.
class PreloadScene : public kx::CreateT<PreloadScene, kx::BaseScene> {
public:
    static constexpr int kStepCount = 8;

    ~PreloadScene() override;
    bool init() override;
    // Runs the step numbered loadStep, then advances it. Steps past the table
    // do nothing; the scene keeps updating until it is replaced.
    void update(float dt) override;

    static void initLanguage();

    // The scene that follows the loading steps is the title scene unless a desktop tool (the
    // runner's --preview) sets a maker of another here; a maker that gives null leaves the
    // loading scene running. An empty function restores the title scene.
    static void setSceneAfterLoading(std::function<engine::Scene*()> make);
    // The first loading step seeds the C random numbers from the clock, or with this seed when one
    // is set (the runner's --seed, so that a scripted game deals the same pieces every run).
    static void setRandomSeed(std::optional<unsigned> seed);

    int getLoadStep() const { return loadStep; }

protected:
    void runStep(int step);

    int loadStep = 0;
};

}  // namespace orvel
