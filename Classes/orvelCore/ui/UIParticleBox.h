#pragma once

#include <string>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class ParticleSystemQuad;
}

namespace kx {

class ParticleGroup;

// Control type 17: a particle effect at the centre of the editor rectangle,
// either an effect of the particle data (by name) or, failing that, an
// engine particle system read from a file of that name.
//
// Parameters by position: 0 enter action, 1 exit action, 2 start delay in
// seconds (0 or less: none; the effect shows, or the system emits, only
// after it), 3 the effect's name or the system's file, 4 auto-remove when
// not 0 (the engine system leaves when it has finished, and reset() leaves
// it alone), 5 the system's position type (0 free, 1 relative, 2 grouped).
// Layout values: 1 z-order, 7 start hidden, 9-12 the rectangle.
class UIParticleBox : public CreateSimpleT<UIParticleBox, UIBase> {
public:
    UIParticleBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIParticleBox() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // Restarts the engine system; nothing with auto-remove or without one.
    void reset();
    // Showing the box restarts the data effect.
    void setVisible(bool visible) override;
    // A system or effect that leaves the box (an auto-removed system when it
    // finishes) is forgotten.
    void removeChild(engine::Node* child, bool cleanup = true) override;

    engine::ParticleSystemQuad* getParticleSystem() const { return _system; }
    ParticleGroup* getParticleGroup() const { return _group; }
    bool isAutoRemove() const { return _autoRemove; }

private:
    void makeEffect(ParticleGroup* group, float delay);
    void makeSystem(const std::string& file, int positionType, float delay);

    engine::ParticleSystemQuad* _system = nullptr;
    ParticleGroup* _group = nullptr;
    bool _autoRemove = false;
};

}  // namespace kx
