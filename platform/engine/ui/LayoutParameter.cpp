/*
 * Creates the layout parameters and copies them through one shared path: clone() lets the virtual
 * createCloneInstance() pick the class, then copyProperties() fills it level by level. New objects
 * are autoreleased, so whoever keeps one must retain it.
 */
#include "engine/ui/LayoutParameter.h"

#include "engine/ui/LinearLayoutParameter.h"
#include "engine/ui/RelativeLayoutParameter.h"

namespace engine::ui {

LayoutParameter* LayoutParameter::create() {
    auto* p = new LayoutParameter();
    p->autorelease();
    return p;
}

LayoutParameter* LayoutParameter::clone() {
    LayoutParameter* p = createCloneInstance();
    p->copyProperties(this);
    return p;
}

LayoutParameter* LayoutParameter::createCloneInstance() { return create(); }

// A null model leaves the margin as it is.
void LayoutParameter::copyProperties(LayoutParameter* model) {
    if (model) _margin = model->_margin;
}

LinearLayoutParameter* LinearLayoutParameter::create() {
    auto* p = new LinearLayoutParameter();
    p->autorelease();
    return p;
}

LayoutParameter* LinearLayoutParameter::createCloneInstance() { return create(); }

void LinearLayoutParameter::copyProperties(LayoutParameter* model) {
    LayoutParameter::copyProperties(model);
    // A null model or one of another kind fails the cast, so the gravity stays; a relative model
    // still passes on its margin through the base call.
    if (auto* m = dynamic_cast<LinearLayoutParameter*>(model)) _linearGravity = m->_linearGravity;
}

RelativeLayoutParameter* RelativeLayoutParameter::create() {
    auto* p = new RelativeLayoutParameter();
    p->autorelease();
    return p;
}

LayoutParameter* RelativeLayoutParameter::createCloneInstance() { return create(); }

void RelativeLayoutParameter::copyProperties(LayoutParameter* model) {
    LayoutParameter::copyProperties(model);
    if (auto* m = dynamic_cast<RelativeLayoutParameter*>(model)) {
        _relativeAlign = m->_relativeAlign;
        _relativeWidgetName = m->_relativeWidgetName;
        _relativeLayoutName = m->_relativeLayoutName;
    }
}

}  // namespace engine::ui
