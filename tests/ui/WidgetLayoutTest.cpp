/*
 * Exercises widgets and layout containers under a test director: touch delivery, sizing, protected
 * children, cloning, child placement and backgrounds. The widget tests share a fixture that runs a
 * scene and hands out widgets writing their callbacks to one log, so a single list of strings pins
 * down both which callbacks fire and in what order. The layout tests create their own harness.
 * Those that check child positions call forceDoLayout() first, because adding children only marks
 * the layout dirty. Checks on drawing step the harness before they read the renderer's command
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LinearLayoutParameter.h"
#include "engine/ui/RelativeLayoutParameter.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

using namespace engine;
using engine::ui::Layout;
using engine::ui::LinearLayoutParameter;
using engine::ui::Margin;
using engine::ui::RelativeLayoutParameter;
using engine::ui::Text;
using engine::ui::Widget;
using testsupport::InputInjector;
using TE = Widget::TouchEventType;

namespace {

// Turns content adaptation off before setting the size, so the size given here is the one in
// force. Position checks refer to the middle of such a box: at (200, 200) a 100 x 100 one spans
// 150 to 250 on both axes.
Widget* box(float w, float h) {
    auto* b = Widget::create();
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(Size(w, h));
    return b;
}

// Shares the running scene and the callback log between a test and its listeners. Members are
// initialised in declaration order, so harness has to stay above scene, whose initialiser calls
// runScene() on it.
struct WidgetFixture : ::testing::Test {
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    std::vector<std::string> log;

    // A touchable 100 x 100 widget centred at (200, 200) that logs its callbacks.
    Widget* touchable(const std::string& name) {
        Widget* w = box(100, 100);
        w->setPosition(Vec2(200, 200));
        w->setTouchEnabled(true);
        // The listeners capture name by value, because the reference parameter may be gone when a
        // touch arrives. They hold the fixture by pointer, so they must not run once it is
        // destroyed.
        w->addTouchEventListener([this, name](Ref*, TE t) {
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            // The event value is the index into names, so the table has to follow the order of the
            // enumerators: a value of 2 logs "ended".
            log.push_back(name + " " + names[int(t)]);
        });
        w->addClickEventListener([this, name](Ref*) { log.push_back(name + " click"); });
        return w;
    }
};

}  // namespace

TEST_F(WidgetFixture, TapReportsTheTouchThenTheClick) {
    Widget* w = touchable("w");
    scene->addChild(w);
    InputInjector::touchDown(Vec2(210, 190));
    // Read between down and up, since the highlight lasts only while the touch is held.
    EXPECT_TRUE(w->isHighlighted());
    // (220, 190) is still inside the widget's 150 to 250 span, so the release there counts as a
    // click.
    InputInjector::touchMove(Vec2(220, 190));
    InputInjector::touchUp(Vec2(220, 190));
    EXPECT_FALSE(w->isHighlighted());
    // The list sits in parentheses because the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ(log, (std::vector<std::string>{"w began", "w moved", "w ended", "w click"}));
}

TEST_F(WidgetFixture, ReleaseOutsideCancelsWithoutAClick) {
    Widget* w = touchable("w");
    scene->addChild(w);
    // The touch starts at the widget's centre and ends 150 units past its right edge at 250, so
    // the release becomes a cancel and the click listener stays silent.
    InputInjector::drag({Vec2(200, 200), Vec2(400, 200)});
    EXPECT_EQ(log, (std::vector<std::string>{"w began", "w moved", "w canceled"}));
}

// Runs one tap per table row and expects an empty log. Four rows change a state; the last leaves
// the widget alone and taps at x = 260, 10 units past its right edge. The prepare lambdas capture
// nothing, which is what lets them convert to plain function pointers.
TEST_F(WidgetFixture, DisabledHiddenOrMissedWidgetsTakeNoTouch) {
    struct Case {
        const char* name;
        void (*prepare)(Node* parent, Widget* w);
        Vec2 at;
    } cases[] = {
        {"disabled", [](Node*, Widget* w) { w->setEnabled(false); }, Vec2(200, 200)},
        {"disabled parent",
         [](Node* p, Widget*) { static_cast<Widget*>(p)->setEnabled(false); }, Vec2(200, 200)},
        {"hidden parent", [](Node* p, Widget*) { p->setVisible(false); }, Vec2(200, 200)},
        {"touch off", [](Node*, Widget* w) { w->setTouchEnabled(false); }, Vec2(200, 200)},
        {"outside", [](Node*, Widget*) {}, Vec2(260, 200)},
    };
    for (const auto& c : cases) {
        log.clear();
        Widget* parent = box(720, 1280);
        // With its anchor at zero and no position set, the parent's origin matches the scene's.
        // The child's (200, 200) is then also (200, 200) for the injected taps.
        parent->setAnchorPoint(Vec2::ZERO);
        Widget* w = touchable("w");
        parent->addChild(w);
        scene->addChild(parent);
        // Applied once both widgets are in the scene, so the change has to take effect on widgets
        // that are already attached.
        c.prepare(parent, w);
        InputInjector::tap(c.at);
        EXPECT_TRUE(log.empty()) << c.name;
        // Takes this row's widgets out of the scene; left there, they could still receive the taps
        // of later rows.
        parent->removeFromParent();
    }
}

// The bright state follows the enabled flag at once: the widget is never added to a scene and no
// frame is stepped.
TEST_F(WidgetFixture, DisablingDarkensAndEnablingBrightens) {
    Widget* w = touchable("w");
    w->setEnabled(false);
    EXPECT_FALSE(w->isBright());
    w->setEnabled(true);
    EXPECT_TRUE(w->isBright());
    EXPECT_EQ(w->getBrightStyle(), Widget::BrightStyle::NORMAL);
}

// Both widgets cover the same square, and the one added later is hit first. With swallowing on,
// the lower one hears nothing. With it off, each phase goes to above and then to below, and above
// finishes its "ended" and "click" pair before below gets its own.
TEST_F(WidgetFixture, SwallowingDecidesWhetherTheWidgetBelowGetsTheTouch) {
    Widget* below = touchable("below");
    Widget* above = touchable("above");
    scene->addChild(below);
    scene->addChild(above);
    InputInjector::tap(Vec2(200, 200));
    EXPECT_EQ(log, (std::vector<std::string>{"above began", "above ended", "above click"}));
    log.clear();
    above->setSwallowTouches(false);
    InputInjector::tap(Vec2(200, 200));
    EXPECT_EQ(log, (std::vector<std::string>{"above began", "below began", "above ended", "above click",
                                             "below ended", "below click"}));
}

// The widget gets one ordinary and one protected child, and only the ordinary one counts in
// getChildrenCount(). The protected one is found by its tag 7, and still enters the running scene
// with the widget, takes on its opacity and is drawn.
TEST_F(WidgetFixture, ProtectedChildrenAreDrawnEnteredAndCascadedButNotListed) {
    Widget* w = box(50, 50);
    auto* renderer = LayerColor::create(Color4B(255, 0, 0, 255), 50, 50);
    w->addProtectedChild(renderer, -1, 7);
    auto* child = Node::create();
    w->addChild(child);
    scene->addChild(w);
    EXPECT_EQ(w->getChildrenCount(), 1u);
    EXPECT_EQ(w->getProtectedChildByTag(7), renderer);
    EXPECT_TRUE(renderer->isRunning());
    // The renderer's own alpha is 255, so the widget's 128 comes through unchanged as the
    // displayed opacity.
    w->setOpacity(128);
    EXPECT_EQ(renderer->getDisplayedOpacity(), 128);
    // A frame has to run first, since the loop below searches the commands that were drawn in it.
    harness.step();
    bool drawn = false;
    for (const auto& r : Director::getInstance()->getRenderer()->getDrawnCommands()) drawn |= r.owner == renderer;
    EXPECT_TRUE(drawn);
    // Removal gives up the widget's hold on the renderer. This extra reference keeps the object
    // alive for the two checks after it, and release() pays it back.
    renderer->retain();
    w->removeProtectedChild(renderer);
    EXPECT_FALSE(renderer->isRunning());
    EXPECT_EQ(renderer->getParent(), nullptr);
    renderer->release();
}

TEST_F(WidgetFixture, IgnoringContentAdaptSwitchesBetweenRendererAndCustomSize) {
    // A widget with a renderer keeps the renderer's size until it stops adapting to it.
    Text* text = Text::create("abc", "Arial", 20);
    // The natural size depends on the font, so it is measured here and compared with later instead
    // of being spelled out.
    const Size natural = text->getContentSize();
    // While adapting is on, the requested size is only stored as the custom size. Switching
    // adapting off applies it, and switching it on again brings the measured size back.
    text->setContentSize(Size(80, 40));
    EXPECT_EQ(text->getContentSize(), natural);
    EXPECT_EQ(text->getCustomSize(), Size(80, 40));
    text->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(text->getContentSize(), Size(80, 40));
    text->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(text->getContentSize(), natural);
    // A plain widget has no renderer: it takes the size either way.
    Widget* w = Widget::create();
    w->setContentSize(Size(80, 40));
    EXPECT_EQ(w->getContentSize(), Size(80, 40));
    w->ignoreContentAdaptWithSize(false);
    Layout* parent = Layout::create();
    parent->setContentSize(Size(400, 200));
    w->setSizeType(Widget::SizeType::PERCENT);
    w->setSizePercent(Vec2(0.5f, 0.25f));
    // Joining the parent resolves the percentages: 400 * 0.5 = 200 and 200 * 0.25 = 50. Growing
    // the parent to 800 x 400 then yields 400 x 100 without any layout call in between.
    parent->addChild(w);
    EXPECT_EQ(w->getContentSize(), Size(200, 50));
    parent->setContentSize(Size(800, 400));
    EXPECT_EQ(w->getContentSize(), Size(400, 100));
}

TEST_F(WidgetFixture, CloneCopiesPropertiesAndWidgetChildren) {
    Layout* l = Layout::create();
    l->setContentSize(Size(300, 200));
    l->setLayoutType(Layout::Type::VERTICAL);
    l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    l->setBackGroundColor(Color3B(1, 2, 3));
    l->setTag(5);
    l->setName("panel");
    l->addChild(box(10, 10));
    // The cast checks that the copy is really a Layout, and the assertion ends the test before a
    // null result could be dereferenced.
    auto* copy = dynamic_cast<Layout*>(l->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(300, 200));
    EXPECT_EQ(copy->getLayoutType(), Layout::Type::VERTICAL);
    EXPECT_EQ(copy->getBackGroundColor(), Color3B(1, 2, 3));
    EXPECT_EQ(copy->getTag(), 5);
    EXPECT_EQ(copy->getName(), "panel");
    EXPECT_EQ(copy->getChildrenCount(), 1u);
}

// ---- Layout ----------------------------------------------------------------------------------

TEST(LayoutLinear, VerticalStacksFromTheTopWithMarginsAndGravity) {
    testsupport::DirectorHarness harness;
    using G = LinearLayoutParameter::LinearGravity;
    Layout* l = Layout::create();
    l->setContentSize(Size(300, 400));
    l->setLayoutType(Layout::Type::VERTICAL);
    // Margin takes left, top, right, bottom. Gravity decides x within the width of 300: RIGHT with
    // a margin of 20 gives 300 - 20 - 50 = 230, CENTER_HORIZONTAL gives 150, and NONE places the
    // item at the left edge as LEFT does.
    struct Item {
        G gravity;
        Margin margin;
        Vec2 centre;  // expected
    } items[] = {
        {G::NONE, Margin(0, 0, 0, 0), Vec2(50, 375)},
        {G::LEFT, Margin(10, 5, 0, 7), Vec2(60, 320)},
        {G::RIGHT, Margin(0, 0, 20, 0), Vec2(230, 263)},
        {G::CENTER_HORIZONTAL, Margin(0, 10, 0, 0), Vec2(150, 203)},
    };
    std::vector<Widget*> widgets;
    for (const auto& it : items) {
        Widget* w = box(100, 50);
        auto* p = LinearLayoutParameter::create();
        p->setGravity(it.gravity);
        p->setMargin(it.margin);
        w->setLayoutParameter(p);
        l->addChild(w);
        widgets.push_back(w);
    }
    EXPECT_TRUE(l->isLayoutDirty());
    l->forceDoLayout();
    for (std::size_t i = 0; i < widgets.size(); ++i)
        EXPECT_EQ(widgets[i]->getPosition(), items[i].centre) << "item " << i;
}

// Each child starts where the one before it ended, plus its own left margin: a ends at 50, b is
// centred at 95 and ends at 125, c is centred at 125 + 15 = 140. Vertically, a has no parameter
// and goes to the top, 100 - 20 = 80, BOTTOM with a margin of 5 gives 5 + 10 = 15, and
// CENTER_VERTICAL gives 50.
TEST(LayoutLinear, HorizontalRowsFromTheLeft) {
    testsupport::DirectorHarness harness;
    using G = LinearLayoutParameter::LinearGravity;
    Layout* l = Layout::create();
    l->setContentSize(Size(400, 100));
    l->setLayoutType(Layout::Type::HORIZONTAL);
    Widget* a = box(50, 40);
    Widget* b = box(60, 20);
    auto* pb = LinearLayoutParameter::create();
    pb->setGravity(G::BOTTOM);
    pb->setMargin(Margin(15, 0, 0, 5));
    b->setLayoutParameter(pb);
    Widget* c = box(30, 30);
    auto* pc = LinearLayoutParameter::create();
    pc->setGravity(G::CENTER_VERTICAL);
    c->setLayoutParameter(pc);
    l->addChild(a);
    l->addChild(b);
    l->addChild(c);
    l->forceDoLayout();
    EXPECT_EQ(a->getPosition(), Vec2(25, 80));
    EXPECT_EQ(b->getPosition(), Vec2(50 + 15 + 30, 15));
    EXPECT_EQ(c->getPosition(), Vec2(125 + 15, 50));
}

TEST(LayoutRelative, AlignsToTheParentAndBesideNamedSiblings) {
    testsupport::DirectorHarness harness;
    using A = RelativeLayoutParameter::RelativeAlign;
    Layout* l = Layout::create();
    l->setContentSize(Size(400, 300));
    l->setLayoutType(Layout::Type::RELATIVE);
    auto param = [](A align, const std::string& name, const std::string& to, Margin m = Margin()) {
        auto* p = RelativeLayoutParameter::create();
        p->setAlign(align);
        p->setRelativeName(name);
        p->setRelativeToWidgetName(to);
        p->setMargin(m);
        return p;
    };
    // Added before the sibling it depends on: placed once that sibling is.
    Widget* below = box(20, 20);
    below->setLayoutParameter(param(A::LOCATION_BELOW_CENTER, "below", "centre", Margin(0, 4, 0, 0)));
    Widget* centre = box(100, 50);
    centre->setLayoutParameter(param(A::CENTER_IN_PARENT, "centre", ""));
    Widget* corner = box(40, 40);
    corner->setLayoutParameter(param(A::PARENT_TOP_RIGHT, "corner", "", Margin(0, 5, 10, 0)));
    // Two that name each other: placed without the sibling, no endless wait.
    Widget* loopA = box(10, 10);
    loopA->setLayoutParameter(param(A::LOCATION_ABOVE_LEFTALIGN, "a", "b"));
    Widget* loopB = box(10, 10);
    loopB->setLayoutParameter(param(A::LOCATION_ABOVE_LEFTALIGN, "b", "a"));
    for (Widget* w : {below, centre, corner, loopA, loopB}) l->addChild(w);
    // No position is expected of the two widgets in the loop; what counts for them is that this
    // call returns.
    l->forceDoLayout();
    // The lower edge of centre is 150 - 25 = 125, from which below takes its top margin of 4 and
    // half its height. The corner widget works inwards from the parent's top right: the margin
    // first, then half its size of 40.
    EXPECT_EQ(centre->getPosition(), Vec2(200, 150));
    EXPECT_EQ(below->getPosition(), Vec2(200, 125 - 4 - 10));
    EXPECT_EQ(corner->getPosition(), Vec2(400 - 10 - 20, 300 - 5 - 20));
}

TEST(LayoutDraw, BackgroundFollowsTheSizeAndClippingWrapsTheChildren) {
    testsupport::DirectorHarness harness;
    Scene* scene = harness.runScene();
    Layout* l = Layout::create();
    l->setContentSize(Size(200, 100));
    l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    l->setBackGroundColor(Color3B(0, 255, 0));
    l->setBackGroundColorOpacity(128);
    // This resize comes after the background exists, so the size has to be passed on to a renderer
    // that was already created.
    l->setContentSize(Size(250, 120));
    ASSERT_NE(l->getBackGroundColorRenderer(), nullptr);
    EXPECT_EQ(l->getBackGroundColorRenderer()->getContentSize(), Size(250, 120));
    EXPECT_EQ(l->getChildrenCount(), 0u);
    auto* content = LayerColor::create(Color4B::WHITE, 10, 10);
    l->addChild(content);
    l->setClippingEnabled(true);
    l->setPosition(Vec2(10, 20));
    scene->addChild(l);
    harness.step();
    // Starting at -1 keeps "never drawn" apart from depth 0, which would mean drawn without
    // clipping.
    int depthOfContent = -1;
    for (const auto& r : Director::getInstance()->getRenderer()->getDrawnCommands())
        if (r.owner == content) depthOfContent = r.clipDepth;
    EXPECT_EQ(depthOfContent, 1);
    // The rectangle starts at the layout's position, so (10, 20) is its lower left corner and the
    // content size gives the rest.
    EXPECT_EQ(l->getClippingRect(), Rect(10, 20, 250, 120));
    l->setBackGroundColorType(Layout::BackGroundColorType::NONE);
    EXPECT_EQ(l->getBackGroundColorRenderer(), nullptr);
}

TEST(LayoutDraw, BackgroundImageSitsInTheMiddleAndStretchesInNineSlices) {
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    auto png = testsupport::encodePng(testsupport::solidPixels(30, 30, {9, 9, 9, 255}), 30, 30);
    // Copying by iterator range keeps zero bytes inside the image, where building from a C string
    // would stop at the first one.
    assets.add("panel.png", std::string(png.begin(), png.end()));
    Layout* l = Layout::create();
    l->setContentSize(Size(200, 100));
    l->setBackGroundImage("panel.png");
    Scale9Sprite* bg = l->getBackGroundImage();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(l->getBackGroundImageTextureSize(), Size(30, 30));
    EXPECT_EQ(bg->getPosition(), Vec2(100, 50));
    EXPECT_EQ(bg->getPreferredSize(), Size(30, 30));
    // Until here the image keeps its own 30 x 30 and is centred at half of 200 x 100. Slicing
    // stretches it to the layout's size. The insets leave a border of 10 on each side, as 30 - 10
    // - 10 = 10 is the middle part.
    l->setBackGroundImageScale9Enabled(true);
    l->setBackGroundImageCapInsets(Rect(10, 10, 10, 10));
    EXPECT_EQ(bg->getPreferredSize(), Size(200, 100));
    EXPECT_EQ(bg->getCapInsets(), Rect(10, 10, 10, 10));
    l->setContentSize(Size(300, 120));
    // bg is still the pointer fetched at the start, so these checks rely on the same sprite being
    // changed in place.
    EXPECT_EQ(bg->getPreferredSize(), Size(300, 120));
    EXPECT_EQ(bg->getPosition(), Vec2(150, 60));
    l->setBackGroundImage("");
    EXPECT_EQ(l->getBackGroundImage(), nullptr);
    l->setBackGroundImage("missing.png");
    EXPECT_EQ(l->getBackGroundImageTextureSize(), Size::ZERO);
}
