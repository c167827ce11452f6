#pragma once
#include "engine/base/Ref.h"
#include "engine/ui/Margin.h"

namespace engine::ui {

// How a layout places one child: the kind (linear or relative) and its margin. A widget owns
// its parameter (retained).
class LayoutParameter : public Ref {
public:
    enum class Type { NONE, LINEAR, RELATIVE };

    static LayoutParameter* create();

    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }
    Type getLayoutType() const { return _layoutParameterType; }

    virtual LayoutParameter* clone();
    virtual LayoutParameter* createCloneInstance();
    virtual void copyProperties(LayoutParameter* model);

protected:
    LayoutParameter() = default;

    Margin _margin;
    Type _layoutParameterType = Type::NONE;
};

}  // namespace engine::ui
