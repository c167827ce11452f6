#pragma once
#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

// Parameter of the vertical and horizontal layouts: where the child sits across the line.
class LinearLayoutParameter : public LayoutParameter {
public:
    enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };

    static LinearLayoutParameter* create();

    void setGravity(LinearGravity gravity) { _linearGravity = gravity; }
    LinearGravity getGravity() const { return _linearGravity; }

    LayoutParameter* createCloneInstance() override;
    void copyProperties(LayoutParameter* model) override;

protected:
    LinearLayoutParameter() { _layoutParameterType = Type::LINEAR; }

    LinearGravity _linearGravity = LinearGravity::NONE;
};

}  // namespace engine::ui
