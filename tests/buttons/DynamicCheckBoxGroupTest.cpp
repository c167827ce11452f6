// The animated tab bar: geometry, looks, taps, unopened tabs, the page list
// of scrolling mode and the stacked pages of layer mode.
#include <algorithm>

#include "buttons/WidgetFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "orvelCore/ui/CustomListView.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIDynamicCheckBoxGroup.h"

using namespace buttons_test;
using engine::Vec2;
using kx::UIDynamicCheckBoxGroup;

namespace {

constexpr int kType = kx::UIControlType_DynamicCheckBoxGroup;

// Gathers the tab centres from left to right, in the container's x, so a test can compare a whole
// layout with one list.
std::vector<float> centres(const UIDynamicCheckBoxGroup* bar) {
    std::vector<float> x;
    for (int i = 0; i < bar->getTabCount(); ++i) x.push_back(bar->tabCentreX(i));
    return x;
}

}  // namespace

class TabBar : public WidgetTest {
protected:
    // The flag is static and outlives a test. The layer mode test turns it off, and without this
    // reset the tests that run after it would build bars without a page list.
    ~TabBar() override { UIDynamicCheckBoxGroup::bTouchScroll = true; }

    // A bar in form "f" at (10, 1000) of 700 x 100 (its tabs' container
    // starts at x 10, the tabs span y 180 to 280 on screen).
    UIDynamicCheckBoxGroup* makeBar(const Params& params = {}, int count = -1, Layout layout = Layout{{10, 1000, 700, 100}}) {
        // The bar has to be declared before the page forms, because each page form becomes the one
        // that takes the next controls. A test that wants a second control in "f" therefore
        // declares it before calling makeBar.
        control("bar", kType, layout, params, "", count);
        declarePages();
        load();
        built = build("f");
        return built ? find<UIDynamicCheckBoxGroup>(built, "bar") : nullptr;
    }
    // Page forms P0 to P3, recording their building and actions.
    void declarePages() {
        const std::string current = "f";
        // Four pages are declared whatever the bar uses, so a test can name up to P3 in parameter
        // 21. A page shows up in the record when it is built ("build:P0"), entered ("P0-in") or
        // left ("P0-out").
        for (int i = 0; i < 4; ++i) {
            const std::string name = "P" + std::to_string(i);
            form(name);
            control("inside", kx::UIControlType_AniBox, Layout{{0, 0, 100, 100}});
            recordForm(name);
        }
    }
    // Turns an x inside the tabs' container into a screen point at the tabs' mid-height:
    // onTab(500) is (510, 230). It fits only a bar in makeBar's default place.
    static Vec2 onTab(float containerX) { return Vec2(10 + containerX, 230); }

    // The root of form "f", null until makeBar has run. Tests search it for sibling controls and
    // take it off the scene to end the life of the bar and its pages.
    kx::UIBase* built = nullptr;
};

// The selected tab gets its percentage of the bar's width and the others share the rest evenly.
// With 4 tabs at 40 percent of 1000, S is 400 and N is (1000 - 400) / 3 = 200.
TEST_F(TabBar, GeometryOfTabsAndTheirScaleFactors) {
    struct Case {
        int tabs, percent, current;
        std::vector<float> centres;
        float selectedWidth, normalWidth;
    };
    // The centres follow from the widths. With 4 tabs and tab 1 current, tab 0 spans 0 to 200
    // (centre 100), tab 1 spans 200 to 600 (400), tab 2 spans 600 to 800 (700) and tab 3 ends at
    // 1000 (900).
    const Case cases[] = {
        {2, 60, 0, {300, 800}, 600, 400},
        {2, 60, 1, {200, 700}, 600, 400},
        {4, 40, 0, {200, 500, 700, 900}, 400, 200},
        {4, 40, 1, {100, 400, 700, 900}, 400, 200},
        {4, 40, 3, {100, 300, 500, 800}, 400, 200},
        {3, 50, 1, {125, 500, 875}, 500, 250},
    };
    int n = 0;
    // Parameter 2 is the tab count, 5 the starting tab, 6 the selected tab's percentage and 7 the
    // actions, three for each tab. The list of twelve suits four tabs; bars with fewer tabs leave
    // its end unused.
    for (const Case& c : cases)
        control("bar" + std::to_string(n++), kType, Layout{{0, 100, 1000, 100}},
                {{2, Value::int32(c.tabs)}, {5, Value::int32(c.current)}, {6, Value::int32(c.percent)},
                 {7, Value::string("0|1|2|0|1|2|0|1|2|0|1|2")}});
    load();
    kx::UIBase* f = build();
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        auto* bar = find<UIDynamicCheckBoxGroup>(f, "bar" + std::to_string(n++));
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getSelectedWidth(), c.selectedWidth);
        EXPECT_FLOAT_EQ(bar->getNormalWidth(), c.normalWidth);
        EXPECT_EQ(centres(bar), c.centres);
        auto* current = bar->getTabNode(c.current);
        ASSERT_NE(current, nullptr);
        // The touch rectangle uses the same coordinates as the centres, with y running from -50 to
        // 50 around the bar's middle. For two tabs at 60 percent with tab 1 current it starts at
        // 700 - 300 = 400.
        EXPECT_EQ(current->tabRect, engine::Rect(c.centres[c.current] - c.selectedWidth / 2, -50, c.selectedWidth, 100));
        EXPECT_EQ(current->getPosition(), Vec2(c.centres[c.current], 0));
        // Scale factors: the width over the image's pixel width (200, 100, 50).
        EXPECT_FLOAT_EQ(current->selectedScale, c.selectedWidth / 200);
        // Each look has its own factor because its image has its own width. For S 600 and N 400
        // the factors are 600 / 200 = 3, 400 / 100 = 4 and 400 / 50 = 8.
        EXPECT_FLOAT_EQ(current->normalScale, c.normalWidth / 100);
        EXPECT_FLOAT_EQ(current->unopenedScale, c.normalWidth / 50);
        EXPECT_FLOAT_EQ(current->background->getScaleX(), c.selectedWidth / 200);
        // The container sits half the bar's width to the left of the bar's own origin, so that
        // container x 0 is the bar's left edge.
        EXPECT_EQ(bar->getContainer()->getPosition(), Vec2(-500, 0));
    }
}

TEST_F(TabBar, ATapOnAnotherTabSelectsItOnceTheNextFrameApplies) {
    auto* bar = makeBar({{26, Value::int32(3)}});
    ASSERT_NE(bar, nullptr);
    std::vector<int> selected;
    // Set before the first frame on purpose: the initial tab goes through the same callback as a
    // later selection, and this test wants to see it.
    bar->selectCallback = [&](int tab) { selected.push_back(tab); };
    harness.step(1);  // the first frame applies the initial tab
    EXPECT_EQ(selected, std::vector<int>{0});
    recorded().clear();

    // S = 420, N = 280: tab 1 spans container x 420 to 700.
    tap(onTab(500));
    // The tap changes the index at once, but the callback, the selection action and the animation
    // wait for the next frame. Until then the bar is dirty, and it already refuses further taps.
    EXPECT_EQ(bar->getCurrentTab(), 1);
    EXPECT_TRUE(bar->isDirty());
    EXPECT_FALSE(bar->getEnableUserTouch());
    harness.step(1);
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
    EXPECT_EQ(count("action:3"), 1);  // the selection action
    // Longer than the 0.5 s switch, so the positions and scales below are final. Tab 0 has shrunk
    // to 280 (centre 140) and tab 1 covers 280 to 700 (centre 490).
    harness.stepSeconds(0.6f);
    EXPECT_EQ(bar->getTabNode(0)->getPosition(), Vec2(140, 0));
    EXPECT_EQ(bar->getTabNode(1)->getPosition(), Vec2(490, 0));
    EXPECT_FLOAT_EQ(bar->getTabNode(1)->background->getScaleX(), 420.f / 200);
    EXPECT_FLOAT_EQ(bar->getTabNode(0)->background->getScaleX(), 280.f / 100);
    EXPECT_TRUE(bar->getEnableUserTouch());  // back on after tab 0's scale

    // The current tab again, and a tap ending outside every tab: nothing.
    tap(onTab(500));
    // This touch begins on tab 0 and is released far above the bar. The place of the release
    // decides, so nothing is selected although the touch began on another tab.
    down(onTab(100));
    up(Vec2(10 + 100, 600));
    harness.step(2);
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));

    // A tap that began on tab 1 and ends on tab 0 selects tab 0.
    down(onTab(500));
    up(onTab(50));
    EXPECT_EQ(bar->getCurrentTab(), 0);
}

TEST_F(TabBar, TapsWaitForTheSwitchUnlessTouchIsKept) {
    // Two bars: the first lets taps wait for the switch, the second (at
    // screen y 430) keeps them on.
    control("kept", kType, Layout{{10, 800, 700, 100}}, {{24, Value::int32(1)}});
    auto* bar = makeBar();
    // Parameter 24 is what sets this bar apart: with the value 1 it goes on taking taps during a
    // switch. It shares the form with the first bar, so both live through the same frames.
    auto* kept = find<UIDynamicCheckBoxGroup>(built, "kept");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(kept, nullptr);
    harness.step(1);
    tap(onTab(500));
    tap(Vec2(10 + 500, 430));
    // The switch starts with the first of these frames, and three are far too few to finish it.
    // The next taps therefore arrive while the tabs are moving.
    harness.step(3);
    tap(onTab(50));  // during the 0.5 s switch
    tap(Vec2(10 + 50, 430));
    EXPECT_EQ(bar->getCurrentTab(), 1);
    EXPECT_EQ(kept->getCurrentTab(), 0);
    harness.stepSeconds(0.6f);
    tap(onTab(50));
    EXPECT_EQ(bar->getCurrentTab(), 0);
}

TEST_F(TabBar, TwoSelectionsBeforeAFrameApplyOnce) {
    auto* bar = makeBar({{2, Value::int32(3)}, {7, Value::string("0|1|2|0|1|2|0|1|2")}});
    ASSERT_NE(bar, nullptr);
    // The initial tab's report is over before the callback is set, so the list below holds only
    // what the calls in this test cause.
    harness.step(1);
    std::vector<int> selected;
    bar->selectCallback = [&](int tab) { selected.push_back(tab); };
    bar->setCurLayerIndex(1);
    bar->setCurLayerIndex(2);
    // Neither an index past the last tab nor a negative one may replace the waiting choice of tab
    // 2. The second frame further down shows that a choice is used up once it has been applied.
    bar->setCurLayerIndex(7);   // not a tab
    bar->setCurLayerIndex(-1);  // nothing
    harness.step(1);
    EXPECT_EQ(selected, std::vector<int>{2});
    harness.step(1);
    EXPECT_EQ(selected, std::vector<int>{2});
}

TEST_F(TabBar, UnopenedTabsReportTapsAndTakeTheThirdLook) {
    // Parameter 28 lists the tabs that start unopened, here tab 1. Such a tab keeps the normal
    // width of 280 but wears its third image, 50 pixels wide, which gives the factor 280 / 50 =
    // 5.6.
    auto* bar = makeBar({{28, Value::string("1")}, {29, Value::hundredths(4)}, {30, Value::hundredths(6)}});
    ASSERT_NE(bar, nullptr);
    std::vector<int> reported;
    bar->unOpenCallback = [&](int tab) { reported.push_back(tab); };
    harness.step(1);
    EXPECT_EQ(bar->stateOf(1), UIDynamicCheckBoxGroup::Tab_Unopened);
    EXPECT_FLOAT_EQ(bar->getTabNode(1)->background->getScaleX(), 280.f / 50);

    tap(onTab(500));
    // A tap on an unopened tab goes to unOpenCallback instead of selecting. No switch begins, so
    // touch stays on and the current tab stays 0.
    EXPECT_EQ(reported, std::vector<int>{1});
    EXPECT_EQ(bar->getCurrentTab(), 0);
    EXPECT_TRUE(bar->getEnableUserTouch());

    bar->setControlUnOpen(1);  // already unopened: nothing
    EXPECT_FALSE(bar->isDirty());
    bar->removeControlUnOpen(0);  // open already: nothing
    EXPECT_FALSE(bar->isDirty());
    // Opening the tab counts for the very next tap, with no frame in between: below, the same
    // point selects tab 1 and is not reported a second time.
    bar->removeControlUnOpen(1);
    EXPECT_TRUE(bar->isDirty());
    bar->setControlUnOpen(9);  // no such tab
    tap(onTab(500));
    EXPECT_EQ(bar->getCurrentTab(), 1);
    EXPECT_EQ(reported, std::vector<int>{1});
}

TEST_F(TabBar, TipIconsStandByTheTable) {
    auto* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    // w 700, h 100, n 2: a quarter tab is 87.5.
    const std::pair<int, Vec2> cases[] = {{0, {-87.5f, 0}}, {1, {-87.5f, 50}}, {2, {-87.5f, -50}}, {3, {0, 0}},
                                          {4, {0, 50}},     {5, {0, -50}},     {6, {87.5f, 0}},     {7, {87.5f, 50}},
                                          {8, {87.5f, -50}}, {42, {0, 0}}};
    // Icons are found by tab and tag together. A new tag for each case keeps the earlier icons in
    // place, and tag 1 stays the icon of type 0 for the steps after the loop.
    int tag = 1;
    for (const auto& [type, at] : cases) {
        SCOPED_TRACE(type);
        auto* box = kx::UIAniBox::create();
        bar->setNodeTipIcon(box, 1, tag, static_cast<UIDynamicCheckBoxGroup::TipNodePosType>(type));
        ASSERT_EQ(bar->getTipIcon(1, tag), box);
        // The quarter is taken from an even share of the bar, 700 / 2 / 4 = 87.5, not from the
        // real widths 420 and 280. Types 0 to 2 stand left, 3 to 5 in the middle and 6 to 8 right;
        // the unknown type 42 falls back to the middle.
        EXPECT_EQ(box->getPosition(), at);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(box->getLocalZOrder(), 10);
        ++tag;
    }
    bar->showNodeTipIcon(1, 1, true);
    EXPECT_TRUE(bar->getTipIcon(1, 1)->isVisible());
    // The offset is added to the place given by the type: (-87.5, 0) plus (3, 4) is (-84.5, 4).
    bar->setNodeTipIconPosOffset(1, 1, Vec2(3, 4));
    EXPECT_EQ(bar->getTipIcon(1, 1)->getPosition(), Vec2(-84.5f, 4));
    // Missing tabs and tags change nothing.
    bar->setNodeTipIcon(kx::UIAniBox::create(), 5, 1, UIDynamicCheckBoxGroup::TipCenter);
    bar->setNodeTipIcon(nullptr, 0, 1, UIDynamicCheckBoxGroup::TipCenter);
    bar->showNodeTipIcon(0, 99, true);
    EXPECT_EQ(bar->getTipIcon(0, 1), nullptr);
    EXPECT_EQ(bar->getTipIcon(7, 1), nullptr);
    // The node carrying a tab's icons stands at the tab's centre. Tab 1 is not selected and spans
    // 420 to 700, so that is 560.
    EXPECT_EQ(bar->getTipNode(1)->getPosition(), Vec2(560, 0));
}

TEST_F(TabBar, PagesScrollInAListAndSwipingSelects) {
    auto* bar = makeBar({{2, Value::int32(3)}, {7, Value::string("0|1|2|0|1|2|0|1|2")},
                         {21, Value::string("P0|P1|P2")}, {31, Value::string("img/tab_bar.png")}});
    ASSERT_NE(bar, nullptr);
    kx::CustomListView* list = bar->getPageList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // An item is a cell around the page, and the page is found in it by its tag. No tab is
        // unopened here, so item i holds page i.
        EXPECT_EQ(list->getItems()[static_cast<size_t>(i)]->getChildByTag(UIDynamicCheckBoxGroup::kPageCellTag),
                  bar->getPage(i));
    }
    EXPECT_EQ(bar->getItemOfPage(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bar->getCurrentLayer(), 0);
    EXPECT_EQ(list->getLocalZOrder(), 5);
    harness.step(1);

    // Selecting tab 2 scrolls its page to the centre in 0.2 s.
    bar->setCurLayerIndex(2);
    harness.step(1);
    harness.stepSeconds(0.3f);
    EXPECT_EQ(list->getIndex(list->getCenterItemInCurrentView()), 2);
    EXPECT_EQ(bar->getCurrentLayer(), 2);

    // Scrolled to page 0 by hand: the auto-scroll's end selects tab 0.
    list->scrollToItem(0, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), 0.1f);
    // Here control runs the other way: the list moves first and the bar follows. The wait outlasts
    // the 0.1 s scroll, because the tab changes only when that scroll has ended.
    harness.stepSeconds(0.3f);
    EXPECT_EQ(bar->getCurrentTab(), 0);
}

TEST_F(TabBar, UnopenedPagesLeaveTheListAndComeBackInTheirPlace) {
    auto* bar = makeBar({{2, Value::int32(4)}, {7, Value::string("0|1|2|0|1|2|0|1|2|0|1|2")},
                         {21, Value::string("P0|P1|P2|P3")}, {28, Value::string("1|2")}});
    ASSERT_NE(bar, nullptr);
    kx::CustomListView* list = bar->getPageList();
    ASSERT_NE(list, nullptr);
    // The map gives the list item of each page, and -1 for a page that is not in the list. Pages 1
    // and 2 are left out, so page 3 is item 1.
    EXPECT_EQ(bar->getItemOfPage(), (std::vector<int>{0, -1, -1, 1}));

    kx::UIBase* p3 = bar->getPage(3);
    ASSERT_NE(p3, nullptr);
    // A marker that outlasts the test. Removing a node with clean-up would stop its actions, so
    // finding this one still running later proves that the page was only detached.
    p3->runAction(engine::DelayTime::create(100));
    bar->setControlUnOpen(3);
    EXPECT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(bar->getItemOfPage(), (std::vector<int>{0, -1, -1, -1}));
    // The page has left the list but the bar still holds it, which is why p3 may still be used
    // here and below.
    EXPECT_EQ(p3->getParent(), nullptr);

    // Tabs 1 and 2 still unopened: page 3 goes behind page 0's item.
    bar->removeControlUnOpen(3);
    EXPECT_EQ(bar->getItemOfPage(), (std::vector<int>{0, -1, -1, 1}));
    // Taken out without clean-up, the page came back with its action.
    EXPECT_EQ(p3->getNumberOfRunningActions(), 1);

    // Page 1 goes in between pages 0 and 3 and pushes page 3 from item 1 to item 2. The two maps
    // have to move together: getPageOfItem is the inverse, without the page that is still out.
    bar->removeControlUnOpen(1);
    EXPECT_EQ(bar->getItemOfPage(), (std::vector<int>{0, 1, -1, 2}));
    EXPECT_EQ(bar->getPageOfItem(), (std::vector<int>{0, 1, 3}));
}

TEST_F(TabBar, WithoutPageNamesTheListStaysEmpty) {
    auto* bar = makeBar();
    ASSERT_NE(bar, nullptr);
    // The list is created even without parameter 21, so in scrolling mode its pointer is valid and
    // only its items are missing.
    ASSERT_NE(bar->getPageList(), nullptr);
    EXPECT_TRUE(bar->getPageList()->getItems().empty());
}

TEST_F(TabBar, LayerModeStacksPagesAndRunsTheirSwitchActions) {
    // This has to be off before makeBar, because the bar sets up its pages while it is being
    // built: the record below already holds P0 before any frame has run.
    UIDynamicCheckBoxGroup::bTouchScroll = false;
    recorded().clear();
    auto* bar = makeBar({{2, Value::int32(3)}, {7, Value::string("0|1|2|0|1|2|0|1|2")},
                         {21, Value::string("P0|P1|P2")}, {22, Value::int32(1)}, {23, Value::int32(7)},
                         {33, Value::string("10|11|12|13")}});
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPageList(), nullptr);
    EXPECT_EQ(bar->getPageSwitchActions(), (std::vector<int>{10, 11, 12, 13}));
    // The initial page is built and entered, without its switch action.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"build:P0", "P0-in"}));
    // Only the current page exists so far. The other pages are built when they are first selected,
    // as "build:P2" shows further down.
    kx::UIBase* p0 = bar->getPage(0);
    ASSERT_NE(p0, nullptr);
    EXPECT_EQ(p0->getLocalZOrder(), 7);
    harness.step(1);

    recorded().clear();
    bar->setCurLayerIndex(2);
    harness.step(1);
    // Forward: out action 13 on page 0, page 2 built with enter action 12.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"P0-out", "build:P2", "P2-in", "action:13", "action:12"}));
    // A page that has been left is kept, not destroyed. It sinks 1000 below the page order of
    // parameter 23 and is marked to skip its enter action, while the page now shown is not marked.
    EXPECT_EQ(p0->getLocalZOrder(), 7 - 1000);
    EXPECT_EQ(bar->getPage(2)->getLocalZOrder(), 7);
    EXPECT_TRUE(ui->isElementSkipEnterAction("P0", "P0"));
    EXPECT_FALSE(ui->isElementSkipEnterAction("P2", "P2"));

    recorded().clear();
    // The direction picks the pair from parameter 33: from tab 2 to tab 0 the index falls, so the
    // first two entries apply. Page 0 is entered again without another "build:P0".
    bar->setCurLayerIndex(0);
    harness.step(1);
    // Backward: the pair 10 (enter) and 11 (out); page 0 is shown again.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"P2-out", "P0-in", "action:11", "action:10"}));
    EXPECT_EQ(p0->getLocalZOrder(), 7);

    // Leaving the scene takes every page out of the skip set.
    built->removeFromParent();
    EXPECT_FALSE(ui->isElementSkipEnterAction("P2", "P2"));
}

TEST_F(TabBar, ThePagesLiveAsLongAsTheBar) {
    auto* bar = makeBar({{21, Value::string("P0|P1")}});
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getPage(1), nullptr);
    // The token tells whether the page still exists without keeping it alive.
    auto token = bar->getPage(1)->getLifeToken();
    bar->setControlUnOpen(1);  // out of the list: only the bar holds it
    harness.step(1);
    EXPECT_FALSE(token.expired());
    built->removeFromParent();
    // The page goes once the form and the bar are gone; the frame leaves room for releases that
    // are put off until its end.
    harness.step(1);
    EXPECT_TRUE(token.expired());
}

TEST_F(TabBar, LaidOutAgainForItsScaledWidth) {
    // Scaling is applied while the form is built, so the factor is needed only during makeBar. It
    // is put back before the assertion, which could otherwise leave the test with the factor still
    // changed.
    ui->layoutScaleX = 0.5f;
    Layout layout{{10, 1000, 700, 100}};
    layout.ready = 2;
    layout.scaleX = 100;
    auto* bar = makeBar({{31, Value::string("img/tab_bar.png")}}, -1, layout);
    ui->layoutScaleX = 1.f;
    ASSERT_NE(bar, nullptr);
    // Width 350: S 210, N 140.
    EXPECT_EQ(bar->getContentSize().width, 350);
    EXPECT_FLOAT_EQ(bar->getSelectedWidth(), 210);
    EXPECT_FLOAT_EQ(bar->getNormalWidth(), 140);
    EXPECT_EQ(bar->getContainer()->getPosition(), Vec2(-175, 0));
    EXPECT_EQ(centres(bar), (std::vector<float>{105, 280}));
    // The highlight bar's image is 300 pixels wide and is scaled to the selected tab: 210 / 300 =
    // 0.7. It stands at the centre of tab 0, 210 / 2 = 105.
    EXPECT_FLOAT_EQ(bar->getHighlightBar()->getScaleX(), 210.f / 300);
    EXPECT_EQ(bar->getHighlightBar()->getPosition(), Vec2(105, 0));
    EXPECT_FLOAT_EQ(bar->getTabNode(1)->background->getScaleX(), 140.f / 100);
}

TEST_F(TabBar, ShortOrOddDataReadsNothingPastItsLists) {
    struct Case {
        const char* name;
        Params params;
        int count;
        int tabs;
        float selectedWidth, normalWidth;
    };
    // With one tab nothing is left to share the rest, so N is 0 and no division by n - 1 = 0 may
    // happen. A negative count is taken as no tab. The cut parameter list falls back to two tabs
    // at 60 percent.
    const Case cases[] = {
        {"one tab", {{2, Value::int32(1)}}, -1, 1, 420, 0},
        {"no tab", {{2, Value::int32(0)}}, -1, 0, 420, 0},
        {"negative count", {{2, Value::int32(-3)}}, -1, 0, 420, 0},
        {"few actions", {{7, Value::string("4")}}, -1, 2, 420, 280},
        {"cut list", {}, 20, 2, 420, 280},
    };
    Layout layout{{10, 1000, 700, 100}};
    layout.ani[1] = 0;  // actions as written
    int n = 0;
    for (const Case& c : cases) control("bar" + std::to_string(n++), kType, layout, c.params, "", c.count);
    load();
    kx::UIBase* f = build();
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = find<UIDynamicCheckBoxGroup>(f, "bar" + std::to_string(n++));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getTabCount(), c.tabs);
        EXPECT_FLOAT_EQ(bar->getSelectedWidth(), c.selectedWidth);
        EXPECT_FLOAT_EQ(bar->getNormalWidth(), c.normalWidth);
        // Index 1 exists in the bars with two tabs but not in those with one or none, and the
        // other indices exist in none of them. The calls must leave every bar usable.
        bar->setCurLayerIndex(1);
        bar->setControlUnOpen(5);
        bar->removeControlUnOpen(5);
        bar->jumpToIndex(3);
        bar->setCurrentLayerByIndex(4, true);
    }
    // Selections wait for a frame, so the calls above take full effect only here.
    harness.step(2);
    auto* few = find<UIDynamicCheckBoxGroup>(f, "bar3");
    // The list "4" fills just the first of tab 0's three places, the normal look. Places past the
    // end read as -1, which stands for no action.
    EXPECT_EQ(few->actionOf(0, UIDynamicCheckBoxGroup::Tab_Normal), 4);
    EXPECT_EQ(few->actionOf(0, UIDynamicCheckBoxGroup::Tab_Selected), -1);
    EXPECT_EQ(few->actionOf(1, UIDynamicCheckBoxGroup::Tab_Unopened), -1);
    auto* one = find<UIDynamicCheckBoxGroup>(f, "bar0");
    // A lone tab keeps its 60 percent, 420 of 700, and is not widened to fill the bar.
    EXPECT_EQ(one->getTabNode(0)->tabRect.size.width, 420);
}

TEST_F(TabBar, TheCodeMadeBarStretchesItsTabs) {
    auto* bar = UIDynamicCheckBoxGroup::create();
    ASSERT_NE(bar, nullptr);
    // No form data is involved: the bar brings its own rectangle, and the normal tabs share (1300
    // - 400) / 2 = 450 each.
    bar->initWith("img/tab_s.png", "img/tab_n.png", 3);
    scene->addChild(bar);
    // At (22, 622, 1300, 128): S stays 400, N = 450.
    EXPECT_EQ(bar->getPosition(), Vec2(672, 1280 - 686));
    EXPECT_EQ(centres(bar), (std::vector<float>{200, 625, 1075}));
    // The image is resized through its content size, where a bar from a form scales it. The check
    // after the tap therefore looks for 400 x 128 and not for a factor.
    EXPECT_EQ(bar->getTabNode(1)->background->getContentSize(), engine::Size(450, 128));
    // A tap on tab 1 (container x 400 to 850) selects it.
    tap(Vec2(22 + 500, 1280 - 686));
    EXPECT_EQ(bar->getCurrentTab(), 1);
    harness.stepSeconds(0.1f);
    EXPECT_EQ(bar->getTabNode(1)->background->getContentSize(), engine::Size(400, 128));
}

TEST_F(TabBar, TheHighlightBarFollowsADragPastAnUnopenedTab) {
    // Tab 0 unopened and without an item: tab 1's page is item 0.
    auto* bar = makeBar({{2, Value::int32(3)}, {5, Value::int32(1)}, {7, Value::string("0|1|2|0|1|2|0|1|2")},
                         {21, Value::string("P0|P1|P2")}, {28, Value::string("0")},
                         {31, Value::string("img/tab_bar.png")}});
    ASSERT_NE(bar, nullptr);
    kx::CustomListView* list = bar->getPageList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(bar->getPageOfItem(), (std::vector<int>{1, 2}));
    // Lets the initial switch and scroll finish, so that the highlight bar is at rest before the
    // list is moved by hand.
    harness.stepSeconds(0.6f);
    // S 420, N 140: the bar stands on tab 1 at 420 / 2 + 140.
    EXPECT_EQ(bar->getHighlightBar()->getPosition(), Vec2(350, 0));
    // These are the inner container positions that centre item 0 and item 1. Their mean is a drag
    // halfway between the two pages.
    const Vec2 d0 = list->getDestPositionByIndex(0, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    const Vec2 d1 = list->getDestPositionByIndex(1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    // Halfway to tab 2's page: halfway between tab 1's and tab 2's places.
    list->setInnerContainerPosition((d0 + d1) * 0.5f);
    // Item numbers have to go through getPageOfItem first. Items 0 and 1 are tabs 1 and 2, whose
    // centres when selected are 350 and 490, halfway 420. Taken as tab numbers, they would give
    // 210 and 350 and put the bar at 280.
    EXPECT_FLOAT_EQ(bar->getHighlightBar()->getPosition().x, 210 + 140 * 1.5f);
}
