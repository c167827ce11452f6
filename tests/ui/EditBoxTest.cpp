/*
 * Drives a text box through taps, typed text and delegate callbacks, and checks what it stores,
 * shows and reports. Tests start from one box in a running scene whose delegate records callbacks
 * as strings in a vector, so one comparison covers both their order and their content. Typing
 * takes effect just while the box is being edited, so the tests first tap the box or open its
 * keyboard, then insert text, then end the editing by a return, a newline or a close. The last
 * tests cover lifetime: removal from inside a callback, and the one editing box shared by all
 * instances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBox.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

using namespace engine;
using engine::ui::EditBox;
using engine::ui::EditBoxDelegate;
using testsupport::InputInjector;

namespace {

// Keeps one string per callback and ignores the box pointer, so a test with two boxes needs a
// recorder for each.
struct Recorder : EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction action) override {
        calls.push_back(action == EditBoxEndAction::RETURN ? "ended return" : "ended other");
    }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
};

// A 300 x 60 box centred at (360, 640).
struct EditBoxFixture : ::testing::Test {
    // Must stay the first member: members are built in declaration order, and the initializer of
    // scene calls runScene() on it.
    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    Scene* scene = harness.runScene();
    EditBox* box = nullptr;
    Recorder rec;

    void SetUp() override {
        auto png = testsupport::encodePng(testsupport::solidPixels(40, 40, {255, 255, 255, 255}), 40, 40);
        // Registered before the box is created, because create() looks the picture up by this
        // name; an unknown name gives a box without a background sprite.
        assets.add("field.png", std::string(png.begin(), png.end()));
        box = EditBox::create(Size(300, 60), "field.png");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use box
        // without checking it for null.
        ASSERT_NE(box, nullptr);
        box->setPosition(Vec2(360, 640));
        box->setDelegate(&rec);
        scene->addChild(box);
    }
};

}  // namespace

TEST_F(EditBoxFixture, BackgroundStretchesToTheSize) {
    EXPECT_EQ(box->getContentSize(), Size(300, 60));
    ASSERT_NE(box->getBackgroundSprite(), nullptr);
    EXPECT_EQ(box->getBackgroundSprite()->getPreferredSize(), Size(300, 60));
    // Half of 300 x 60: the sprite sits in the middle of the box, in the box's own coordinates.
    EXPECT_EQ(box->getBackgroundSprite()->getPosition(), Vec2(150, 30));
    // A picture that cannot be found still gives a usable box; just the sprite is null, so callers
    // have to check for that.
    EditBox* bare = EditBox::create(Size(100, 20), "missing.png");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getBackgroundSprite(), nullptr);
}

TEST_F(EditBoxFixture, ATapOpensTheKeyboardAndTheDelegateHearsEachStepInOrder) {
    InputInjector::tap(Vec2(360, 640));
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(box->insertText("Ann"));
    EXPECT_TRUE(box->insertText("e"));
    // Deleting reports a change as typing does: the text goes from "Anne" back to "Ann", which is
    // the third "changed" entry below.
    EXPECT_TRUE(box->deleteBackward());
    box->sendReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_STREQ(box->getText(), "Ann");
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"began", "changed Ann", "changed Anne", "changed Ann", "ended return",
                                                   "return"}));
    rec.calls.clear();
    box->openKeyboard();
    // Closing the keyboard is not a return: the editing ends with another action and editBoxReturn
    // is not called.
    box->closeKeyboard();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"began", "ended other"}));
}

TEST_F(EditBoxFixture, TypingNeedsTheKeyboard) {
    // Outside editing both calls return false and the delegate hears nothing.
    EXPECT_FALSE(box->insertText("x"));
    EXPECT_FALSE(box->deleteBackward());
    box->setEnabled(false);
    // Disabling blocks both ways in, the direct call here and the tap below.
    box->openKeyboard();
    EXPECT_FALSE(box->isEditing());
    InputInjector::tap(Vec2(360, 640));
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(rec.calls.empty());
}

// The limit counts characters, not bytes: with a maximum of 3, "h\xc3\xa9llo" keeps four bytes,
// since its second character takes two. Zero and negative limits mean no limit. With a maximum of
// 5, "abc" then "def" gives "abcde", and the "g" after it finds no room and reports no change,
// hence two changes for three inserts.
TEST_F(EditBoxFixture, MaximumLengthCountsCharacters) {
    struct Case {
        int max;
        std::vector<std::string> typed;
        std::string text;
        int changes;
    } cases[] = {
        {5, {"abcdefg"}, "abcde", 1},
        {5, {"abc", "def", "g"}, "abcde", 2},
        {3, {"h\xc3\xa9llo"}, "h\xc3\xa9l", 1},
        {0, {"no", " limit"}, "no limit", 2},
        {-2, {"abc"}, "abc", 1},
        {2, {"\xff\xfe\xfd"}, "\xef\xbf\xbd\xef\xbf\xbd", 1},  // malformed bytes kept as U+FFFD
    };
    for (const auto& c : cases) {
        box->setText("");
        box->setMaxLength(c.max);
        // Cleared after the reset above, so that the count below covers just the typing of this
        // case.
        rec.calls.clear();
        box->openKeyboard();
        for (const auto& t : c.typed) box->insertText(t);
        box->closeKeyboard();
        EXPECT_EQ(std::string(box->getText()), c.text) << c.max;
        int changes = 0;
        // rfind with position 0 can match at the start alone, which makes it a prefix test; the
        // resulting bool adds 0 or 1.
        for (const auto& call : rec.calls) changes += call.rfind("changed", 0) == 0;
        EXPECT_EQ(changes, c.changes) << c.max;
    }
}

TEST_F(EditBoxFixture, ANewlineEndsTheEditingLikeReturn) {
    box->openKeyboard();
    // The text before the newline is kept and reported, the "cd" after it is dropped, and the call
    // still returns true.
    EXPECT_TRUE(box->insertText("ab\ncd"));
    EXPECT_STREQ(box->getText(), "ab");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"began", "changed ab", "ended return", "return"}));
}

TEST_F(EditBoxFixture, PlaceholderShowsWhileEmptyAndPasswordsAreMasked) {
    box->setPlaceHolder("Your name");
    box->setPlaceholderFontColor(Color4B(10, 20, 30, 40));
    box->setFontColor(Color3B(1, 2, 3));
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    EXPECT_EQ(box->getPlaceholderLabel()->getString(), "Your name");
    EXPECT_EQ(box->getPlaceholderLabel()->getTextColor(), Color4B(10, 20, 30, 40));
    EXPECT_EQ(box->getFontColor(), Color4B(1, 2, 3, 255));
    // Five bytes but four characters, so the mask below has four stars. A hex escape runs on
    // through any hex digits that follow it; the "s" here is not one, so the escape ends where it
    // should.
    box->setText("p\xc3\xa4ss");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    EXPECT_EQ(box->getTextLabel()->getString(), "p\xc3\xa4ss");
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(box->getTextLabel()->getString(), "****");
    // The mask affects the label alone; getText() still returns what was typed.
    EXPECT_STREQ(box->getText(), "p\xc3\xa4ss");
    // Null is accepted and empties the text.
    box->setText(nullptr);
    EXPECT_STREQ(box->getText(), "");
}

TEST_F(EditBoxFixture, KeepsTheKeyboardSettings) {
    box->setInputMode(EditBox::InputMode::NUMERIC);
    box->setInputFlag(EditBox::InputFlag::SENSITIVE);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    box->setFontSize(30);
    box->setPlaceholderFontSize(18);
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::NUMERIC);
    EXPECT_EQ(box->getInputFlag(), EditBox::InputFlag::SENSITIVE);
    EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::DONE);
    EXPECT_EQ(box->getTextLabel()->getSystemFontSize(), 30);
    EXPECT_EQ(box->getPlaceholderLabel()->getSystemFontSize(), 18);
}

// The newline in insertText() leads to editBoxReturn(), so the box leaves its parent while its own
// insertText() is still running. The box has to survive until that call is finished. The test then
// looks at the scene alone and does not touch the box again.
TEST_F(EditBoxFixture, TheDelegateMayRemoveTheBoxOnReturn) {
    struct Remover : EditBoxDelegate {
        void editBoxReturn(EditBox* b) override { b->removeFromParent(); }
    } remover;
    box->setDelegate(&remover);
    box->openKeyboard();
    box->insertText("done\n");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EditBoxFixture, OneKeyboardTypesIntoTheBoxBeingEdited) {
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    EditBox* other = EditBox::create(Size(300, 60), "field.png");
    // This box covers y 370 to 430 and the first one 610 to 670, so each tap can hit just one of
    // them.
    other->setPosition(Vec2(360, 400));
    Recorder otherRec;
    other->setDelegate(&otherRec);
    scene->addChild(other);
    InputInjector::tap(Vec2(360, 640));
    ASSERT_EQ(EditBox::getEditingBox(), box);
    EditBox::getEditingBox()->insertText("a");
    // The keyboard moves to the other box: the first one's editing ends.
    InputInjector::tap(Vec2(360, 400));
    EXPECT_FALSE(box->isEditing());
    ASSERT_EQ(EditBox::getEditingBox(), other);
    EditBox::getEditingBox()->insertText("b");
    EXPECT_STREQ(box->getText(), "a");
    EXPECT_STREQ(other->getText(), "b");
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"began", "changed a", "ended other"}));
    // Compared before the removal below, so the list ends with the typed text.
    EXPECT_EQ(otherRec.calls, (std::vector<std::string>{"began", "changed b"}));
    // A box that leaves the scene, or goes, takes the keyboard with it.
    other->removeFromParent();
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    {
        EditBox* loose = EditBox::create(Size(10, 10), "field.png");
        // The extra reference is given back by release() further down, which leaves the pool's
        // reference as the last one. The box is never added to a scene, so its destruction alone
        // has to clear the editing box.
        loose->retain();
        loose->openKeyboard();
        EXPECT_EQ(EditBox::getEditingBox(), loose);
        loose->release();
        harness.step();  // the pool lets it go
    }
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
}
