// Building forms from the tables: which elements are made, in which order
// creators, completion, form-ready and enter run, and where the elements
// end up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "forms/FormFixture.h"
#include "orvelCore/core/InputStream.h"
#include "support/MemoryAssets.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UIPlaceholderControl.h"

using namespace forms_test;
using ::testing::ElementsAre;

namespace {

// Form "f": top-level "bt2" (with "tb1" under it) and "bt10"; "or1" under a
// parent the form lacks; "x" has no definition, its child "y" has one.
FormWriter orderForms() {
    FormWriter w;
    w.forms.push_back({"f",
                       {element("f", ""), element("bt2", ""), element("bt10", ""), element("tb1", "bt2"),
                        element("or1", "ghost"), element("x", ""), element("y", "x")}});
    return w;
}

ControlWriter orderControls() {
    // "bt2" has to stay the first entry, because a later test changes its type through
    // elements[0].
    ControlWriter w;
    w.forms.push_back({"f", {{"bt2", 1, {}}, {"bt10", 1, {}}, {"tb1", 4, {}}, {"or1", 0, {}}, {"y", 1, {}}}});
    return w;
}

}  // namespace

class FormBuilding : public FormTest {};

TEST_F(FormBuilding, CreatorsRunPreOrderAndCompletionLeavesFirst) {
    load(orderForms(), orderControls());
    // Type 0 is recorded although only "or1" has it, so that building "or1" by mistake would show
    // up in the events.
    recordTypes({0, 1, 4});
    recordForm("f");
    kx::UIBase* form = ui->createFormByName("f", true);
    ASSERT_NE(form, nullptr);

    // "bt10" sorts before "bt2"; "or1" and everything under "x" are never built.
    EXPECT_THAT(eventsOf("create:"), ElementsAre("create:bt10", "create:bt2", "create:tb1"));
    // An element completes after its children: "tb1" before "bt2", and the form after everything
    // in it.
    EXPECT_THAT(eventsOf("complete:"), ElementsAre("complete:bt10", "complete:tb1", "complete:bt2", "complete:f"));
    // Ready runs parents first, then before-enter, then the enter of the
    // whole tree, once.
    EXPECT_THAT(eventsOf("ready:"), ElementsAre("ready:f", "ready:bt10", "ready:bt2", "ready:tb1"));
    EXPECT_THAT(eventsOf("f-in"), ElementsAre("f-in"));
    EXPECT_THAT(eventsOf("enter:"), ElementsAre("enter:bt10", "enter:bt2", "enter:tb1"));
    // Gives the position of an event in the log. The comparisons below set the last event of one
    // phase against the first of the next, which proves that the phases do not overlap.
    auto firstOf = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    EXPECT_LT(firstOf("complete:f"), firstOf("ready:f"));
    EXPECT_LT(firstOf("ready:tb1"), firstOf("before:f"));
    EXPECT_LT(firstOf("before:tb1"), firstOf("f-in"));

    ASSERT_EQ(form->getChildElements().size(), 2u);
    // Names are compared as text, so "bt10" comes first: at the third character '1' is less than
    // '2', although "bt2" stands earlier in the table.
    EXPECT_EQ(form->getChildElements()[0]->getElementName(), "bt10");
    kx::UIBase* bt2 = form->findChildByName("f", "bt2");
    ASSERT_NE(bt2, nullptr);
    EXPECT_EQ(bt2->findChildByName("f", "tb1")->getParent(), bt2);
    EXPECT_EQ(form->findChildByName("f", "or1"), nullptr);
    EXPECT_EQ(form->findChildByName("f", "y"), nullptr);
}

TEST_F(FormBuilding, TheFormsEnterActionRunsTaggedOnce) {
    load(orderForms(), orderControls());
    recordTypes({1, 4});
    // Passing the form's name as the element name too registers a creator for the form itself.
    ui->registUICustomControlCreateFunc("f", "f", [this](kx::CustomControlCreateFuncParameters&& p) -> kx::UIBase* {
        auto* form = RecordingForm::create(std::move(p), &events);
        form->setEnterActionId(0);  // a 1 s delay
        return form;
    });
    kx::UIBase* form = ui->createFormByName("f", true);
    ASSERT_NE(form, nullptr);
    // A count of one shows that the action was started once and not again by a later phase of
    // building.
    EXPECT_EQ(form->getNumberOfRunningActions(), 1u);
    EXPECT_NE(form->getActionByTag(kx::UIBase::kEnterActionTag), nullptr);
    ui->registUICustomControlCreateFunc("f", "f", nullptr);

    // Without the flag nothing runs.
    kx::UIBase* quiet = ui->createFormByName("f", false);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->getNumberOfRunningActions(), 0u);
}

TEST_F(FormBuilding, AnActionOfTheWrapperForNoIdIsTaggedToo) {
    kx::UIBase* e = kx::UIBase::create();
    // The element has no enter action id, so the wrapper receives null. What it returns is still
    // run and tagged, which lets the exit find and stop it.
    e->runEnterActionBy([](engine::FiniteTimeAction* given) -> engine::FiniteTimeAction* {
        EXPECT_EQ(given, nullptr);
        return engine::DelayTime::create(1);
    });
    EXPECT_NE(e->getActionByTag(kx::UIBase::kEnterActionTag), nullptr);
    e->runOutActionBy([](engine::FiniteTimeAction*) { return engine::DelayTime::create(1); });
    EXPECT_EQ(e->getActionByTag(kx::UIBase::kEnterActionTag), nullptr);  // stopped by the exit
    EXPECT_NE(e->getActionByTag(kx::UIBase::kOutActionTag), nullptr);
}

// Covers both ways of getting no element: no creator registered for the type, and a creator that
// returns null. Either way the form itself is still built with the rest of its children.
TEST_F(FormBuilding, ElementsWithoutACreatorOrWithANullOneAreLeftOutWithTheirSubtree) {
    struct Case {
        const char* what;
        int typeOfBt2;
        bool nullCreator;
    } cases[] = {{"type index 24 (no creator)", 24, false}, {"a creator giving null", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one event log, so the entries of the case before must go first.
        events.clear();
        ControlWriter controls = orderControls();
        controls.forms[0].elements[0].type = static_cast<int16_t>(c.typeOfBt2);
        load(orderForms(), controls);
        recordTypes({1, 4});
        if (c.nullCreator)
            ui->registerUIControlCreateFunc(3, [](const std::string&, const std::string&,
                                                  const kx::UISourceControlData&) -> kx::UIBase* { return nullptr; });
        EXPECT_EQ(ui->createUIControlBySourceControlType(24, "f", "bt2", ui->getUISourceControlData("f", "bt2")),
                  nullptr);
        kx::UIBase* form = ui->createFormByName("f", false);
        ASSERT_NE(form, nullptr);
        // "tb1" has a working creator of type 4, so its absence here shows that the subtree of
        // "bt2" was not visited at all.
        EXPECT_THAT(eventsOf("create:"), ElementsAre("create:bt10"));
        EXPECT_EQ(form->getChildElements().size(), 1u);
        ui->registerUIControlCreateFunc(3, nullptr);
    }
}

TEST_F(FormBuilding, CustomCreatorsForAFormAndForAnElement) {
    load(orderForms(), orderControls());
    recordTypes({1, 4});
    recordForm("f");
    RecordingForm* custom = nullptr;
    ui->registUICustomControlCreateFunc("f", "bt2", [&](kx::CustomControlCreateFuncParameters&& p) -> kx::UIBase* {
        // The parameters are checked before the create call below, which takes them over by move.
        EXPECT_EQ(*p.formName, "f");
        EXPECT_EQ(*p.elementName, "bt2");
        // The creator gets the manager's own tree node and control table, the same pointers that
        // the lookups return.
        EXPECT_EQ(p.treeData, ui->getBlockTreeDataByName("f", "bt2"));
        EXPECT_EQ(p.controlDatas, ui->getFormControlDatas("f"));
        custom = RecordingForm::create(std::move(p), &events);
        return custom;
    });
    kx::UIBase* form = ui->createFormByName("f", false);
    // The creator holds a reference to the local variable custom, so it is taken out as soon as
    // the form is built.
    ui->registUICustomControlCreateFunc("f", "bt2", nullptr);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(custom, nullptr);
    // The type comes from the control table, where "bt2" has type 1, even though a custom creator
    // made the element.
    EXPECT_EQ(custom->controlType, 1);
    EXPECT_EQ(custom->getParent(), form);
    // The custom control holds the control of its own type, named by the
    // pair, and built its children under it.
    kx::UIBase* inner = form->findChildByName("f", "bt2");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), custom);
    ASSERT_NE(inner->findChildByName("f", "tb1"), nullptr);
    EXPECT_THAT(eventsOf("create:"), ElementsAre("create:bt10", "create:bt2", "create:tb1"));
}

// A form is built only if both tables know it. "layoutOnly" has a tree but no definitions,
// "controlsOnly" has definitions but no tree, and "nothing" has neither.
TEST_F(FormBuilding, AFormNeedsItsTreeAndItsDefinitions) {
    FormWriter forms = orderForms();
    forms.forms.push_back({"layoutOnly", {element("layoutOnly", ""), element("a", "")}});
    ControlWriter controls = orderControls();
    controls.forms.push_back({"controlsOnly", {{"a", 1, {}}}});
    load(forms, controls);
    recordTypes({1});
    EXPECT_EQ(ui->createFormByName("layoutOnly", true), nullptr);
    EXPECT_EQ(ui->createFormByName("controlsOnly", true), nullptr);
    EXPECT_EQ(ui->createFormByName("nothing", true), nullptr);
    // No recorded creator ran, so the refusal comes before any element is made.
    EXPECT_TRUE(events.empty());
}

TEST_F(FormBuilding, WithoutTheControlFileNoFormCanBeBuilt) {
    testsupport::MemoryAssets assets;
    const auto layout = orderForms().build();
    // Building the string from a pair of iterators keeps zero bytes inside the binary data.
    assets.add("UI/uiform.bin", std::string(layout.begin(), layout.end()));
    recordTypes({1, 4});
    kx::UIManager fresh;  // as at start, before any file was read
    fresh.initUIDataWithFile("UI/uiform.bin");
    fresh.initUIControlDataWithFile("UI/uicontrol.bin");
    EXPECT_TRUE(log.contains("LoadFile :UI/uicontrol.bin Failed!"));
    // The layout was read, so the null results below come from the control file that is absent
    // from the assets.
    ASSERT_NE(fresh.getBlockTreeRoot("f"), nullptr);
    EXPECT_EQ(fresh.createFormByName("f", true), nullptr);
    EXPECT_EQ(fresh.createUIControlByName("f", "bt2", true), nullptr);
    EXPECT_TRUE(events.empty());
}

// The last argument decides whether the children are built. The template argument is the class the
// caller expects, and an element of another class gives null.
TEST_F(FormBuilding, OneControlByNameWithOrWithoutItsChildren) {
    load(orderForms(), orderControls());
    recordTypes({1, 4});
    kx::UIBase* bare = ui->createUIControlByName<kx::UIBase*>("f", "bt2", false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getParent(), nullptr);
    EXPECT_TRUE(bare->getChildElements().empty());
    kx::UIBase* full = ui->createUIControlByName<kx::UIBase*>("f", "bt2", true);
    ASSERT_NE(full, nullptr);
    EXPECT_NE(full->findChildByName("f", "tb1"), nullptr);
    EXPECT_NE(ui->createUIControlByName<RecordingControl*>("f", "bt2", false), nullptr);
    EXPECT_EQ(ui->createUIControlByName<kx::UIPlaceholderControl*>("f", "bt2", false), nullptr);  // another class
    EXPECT_EQ(ui->createUIControlByName<kx::UIBase*>("f", "x", true), nullptr);   // no definition
    EXPECT_EQ(ui->createUIControlByName<kx::UIBase*>("f", "or1", true), nullptr);  // no tree node
}

TEST_F(FormBuilding, DeepNestingIsCutOffAtTheLimit) {
    FormWriter forms;
    FormWriter::Form deep{"deep", {element("deep", "")}};
    ControlWriter controls;
    controls.forms.push_back({"deep", {}});
    // Twenty levels more than are allowed, so that the limit and not the end of the data stops the
    // building.
    const int levels = kx::UIManager::kMaxElementDepth + 20;
    for (int i = 0; i < levels; ++i) {
        const std::string name = "e" + std::to_string(1000 + i);
        // Makes one long chain: "e1000" is at the top and each later element names the one before
        // as its parent, so for i = 1 "e1001" lies under "e1000".
        deep.elements.push_back(element(name, i == 0 ? "" : "e" + std::to_string(999 + i)));
        controls.forms[0].elements.push_back({name, 1, {}});
    }
    forms.forms.push_back(deep);
    load(forms, controls);
    kx::registerUIDefaultCreater();
    kx::UIBase* form = ui->createFormByName("deep", false);
    ASSERT_NE(form, nullptr);
    int depth = 0;
    // Follows the first child down from the form, which counts as depth 0. The chain has no
    // branches, so the count is the number of elements that were built.
    for (kx::UIBase* e = form; !e->getChildElements().empty(); e = e->getChildElements()[0]) ++depth;
    EXPECT_EQ(depth, kx::UIManager::kMaxElementDepth);
    EXPECT_TRUE(log.contains("nests deeper than"));
    // Clears the whole range of types, since the default creators were registered for this test
    // and others count on a type having none.
    for (int t = 0; t < kx::UIControlType_Count; ++t) ui->registerUIControlCreateFunc(t, nullptr);
}

// ---- Geometry ------------------------------------------------------------------

class FormGeometry : public FormTest {};

TEST_F(FormGeometry, APlaceholderStandsAtItsRectanglesCentre) {
    FormWriter forms;
    // After the rectangle come the alignment, the z order, a hidden flag and the ready layout,
    // each left at its default when omitted. So "a" has alignment -1 and z order 3, and "h" is
    // hidden.
    forms.forms.push_back({"g",
                           {element("g", ""), element("a", "", {{100, 200, 50, 40}, -1, 3}),
                            element("b", "a", {{110, 210, 20, 10}}), element("h", "", {{0, 0, 10, 10}, -1, 1, 1})}});
    ControlWriter controls;
    // Type 23 built as a placeholder, as a type without a widget is.
    controls.forms.push_back({"g", {{"a", 23, {}}, {"b", 23, {}}, {"h", 23, {}}}});
    load(forms, controls);
    kx::registerUIDefaultCreater();
    // Has to follow the default registration, so that it replaces what may be set there for type
    // 23.
    ui->registerUIControlCreateFunc(23, kx::createUIControl<kx::UIPlaceholderControl>);
    kx::UIBase* form = ui->createFormByName("g", false);
    ASSERT_NE(form, nullptr);
    kx::UIBase* a = form->findChildByName("g", "a");
    ASSERT_NE(a, nullptr);
    // The data counts y from the top and the engine from the bottom. The centre is x = 100 + 50 /
    // 2 = 125 and y = 1280 - (200 + 40 / 2) = 1060.
    EXPECT_EQ(a->getPosition(), engine::Vec2(125, 1060));
    EXPECT_EQ(a->getBasePosition(), engine::Vec2(125, 1060));
    EXPECT_EQ(a->getContentSize(), engine::Size(50, 40));
    EXPECT_EQ(a->getLocalZOrder(), 3);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->getEditorRect(), engine::Rect(100, 200, 50, 40));
    // A child's position is in its parent's space.
    kx::UIBase* b = a->findChildByName("g", "b");
    ASSERT_NE(b, nullptr);
    // The centre of "b" is (110 + 10, 1280 - (210 + 5)) = (120, 1065) on the screen. Taking off
    // the parent's position leaves (-5, 5).
    EXPECT_EQ(b->getPosition(), engine::Vec2(120 - 125, 1065 - 1060));
    EXPECT_EQ(b->getWorldPosition(), engine::Vec2(120, 1065));
    EXPECT_FALSE(form->findChildByName("g", "h")->isVisible());
    ASSERT_NE(dynamic_cast<kx::UIPlaceholderControl*>(a), nullptr);
    EXPECT_EQ(dynamic_cast<kx::UIPlaceholderControl*>(a)->getControlType(), 23);
    for (int t = 0; t < kx::UIControlType_Count; ++t) ui->registerUIControlCreateFunc(t, nullptr);
}

// The touch rectangle is relative to the element's position with y upwards. Type 1 puts the
// position at the top left corner, so the rectangle reaches 100 to the right and 40 down; type 0
// puts it at the centre, hence (-50, -20).
TEST_F(FormGeometry, TheAnchorTypePlacesTheTouchRectangle) {
    struct Case {
        int anchor;
        engine::Rect touch;
    } cases[] = {
        {1, {0, -40, 100, 40}},   {4, {-100, 0, 100, 40}}, {0, {-50, -20, 100, 40}},
        {2, {0, 0, 100, 40}},     {3, {-100, -40, 100, 40}}, {5, {-50, -40, 100, 40}},
        {6, {-50, 0, 100, 40}},   {7, {0, -20, 100, 40}},  {8, {-100, -20, 100, 40}},
        {9, {-5, -5, 10, 10}},  // unknown: left as the earlier size made it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        kx::UIBase* e = kx::UIBase::create();
        // This first size is applied under the initial centred anchor and gives (-5, -5, 10, 10).
        // With the unknown type 9 the later size leaves that rectangle as it is.
        e->setContentSize(engine::Size(10, 10));
        e->setAnchorType(c.anchor);
        e->setContentSize(engine::Size(100, 40));
        EXPECT_EQ(e->getTouchRect(), c.touch);
        e->setPosition(300, 400);
        // Only types 0 to 8 give a rectangle in world space. For type 1 it is (300, 400 - 40, 100,
        // 40).
        if (c.anchor <= 8) {
            EXPECT_EQ(e->getTouchRectInWorldTransform(),
                      engine::Rect(300 + c.touch.origin.x, 400 + c.touch.origin.y, 100, 40));
        } else {
            EXPECT_EQ(e->getTouchRectInWorldTransform(), engine::Rect());
        }
    }
    kx::UIBase* e = kx::UIBase::create();
    e->setContentSize(engine::Size(100, 40));
    e->setAnchorType(-1);
    EXPECT_EQ(e->getTouchRectInWorldTransform(), engine::Rect());
}

TEST_F(FormGeometry, TheTouchRectangleFollowsScrolledContainers) {
    engine::Node* container = engine::Node::create();
    container->setPosition(0, -300);  // scrolled up by 300
    scene->addChild(container);
    kx::UIBase* parent = kx::UIBase::create();
    parent->setPosition(100, 500);
    container->addChild(parent);
    kx::UIBase* row = kx::UIBase::create();
    row->setContentSize(engine::Size(100, 40));
    row->setPosition(10, 20);
    parent->addChild(row);
    // The full chain of nodes counts here: x = 100 + 10 = 110 and y = 500 + 20 - 300 = 220, less
    // half the size for the centred anchor.
    EXPECT_EQ(row->getTouchRectInWorldTransform(), engine::Rect(110 - 50, 220 - 20, 100, 40));
    // Adds up element positions only, 500 + 20 = 520. The container is a plain node, so its scroll
    // offset of -300 is left out.
    EXPECT_EQ(row->getWorldPosition(), engine::Vec2(110, 520));  // the element sum ends at the container
}

TEST(FormAlignment, FlagsAgainstAWiderScreen) {
    // Design 720 x 1280 in the data, an 800 x 1280 window.
    testsupport::DirectorHarness harness(800, 1280, 800, 1280);
    auto* config = kx::SingletonT<kx::GlobleConfig>::getInstance();
    // The configuration is a singleton shared with other tests, so the old design size is kept
    // here and put back at the end.
    const engine::Size saved = config->designSize;
    config->designSize = engine::Size(720, 1280);
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();

    // In the 720 wide design the centre is 720 - 700 = 20 away from the right edge, and alignment
    // to the right keeps that distance.
    const engine::Rect nearRight(680, 100, 40, 40);  // centre (700, 120)
    FormWriter forms;
    forms.forms.push_back({"a",
                           {element("a", ""), element("right", "", {nearRight, 4}), element("corner", "", {nearRight, 0}),
                            element("kept", "", {nearRight, 9}), element("none", "", {nearRight, -1}),
                            element("centred", "", {nearRight, 2 | 16}),
                            element("bottomRight", "", {{680, 1220, 40, 40}, 36})}});
    ControlWriter controls;
    controls.types.assign(2, {"t", {}});
    controls.forms.push_back({"a",
                              {{"right", 1, {}},
                               {"corner", 1, {}},
                               {"kept", 1, {}},
                               {"none", 1, {}},
                               {"centred", 1, {}},
                               {"bottomRight", 1, {}}}});
    const auto fb = forms.build();
    const auto cb = controls.build();
    kx::InputStream fs(fb.data(), fb.size()), cs(cb.data(), cb.size());
    ASSERT_TRUE(ui->initUIData(fs));
    ASSERT_TRUE(ui->initUIControlData(cs));
    ui->registerUIControlCreateFunc(1, kx::createUIControl<kx::UIPlaceholderControl>);

    kx::UIBase* form = ui->createFormByName("a", false);
    ASSERT_NE(form, nullptr);
    auto at = [&](const char* name) { return form->findChildByName("a", name)->getPosition(); };
    EXPECT_EQ(at("right").x, 780);  // still 20 from the right edge
    // Alignment 0 puts the element at the top left corner of the window whatever its rectangle
    // says.
    EXPECT_EQ(at("corner"), engine::Vec2(0, 1280));
    EXPECT_EQ(at("kept"), engine::Vec2(700, 1280 - 120));
    EXPECT_EQ(at("none"), engine::Vec2(700, 1280 - 120));  // the placement of its builder
    // The offset from the centre of the design is kept: 700 - 360 = 340 to the right and 640 - 120
    // = 520 up. From the window's centre (400, 640) this gives (740, 1160).
    EXPECT_EQ(at("centred"), engine::Vec2(400 - (360 - 700), 1280 - (640 - (640 - 120))));
    EXPECT_EQ(at("bottomRight"), engine::Vec2(780, 40));  // its centre 20 + 20 from the corner
    // Alignment moves the base position too, so the two stay equal.
    EXPECT_EQ(form->findChildByName("a", "right")->getBasePosition().x, 780);

    // Under a node that is no element nothing is aligned.
    kx::UIBase* loose = ui->createUIControlByName<kx::UIBase*>("a", "corner", false);
    engine::Node* plain = engine::Node::create();
    plain->addChild(loose);
    loose->onChildCreateComplete();
    EXPECT_EQ(loose->getPosition(), engine::Vec2(700, 1160));

    ui->registerUIControlCreateFunc(1, nullptr);
    config->designSize = saved;
}

TEST_F(FormGeometry, AlignWithSpansTwoElements) {
    kx::UIBase* parent = kx::UIBase::create();
    kx::UIBase* a = kx::UIBase::create();
    kx::UIBase* b = kx::UIBase::create();
    kx::UIBase* e = kx::UIBase::create();
    // All three are siblings, so their positions are in the same space and can be compared
    // directly.
    for (kx::UIBase* x : {a, b, e}) parent->addElement(x);
    a->setPosition(100, 500);
    a->setContentSize(engine::Size(40, 20));
    b->setPosition(300, 400);
    b->setContentSize(engine::Size(60, 30));
    e->setPosition(0, 450);
    e->setContentSize(engine::Size(10, 10));

    e->alignWith(false, a, b);
    // Horizontally the element reaches from a's left edge, 100 - 20 = 80, to b's right edge, 300 +
    // 30 = 330. That is a width of 250 around x = 205, with height and y unchanged.
    EXPECT_EQ(e->getContentSize(), engine::Size(250, 10));
    EXPECT_EQ(e->getPosition(), engine::Vec2(205, 450));
    EXPECT_EQ(e->getBasePosition(), engine::Vec2(205, 450));

    // Vertical: the gap between a's bottom (490) and b's top (415).
    e->alignWith(true, a, b);
    // The gap is 490 - 415 = 75 high and its middle lies at 452.5. Width and x stay as the
    // horizontal call left them.
    EXPECT_EQ(e->getContentSize(), engine::Size(250, 75));
    EXPECT_EQ(e->getPosition(), engine::Vec2(205, 490 - 37.5f));
}

TEST_F(FormGeometry, ReadyLayoutOnePlacesTheElementAgain) {
    FormWriter forms;
    // Both elements have the same rectangle; only "a" has ready layout 1, so any difference in
    // their final positions comes from that value.
    forms.forms.push_back({"r", {element("r", ""), element("a", "", {{100, 200, 50, 40}, -1, 1, 0, 1}),
                                 element("b", "", {{100, 200, 50, 40}})}});
    ControlWriter controls;
    controls.forms.push_back({"r", {{"a", 1, {}}, {"b", 1, {}}}});
    load(forms, controls);
    ui->registerUIControlCreateFunc(1, [](const std::string& f, const std::string& e, const kx::UISourceControlData& d) {
        // The shared builder puts the control at the centre of its rectangle, and the next line
        // undoes that, so the position must be set again later to be right.
        kx::UIBase* c = kx::createUIControl<kx::UIPlaceholderControl>(f, e, d);
        c->setPosition(1, 1);  // moved away by its builder
        return c;
    });
    kx::UIBase* form = ui->createFormByName("r", false);
    ASSERT_NE(form, nullptr);
    // Back at the centre, (100 + 25, 1280 - 220), although the form was created without running
    // its enter action.
    EXPECT_EQ(form->findChildByName("r", "a")->getPosition(), engine::Vec2(125, 1060));
    EXPECT_EQ(form->findChildByName("r", "b")->getPosition(), engine::Vec2(1, 1));
    ui->registerUIControlCreateFunc(1, nullptr);
}
