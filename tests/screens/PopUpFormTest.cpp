// The title's popups: the quit confirmation and the ad notice.
#include <gtest/gtest.h>

#include <string>

#include "datawriter/UIControlWriter.h"
#include "datawriter/UIFormWriter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/UIFormGameExit.h"
#include "screens/UIFormVideo.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"

namespace {

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// A button stand-in that counts the form exits it sees.
class Box : public kx::CreateSimpleT<Box, kx::UIBase> {
public:
    // The form and element names must be set here, because click() and outs() find the button by
    // them.
    Box(const std::string& formName, const std::string& elementName, const kx::UISourceControlData&) {
        setUIElementName(formName, elementName);
    }
    // Counts the call and then passes it on, so the normal exit action still runs.
    void runOutActionBy(const ActionWrapFunc& wrap) override {
        ++outs;
        kx::UIBase::runOutActionBy(wrap);
    }
    int outs = 0;
};

datawriter::UIFormWriter::Element element(const std::string& name, const std::string& parent) {
    datawriter::UIFormWriter::Element e;
    e.name = name;
    e.parent = parent;
    // Every value starts at -1 and four are then set: kind 0, z order 1, and 0 for both the hidden
    // and the layout flag. A test element is therefore visible from the start.
    e.values.fill(-1);
    e.values[kx::UIManager::ElementKind] = 0;
    e.values[kx::UIManager::LocalZOrder] = 1;
    e.values[kx::UIManager::StartHidden] = 0;
    e.values[kx::UIManager::ReadyLayout] = 0;
    return e;
}

class PopUpForms : public ::testing::Test {
protected:
    // Builds the two forms in memory in place of a pack. Each has an element named like the form
    // itself plus its buttons, and the control data gives every button type 1, which is the type
    // Box is registered for below.
    PopUpForms() {
        auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
        savedDesign = config->designSize;
        config->designSize = engine::Size(720, 1280);
        datawriter::UIFormWriter forms;
        datawriter::UIControlWriter controls;
        forms.forms.push_back({"gameexit", {element("gameexit", ""), element("bt1", ""), element("bt2", "")}});
        controls.forms.push_back({"gameexit", {{"bt1", 1, {}}, {"bt2", 1, {}}}});
        forms.forms.push_back({"vedio", {element("vedio", ""), element("or1", "")}});
        controls.forms.push_back({"vedio", {{"or1", 1, {}}}});
        // Fills the type table with type0 to type24, so the type 1 used by the buttons has an
        // entry.
        for (int t = 0; t < 25; ++t) controls.types.push_back({"type" + std::to_string(t), {}});
        const auto formBytes = forms.build();
        // The stream gets a bare pointer, so the built bytes stay in a named local while they are
        // read.
        kx::InputStream f(formBytes.data(), formBytes.size());
        EXPECT_TRUE(ui()->initUIData(f));
        const auto controlBytes = controls.build();
        kx::InputStream c(controlBytes.data(), controlBytes.size());
        EXPECT_TRUE(ui()->initUIControlData(c));
        kx::SingletonT<orvel::RuntimeConfigManager>::getInstance()->registerUI();
        ui()->registerUIControlCreateFunc(
            1, [](const std::string& f, const std::string& e, const kx::UISourceControlData& d) -> kx::UIBase* {
                return Box::create(f, e, d);
            });
        harness.runScene(engine::Scene::create());
        ui()->initUISystem(harness.director()->getRunningScene());
    }
    ~PopUpForms() override {
        // The manager is a singleton that outlives this fixture. Replacing the creators with null
        // keeps later tests from building these forms or a Box through it.
        for (const char* name : {"gameexit", "vedio"}) ui()->registUICustomControlCreateFunc(name, name, nullptr);
        ui()->registerUIControlCreateFunc(1, nullptr);
        ui()->clearSceneState();
        kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = savedDesign;
    }
    // Calls the touch-end callback directly, without a touch or a frame. That lets a test press a
    // second button after the first has already decided, when a real tap might not get through.
    static void click(kx::UIBase* form, const char* name) {
        kx::UIBase* button = form->findChildByName(form->getFormName(), name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->getTouchEndCallback()) << name;
        button->getTouchEndCallback()(button);
    }
    static int outs(kx::UIBase* form, const char* name) {
        return dynamic_cast<Box*>(form->findChildByName(form->getFormName(), name))->outs;
    }

    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    engine::Size savedDesign;
};

TEST_F(PopUpForms, QuitConfirmationStayCloses) {
    auto* exit = dynamic_cast<UIFormGameExit*>(ui()->popUpFormByName("gameexit", false));
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->isExiting());
    click(exit, "bt1");
    EXPECT_TRUE(log.contains("UIFormGameExit::UIFormGameExit bt1"));
    // The count comes from Box::runOutActionBy, so the form's exit reached its child buttons.
    EXPECT_EQ(outs(exit, "bt1"), 1) << "the form's exit action ran";
    // The first press decided: quitting now does nothing.
    click(exit, "bt2");
    // The second press is logged although it has no effect, which shows that its handler ran and
    // the earlier decision stopped it.
    EXPECT_TRUE(log.contains("UIFormGameExit::UIFormGameExit bt2"));
    EXPECT_FALSE(harness.director()->isEnded());
}

// The reverse order of the test above: quitting comes first, and the later stay press must not
// start an exit action, so the count of bt1 stays 0.
TEST_F(PopUpForms, QuitConfirmationQuitEndsTheDirectorOnce) {
    auto* exit = dynamic_cast<UIFormGameExit*>(ui()->popUpFormByName("gameexit", false));
    ASSERT_NE(exit, nullptr);
    click(exit, "bt2");
    EXPECT_TRUE(harness.director()->isEnded());
    EXPECT_TRUE(exit->isExiting());
    click(exit, "bt1");
    EXPECT_EQ(outs(exit, "bt1"), 0);
}

TEST_F(PopUpForms, TheAdNoticeIsItsOwnClass) {
    // The cast succeeds only if the name "vedio" created the registered class and not a plain
    // form.
    EXPECT_NE(dynamic_cast<UIFormVideo*>(ui()->popUpFormByName("vedio", false)), nullptr);
}

}  // namespace
