// The call actions on the form system: running and closing forms, popups
// opened, closed and played out by name or from their own elements, touch
// switches, and game actions run on elements found by name; with two popups
// of one name, a form that does not exist and a node that is no element.
#include <string>
#include <vector>

#include "actionregistry/RegistryFixture.h"
#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "engine/render/NodeGrid.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UIManager.h"

using namespace actionregistry_test;
using engine::Vec2;

namespace {

using FormWriter = datawriter::UIFormWriter;
using ControlWriter = datawriter::UIControlWriter;

FormWriter::Element element(const std::string& name, const std::string& parent, int x) {
    FormWriter::Element e;
    e.name = name;
    e.parent = parent;
    e.values.fill(-1);
    e.values[kx::UIManager::ElementKind] = 0;
    e.values[kx::UIManager::LocalZOrder] = 1;
    e.values[kx::UIManager::StartHidden] = 0;
    e.values[kx::UIManager::RectX] = static_cast<int16_t>(x);
    e.values[kx::UIManager::RectY] = 100;
    e.values[kx::UIManager::RectWidth] = 80;
    e.values[kx::UIManager::RectHeight] = 40;
    e.values[kx::UIManager::ReadyLayout] = 0;
    return e;
}

// Forms "main", "p" and "q", each with a button "bt" holding an icon "icon";
// the actions 0 to 15 each run one form call.
class FormKinds : public RegistryTest {
protected:
    FormKinds() : ui(kx::SingletonT<kx::UIManager>::getInstance()) {
        auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
        savedDesign = config->designSize;
        config->designSize = engine::Size(720, 1280);
        kx::registerUIDefaultCreater();
        FormWriter forms;
        ControlWriter controls;
        for (int t = 0; t < 24; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
        for (const char* name : {"main", "p", "q"}) {
            forms.forms.push_back({name, {element(name, "", 0), element("bt", "", 100), element("icon", "bt", 110)}});
            controls.forms.push_back({name, {{"bt", 1, {}}, {"icon", 1, {}}}});
        }
        const auto formBytes = forms.build();
        kx::InputStream f(formBytes.data(), formBytes.size());
        EXPECT_TRUE(ui->initUIData(f));
        const auto controlBytes = controls.build();
        kx::InputStream c(controlBytes.data(), controlBytes.size());
        EXPECT_TRUE(ui->initUIControlData(c));
        ui->initUISystem(scene);

        EXPECT_TRUE(loadActions({
            node("closeForm", {text("main")}),                                    // 0
            node("runForm", {text("main")}),                                      // 1
            node("closePopUp"),                                                   // 2
            node("popUpExitAnimation"),                                           // 3
            node("popUpForm", {text("p")}),                                       // 4
            node("closePopUpByName", {text("p")}),                                // 5
            node("namedPopUpExitAnimation", {text("p")}),                         // 6
            node("userTouch", {n(0)}),                                            // 7
            node("userTouch", {n(1)}),                                            // 8
            node("userTouch", {n(2)}),                                            // 9
            node("runActionInForm", {n(0), text("main"), text("icon"), n(15)}),  // 10
            node("runActionInForm", {n(1), text("p"), text("bt"), n(15)}),       // 11
            node("runActionInForm", {n(2), text("p"), text("bt"), n(15)}),       // 12
            node("runActionOnSibling", {text("icon"), n(15)}),                    // 13
            node("formTouch", {n(0)}),                                            // 14
            node("moveBy", {n(0.1), pt(10, 0)}),                                  // 15
            node("popUpForm", {text("q")}),                                       // 16
            node("formTouch", {n(1)}),                                            // 17
            node("formTouch", {n(5)}),                                            // 18
            node("runForm", {text("ghost")}),                                     // 19
            node("closeForm", {text("ghost")}),                                   // 20
            node("popUpForm", {text("ghost")}),                                   // 21
            node("closePopUpByName", {text("ghost")}),                            // 22
            node("namedPopUpExitAnimation", {text("ghost")}),                     // 23
            node("runActionInForm", {n(0), text("ghost"), text("bt"), n(15)}),   // 24
            node("runActionInForm", {n(0), text("main"), text("nothing"), n(15)}),  // 25
            node("runActionOnSibling", {text(""), n(15)}),                        // 26
        }));
    }
    ~FormKinds() override {
        ui->clearSceneState();
        kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
    }

    // Runs the id on the node and lets the call happen (and the form
    // system's deferred work after it).
    void run(engine::Node* on, int id) {
        data.runActionByNode(on, id, -1);
        director.step(2);
    }
    // Counts the out actions every form of this list plays from now on.
    void recordOuts(const std::vector<kx::UIBase*>& forms) {
        for (kx::UIBase* f : forms)
            f->getOnOutActionDelegate() += [this](kx::UIBase* e) { outs.push_back(e); };
    }
    kx::UIBase* bt(kx::UIBase* form) { return form->findChildByName(form->getFormName(), "bt"); }

    kx::UIManager* ui;
    engine::Size savedDesign;
    std::vector<kx::UIBase*> outs;
};

}  // namespace

TEST_F(FormKinds, RunAndCloseAFormOfTheMainLayer) {
    engine::Node* plain = addNode();
    run(plain, 0);  // closing a form that was never built
    EXPECT_EQ(ui->getFormByName("main", 0), nullptr);

    run(plain, 1);
    kx::UIBase* main = ui->getFormByName("main", 0);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ui->getRunningForm(0), main);
    EXPECT_EQ(main->getParent(), static_cast<engine::Node*>(ui->getMainFormLayer()));

    // The form's own button closes it.
    main->retain();
    run(bt(main), 0);
    EXPECT_EQ(main->getParent(), nullptr);
    EXPECT_EQ(ui->getFormByName("main", 0), nullptr);
    main->release();
    run(plain, 1);
    EXPECT_NE(ui->getFormByName("main", 0), nullptr) << "built anew";
}

TEST_F(FormKinds, PopUpsOpenAndCloseByName) {
    engine::Node* plain = addNode();
    run(plain, 4);
    kx::UIBase* p = ui->getTopPopUpForm();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getFormName(), "p");
    p->retain();
    run(plain, 5);
    EXPECT_TRUE(ui->getPopUpForms().empty());
    EXPECT_EQ(p->getParent(), nullptr);
    p->release();

    // A popup's own button closes it.
    run(plain, 4);
    ASSERT_EQ(ui->getPopUpForms().size(), 1u);
    run(bt(ui->getTopPopUpForm()), 2);
    EXPECT_TRUE(ui->getPopUpForms().empty());
}

TEST_F(FormKinds, TwoPopUpsOfOneName) {
    engine::Node* plain = addNode();
    run(plain, 4);
    run(plain, 4);
    const std::vector<kx::UIBase*> both = ui->getPopUpForms();
    ASSERT_EQ(both.size(), 2u);
    recordOuts(both);

    // From the lower one's button: the topmost popup of that name plays out.
    run(bt(both[0]), 3);
    EXPECT_EQ(outs, (std::vector<kx::UIBase*>{both[1]}));
    run(plain, 6);
    EXPECT_EQ(outs, (std::vector<kx::UIBase*>{both[1], both[1]}));

    // And it is the topmost one that closes.
    run(bt(both[0]), 2);
    EXPECT_EQ(ui->getPopUpForms(), (std::vector<kx::UIBase*>{both[0]}));
}

TEST_F(FormKinds, AnElementActsOnItsOwnPopUpAndAnyOtherNodeOnTheTopOne) {
    engine::Node* plain = addNode();
    run(plain, 4);
    run(plain, 16);
    const std::vector<kx::UIBase*> stack = ui->getPopUpForms();
    ASSERT_EQ(stack.size(), 2u);
    ASSERT_EQ(stack[1]->getFormName(), "q");
    recordOuts(stack);
    run(bt(stack[0]), 3);
    EXPECT_EQ(outs, (std::vector<kx::UIBase*>{stack[0]})) << "the element's own popup, under q";
    run(plain, 3);
    EXPECT_EQ(outs, (std::vector<kx::UIBase*>{stack[0], stack[1]})) << "the top popup";

    // Element calls do nothing on a plain node.
    for (int id : {7, 13, 14}) run(plain, id);
    EXPECT_TRUE(stack[0]->isTouchEnable());
    EXPECT_TRUE(stack[1]->isTouchEnable());

    run(bt(stack[0]), 2);
    EXPECT_EQ(ui->getPopUpForms(), (std::vector<kx::UIBase*>{stack[1]})) << "p closed from its own button";
    run(plain, 4);
    run(plain, 2);
    EXPECT_EQ(ui->getPopUpForms(), (std::vector<kx::UIBase*>{stack[1]})) << "the top popup, whatever its name";
    run(nullptr, 2);  // no node at all: nothing runs
    EXPECT_EQ(ui->getPopUpForms().size(), 1u);
}

TEST_F(FormKinds, MissingFormsAndElementsDoNothing) {
    engine::Node* plain = addNode();
    run(plain, 1);
    kx::UIBase* main = ui->getFormByName("main", 0);
    ASSERT_NE(main, nullptr);
    kx::UIBase* icon = main->findChildByName("main", "icon");
    ASSERT_NE(icon, nullptr);
    const Vec2 at = icon->getPosition();
    for (int id : {19, 20, 21, 22, 23, 24, 25}) run(plain, id);
    run(main, 26);
    run(plain, 12);  // where = 2 names no form
    EXPECT_EQ(ui->getRunningForm(0), main);
    EXPECT_EQ(main->getParent(), static_cast<engine::Node*>(ui->getMainFormLayer()));
    EXPECT_TRUE(ui->getPopUpForms().empty());
    EXPECT_EQ(icon->getPosition(), at);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
}

TEST_F(FormKinds, ActionsRunOnElementsFoundByName) {
    engine::Node* plain = addNode();
    run(plain, 1);
    run(plain, 4);
    kx::UIBase* main = ui->getFormByName("main", 0);
    kx::UIBase* p = ui->getTopPopUpForm();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(p, nullptr);
    kx::UIBase* mainIcon = main->findChildByName("main", "icon");
    kx::UIBase* popUpButton = bt(p);
    const Vec2 iconAt = mainIcon->getPosition();
    const Vec2 buttonAt = popUpButton->getPosition();

    run(plain, 10);  // the main form's icon
    director.stepSeconds(0.1f);
    EXPECT_EQ(mainIcon->getPosition(), iconAt + Vec2(10, 0));
    run(plain, 11);  // the popup's button
    director.stepSeconds(0.1f);
    EXPECT_EQ(popUpButton->getPosition(), buttonAt + Vec2(10, 0));

    // The icon below the main form's button, found from the button.
    run(bt(main), 13);
    director.stepSeconds(0.1f);
    EXPECT_EQ(mainIcon->getPosition(), iconAt + Vec2(20, 0));
}

TEST_F(FormKinds, TouchSwitches) {
    engine::Node* plain = addNode();
    run(plain, 1);
    run(plain, 4);
    kx::UIBase* main = ui->getFormByName("main", 0);
    kx::UIBase* p = ui->getTopPopUpForm();
    kx::UIBase* button = bt(main);

    run(button, 7);
    EXPECT_FALSE(button->getEnableUserTouch());
    run(button, 9);
    EXPECT_FALSE(button->getEnableUserTouch()) << "2 switches nothing";
    run(button, 8);
    EXPECT_TRUE(button->getEnableUserTouch());

    // The form of the element: the popup when one of its name is up, else
    // the main layer's form.
    run(bt(p), 14);
    EXPECT_FALSE(p->isTouchEnable());
    EXPECT_TRUE(main->isTouchEnable());
    run(button, 14);
    EXPECT_FALSE(main->isTouchEnable());
    run(button, 18);
    EXPECT_FALSE(main->isTouchEnable()) << "5 switches nothing";
    run(button, 17);
    EXPECT_TRUE(main->isTouchEnable());
}
