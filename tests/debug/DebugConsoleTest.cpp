/*
 * Drives the debug panel through its text fields, switches and buttons and checks what comes out:
 * named events with a number, callbacks, changed variables and a rebuilt scene. The fixture runs a
 * scene with two children, the panel and a listener node whose registered callback collects the
 * events in a vector. Typed text is kept in the static CONFIG and becomes events once the panel is
 * closed, so a test types first, closes the panel and lets a frame pass before it compares. CONFIG
 * outlives the panel, which is why it is emptied before and after a test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "debug/VivuruzudBible.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/TextField.h"
#include "orvelCore/core/GameStateManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"

namespace {

using Events = std::vector<std::pair<std::string, int>>;

class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        VivuruzudBible::CONFIG.clear();
        scene = harness.runScene();
        listener = engine::Node::create();
        scene->addChild(listener);
        // The callback captures the fixture and hangs on the listener node, not on the panel, so
        // events sent while the panel closes are still received.
        VivuruzudBible::registCustomEvent(listener, [this](const std::string& name, int v) { events.emplace_back(name, v); });
        panel = VivuruzudBible::create(engine::Color4B(200, 200, 200, 255), 600, 800);
        scene->addChild(panel);
    }
    void TearDown() override { VivuruzudBible::CONFIG.clear(); }
    // Types into a field the way the platform's keyboard does, then leaves it.
    static void type(engine::ui::TextField* field, const std::string& text) {
        field->attachWithIME();
        // Clearing first makes the text replace what the field held; typing "" therefore leaves
        // the field empty.
        field->setString("");
        field->insertText(text);
        field->didNotSelectSelf();
    }
    void closePanel() {
        panel->removeFromParent();
        // Removal can destroy the panel, so the pointer is dropped at once and must not be used
        // after this call.
        panel = nullptr;
        harness.step();
    }
    testsupport::DirectorHarness harness;
    engine::Scene* scene = nullptr;
    engine::Node* listener = nullptr;
    VivuruzudBible* panel = nullptr;
    Events events;
};

// Five fields cover the parsing: "12abc" gives its leading 12, "abc" gives 0, a number too large
// for an int is held at INT_MAX, an emptied field sends nothing, and so does the field made with a
// plain string in place of a tag.
TEST_F(DebugConsoleTest, TypedNumbersBecomeEventsInTagOrder) {
    int score = 0;
    type(panel->addTextField(VivuruzudBible::SetScore, "score", &score), "12abc");
    type(panel->addTextField(VivuruzudBible::ChangeMode1, "mode", nullptr), "abc");
    engine::ui::TextField* emptied = panel->addTextField(VivuruzudBible::AddHighestScore, "best", nullptr);
    type(emptied, "7");
    type(emptied, "");
    type(panel->addTextField("free", "", nullptr), "5");
    type(panel->addTextField(VivuruzudBible::AddScore, "", nullptr), "99999999999999");
    EXPECT_EQ(VivuruzudBible::CONFIG.count(VivuruzudBible::AddHighestScore), 0u) << "an emptied field keeps nothing";
    closePanel();
    // The mode change comes first although it was typed after the score: the order follows the
    // tags, not the typing.
    EXPECT_EQ(events, (Events{{VivuruzudBible::EVENT_CHANGEMODE1, 0},
                              {VivuruzudBible::EVENT_SETSCORE, 12},
                              {VivuruzudBible::EVENT_ADDSCORE, INT_MAX}}));
    EXPECT_EQ(VivuruzudBible::BIBLE, nullptr);
    // Closing the panel sends the events but does not empty CONFIG. Of the five fields, the
    // emptied one and the one without a tag leave no entry.
    EXPECT_EQ(VivuruzudBible::CONFIG.size(), 3u) << "the settings stay for the run";
}

TEST_F(DebugConsoleTest, ALanguageNumberRebuildsTheSceneAtTheNextFrame) {
    std::vector<int> built;
    auto* states = kx::SingletonT<kx::GameStateManager>::getInstance();
    // Both states get a factory that records its number, so building the wrong scene would show up
    // as a 2 in the list.
    for (int state : {2, 4})
        states->regiterGameState(state, [&built, state]() -> engine::Scene* {
            built.push_back(state);
            return engine::Scene::create();
        });
    // Set to true first, so that the false expected at the end proves the language change reset
    // it.
    kx::UILabelTTF::globalUseSystemFont = true;
    type(panel->addTextField(VivuruzudBible::Language, "language", nullptr), "99");
    panel->removeFromParent();
    panel = nullptr;
    // Removing the panel only requests the rebuild; no factory may run until the next frames are
    // stepped.
    EXPECT_TRUE(built.empty());
    harness.step(3);
    EXPECT_EQ(built, (std::vector<int>{4})) << "no title form runs: the play scene";
    EXPECT_FALSE(kx::UILabelTTF::globalUseSystemFont);
    // The factories hold a reference to the local vector while the state manager is a singleton
    // that outlives the test, so they must be unregistered before the vector goes away.
    for (int state : {2, 4}) states->regiterGameState(state, nullptr);
}

// Items are placed by their top left corner and rows run downwards from the panel's height of 800,
// so the first label sits at (0, 800) and a second row lies one label height lower.
TEST_F(DebugConsoleTest, LayoutWrapsRowsAndFollowsTheTallestItem) {
    engine::Label* a = panel->addLabel("abc");
    const float h = a->getContentSize().height;
    EXPECT_EQ(a->getPosition(), engine::Vec2(0, 800));
    EXPECT_FLOAT_EQ(panel->getCursorX(), a->getContentSize().width + VivuruzudBible::kGap);
    EXPECT_FLOAT_EQ(panel->getRowHeight(), h);
    // An item wider than the rest of the row starts the next row at x 0.
    engine::Label* wide = panel->addLabel(std::string(28, 'w'));
    EXPECT_EQ(wide->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(wide->getPositionY(), 800 - wide->getContentSize().height);
    panel->addLine();
    const float y = panel->getCursorY();
    // The space equals what is left of the 600 wide row, so the cursor lands exactly on the edge;
    // reaching the edge already wraps, not only passing it.
    panel->addSpace(600 - panel->getCursorX());  // reaches the width exactly: wraps
    EXPECT_EQ(panel->getCursorX(), 0.f);
    // The added 1 is a tolerance: the wrap may leave the cursor at the same height, since a row
    // holding only a space need not have any height.
    EXPECT_LT(panel->getCursorY(), y + 1);
}

TEST_F(DebugConsoleTest, SwitchesAndButtonsAnswerTapsInside) {
    bool on = false;
    std::vector<bool> flips;
    panel->addSwitch("sound", on, [&](bool v) { flips.push_back(v); });
    // addSwitch adds the label showing the state as its last child, so the newest child of the
    // panel is the one to read and tap.
    engine::Label* state = dynamic_cast<engine::Label*>(panel->getChildren().back());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getString(), "OFF");
    // Bounding boxes are in the panel's space while touches are given in world coordinates; the
    // offset of 5 puts the point inside the box instead of on its corner.
    const engine::Vec2 at = panel->convertToWorldSpace(state->getBoundingBox().origin + engine::Vec2(5, 5));
    // The touch begins on the switch and ends 500 units away, so it must not count as a tap.
    testsupport::InputInjector::drag({at, engine::Vec2(at.x + 500, at.y - 500)}, 1);
    harness.step();
    EXPECT_FALSE(on) << "released outside: no change";
    testsupport::InputInjector::tap(at);
    harness.step();
    EXPECT_TRUE(on);
    EXPECT_EQ(state->getString(), "ON");
    EXPECT_EQ(flips, (std::vector<bool>{true}));

    panel->addLine();
    // Index 2 is the last of the three texts, so one tap has to wrap: 2 + 1 = 3 becomes 0.
    int pick = 2;
    std::vector<int> picks;
    panel->addSwitch("speed", {"slow", "fast", "max"}, pick, [&](int v) { picks.push_back(v); });
    engine::Label* list = dynamic_cast<engine::Label*>(panel->getChildren().back());
    EXPECT_EQ(list->getString(), "max");
    testsupport::InputInjector::tap(panel->convertToWorldSpace(list->getBoundingBox().origin + engine::Vec2(5, 5)));
    harness.step();
    EXPECT_EQ(pick, 0) << "past the last text it goes back to the first";
    EXPECT_EQ(list->getString(), "slow");

    panel->addLine();
    int presses = 0;
    panel->addButton("go", [&] { ++presses; });
    engine::Label* button = dynamic_cast<engine::Label*>(panel->getChildren().back());
    const float y0 = button->getPositionY();
    testsupport::InputInjector::tap(panel->convertToWorldSpace(button->getBoundingBox().origin + engine::Vec2(5, 5)));
    // After 0.12 seconds the callback has run and the button is still pushed down; a further 0.12
    // seconds bring it back to its starting height.
    harness.stepSeconds(0.12f);
    EXPECT_EQ(presses, 1);
    EXPECT_LT(button->getPositionY(), y0);
    harness.stepSeconds(0.12f);
    EXPECT_FLOAT_EQ(button->getPositionY(), y0);
}

// The payload is passed as a pointer to an int, read as 42 for the first event; an event sent
// without a payload arrives as 0.
TEST_F(DebugConsoleTest, RegisteredListenersForwardNamesAndNumbers) {
    int value = 42;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(VivuruzudBible::EVENT_DROP, &value);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(VivuruzudBible::EVENT_WIN);
    EXPECT_EQ(events, (Events{{VivuruzudBible::EVENT_DROP, 42}, {VivuruzudBible::EVENT_WIN, 0}}));
    VivuruzudBible::use(65, nullptr);  // the key hook does nothing
}

}  // namespace
