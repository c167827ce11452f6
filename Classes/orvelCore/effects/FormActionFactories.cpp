// The call actions that reach into the form system: running and closing
// forms of main form layer 0, opening, closing and playing out popups,
// switching touch on elements and forms, and running game actions on
// elements found by name. Each runs once when it is reached, with the node
// that runs it; one that finds no form, popup, element or element node does
// nothing.

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ActionFactories.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

namespace kx::actionfactories {

namespace {

constexpr UIManager::MainFormLayerIndex kMainLayer = 0;

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }
UIBase* element(engine::Node* node) { return dynamic_cast<UIBase*>(node); }

// A switch of the data: 1 on, 0 off; other values switch nothing.
bool switchOf(int value, bool& on) {
    on = value == 1;
    return value == 0 || value == 1;
}

}  // namespace

// The map entry goes first, whether or not the form is built.
engine::FiniteTimeAction* closeForm(const ActionFactoryArgs& a) {
    return engine::CallFuncN::create([name = a.text(0)](engine::Node*) {
        UIBase* form = ui()->getFormByName(name, kMainLayer);
        ui()->removeExistFormFromMapByName(name, kMainLayer);
        if (form) form->removeFromParent();
    });
}

engine::FiniteTimeAction* runForm(const ActionFactoryArgs& a) {
    return engine::CallFuncN::create(
        [name = a.text(0)](engine::Node*) { ui()->runWithFormByName(name, kMainLayer); });
}

// An element closes the topmost popup of its own form name; any other node
// the top popup.
engine::FiniteTimeAction* closePopUp(const ActionFactoryArgs&) {
    return engine::CallFuncN::create([](engine::Node* node) {
        if (UIBase* e = element(node))
            ui()->removePopUpFormByName(e->getFormName());
        else
            ui()->removePopUpForm();
    });
}

engine::FiniteTimeAction* popUpExitAnimation(const ActionFactoryArgs&) {
    return engine::CallFuncN::create([](engine::Node* node) {
        UIBase* e = element(node);
        UIBase* popUp = e ? ui()->getPopUpForm(e->getFormName()) : ui()->getTopPopUpForm();
        if (popUp) popUp->runOutAction();
    });
}

engine::FiniteTimeAction* popUpForm(const ActionFactoryArgs& a) {
    return engine::CallFuncN::create([name = a.text(0)](engine::Node*) { ui()->popUpFormByName(name, false); });
}

engine::FiniteTimeAction* closePopUpByName(const ActionFactoryArgs& a) {
    return engine::CallFuncN::create([name = a.text(0)](engine::Node*) { ui()->removePopUpFormByName(name); });
}

engine::FiniteTimeAction* namedPopUpExitAnimation(const ActionFactoryArgs& a) {
    return engine::CallFuncN::create([name = a.text(0)](engine::Node*) {
        if (UIBase* popUp = ui()->getPopUpForm(name)) popUp->runOutAction();
    });
}

engine::FiniteTimeAction* userTouch(const ActionFactoryArgs& a) {
    return engine::CallFuncN::create([value = a.integer(0)](engine::Node* node) {
        bool on = false;
        UIBase* e = element(node);
        if (e && switchOf(value, on)) e->setEnableUserTouch(on);
    });
}

// Where: 1 the topmost popup of the form name, 0 the form of main form layer
// 0; any other value finds no form.
engine::FiniteTimeAction* runActionInForm(const ActionFactoryArgs& a) {
    VantaActionDataManager* data = &a.data;
    return engine::CallFuncN::create(
        [data, where = a.integer(0), formName = a.text(1), childName = a.text(2), id = a.integer(3)](engine::Node*) {
            UIBase* form = where == 1   ? ui()->getPopUpForm(formName)
                           : where == 0 ? ui()->getFormByName(formName, kMainLayer)
                                        : nullptr;
            if (!form) return;
            if (UIBase* child = form->findChildByName(form->getFormName(), childName))
                data->runActionByNode(child, id, -1);
        });
}

// The element of that name in the running element's own subtree.
engine::FiniteTimeAction* runActionOnSibling(const ActionFactoryArgs& a) {
    VantaActionDataManager* data = &a.data;
    return engine::CallFuncN::create([data, childName = a.text(0), id = a.integer(1)](engine::Node* node) {
        UIBase* e = element(node);
        if (!e) return;
        if (UIBase* child = e->findChildByName(e->getFormName(), childName)) data->runActionByNode(child, id, -1);
    });
}

// The element's form: the topmost popup of its form name, else the form of
// that name in main form layer 0.
engine::FiniteTimeAction* formTouch(const ActionFactoryArgs& a) {
    return engine::CallFuncN::create([value = a.integer(0)](engine::Node* node) {
        bool on = false;
        UIBase* e = element(node);
        if (!e || !switchOf(value, on)) return;
        UIBase* form = ui()->getPopUpForm(e->getFormName());
        if (!form) form = ui()->getFormByName(e->getFormName(), kMainLayer);
        if (form) form->setTouchEnable(on);
    });
}

}  // namespace kx::actionfactories
