/*
 * Checks the input script language from text to its effect on a running scene. The parser turns
 * each line into timed commands; a script object is then asked before every frame to act on those
 * that are due, sending touches and keys to the engine and the rest to a hooks object. Tests of
 * the first half compare command lists, and tests of the second compare events recorded by
 * listeners and hooks. Frame numbers count from the script's start, or from the moment the latest
 * await was met. The last group runs awaits and expects with no scene, frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/InputScript.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

using desktop::ScriptCommand;
using Type = desktop::ScriptCommand::Type;

namespace {

// Builds an expected command. Fields without a parameter here, such as absent, plays and step,
// keep their defaults, and the cases that need them set them afterwards.
ScriptCommand cmd(Type type, long frame, int line, intptr_t id = 0, float x = 0, float y = 0, int key = 0,
                  std::string text = {}, long timeout = 0) {
    ScriptCommand c;
    c.type = type;
    c.frame = frame;
    c.line = line;
    c.id = id;
    c.x = x;
    c.y = y;
    c.keyCode = key;
    c.text = std::move(text);
    c.timeout = timeout;
    return c;
}

// Awaits and expects use no pointer, position or key, so those stay zero; an expect passes a
// time-out of 0.
ScriptCommand wait(Type type, long frame, int line, long timeout, std::string text) {
    return cmd(type, frame, line, 0, 0, 0, 0, std::move(text), timeout);
}

TEST(InputScriptParse, GoodLines) {
    struct Case {
        const char* line;
        std::vector<ScriptCommand> commands;
    };
    // A tap is a DOWN and an UP in one frame with pointer 0. The drag by (30, -60) over 3 frames
    // moves (10, -20) a frame, and its UP shares frame 3 with the last MOVE. A text argument, as
    // in type or await-log, runs to the end of the line: a # belongs to it, and just one
    // separating space is dropped. Elsewhere a # starts a comment, and spaces around words do not
    // count.
    const std::vector<Case> cases = {
        {"3 tap 10 20.5", {cmd(Type::DOWN, 3, 1, 0, 10, 20.5f), cmd(Type::UP, 3, 1, 0, 10, 20.5f)}},
        {"  4\tdown 2 -5 1e3  # a finger off the frame", {cmd(Type::DOWN, 4, 1, 2, -5, 1000)}},
        {"4 move 2 7 8", {cmd(Type::MOVE, 4, 1, 2, 7, 8)}},
        {"4 up 2 7 8\r", {cmd(Type::UP, 4, 1, 2, 7, 8)}},
        {"0 drag 0 0 30 -60 3",
         {cmd(Type::DOWN, 0, 1, 0, 0, 0), cmd(Type::MOVE, 1, 1, 0, 10, -20), cmd(Type::MOVE, 2, 1, 0, 20, -40),
          cmd(Type::MOVE, 3, 1, 0, 30, -60), cmd(Type::UP, 3, 1, 0, 30, -60)}},
        {"9 key back", {cmd(Type::KEY, 9, 1, 0, 0, 0, 6)}},
        {"9 key 143", {cmd(Type::KEY, 9, 1, 0, 0, 0, 143)}},
        {"9 key return", {cmd(Type::RETURN, 9, 1)}},
        {"9 type Anna # 1", {cmd(Type::TYPE, 9, 1, 0, 0, 0, 0, "Anna # 1")}},
        {"9 type  two  spaces", {cmd(Type::TYPE, 9, 1, 0, 0, 0, 0, " two  spaces")}},
        {"10 background", {cmd(Type::BACKGROUND, 10, 1)}},
        {"10 foreground", {cmd(Type::FOREGROUND, 10, 1)}},
        {"10 shot out/a.png", {cmd(Type::SHOT, 10, 1, 0, 0, 0, 0, "out/a.png")}},
        {"11 quit", {cmd(Type::QUIT, 11, 1)}},
        {"12 await-form 600 lose", {wait(Type::AWAIT_FORM, 12, 1, 600, "lose")}},
        {"12 await-log 90 game over # and more", {wait(Type::AWAIT_LOG, 12, 1, 90, "game over # and more")}},
        {"12 expect-form  cover  # the title", {wait(Type::EXPECT_FORM, 12, 1, 0, "cover")}},
        {"12 await-no-form 30 gameexit", [] {
             // The "no" forms have no type of their own; they are the plain await or expect with
             // absent set.
             ScriptCommand c = wait(Type::AWAIT_FORM, 12, 1, 30, "gameexit");
             c.absent = true;
             return std::vector<ScriptCommand>{c};
         }()},
        {"12 expect-no-form lose", [] {
             ScriptCommand c = wait(Type::EXPECT_FORM, 12, 1, 0, "lose");
             c.absent = true;
             return std::vector<ScriptCommand>{c};
         }()},
        {"12 play-until-form 900 lose", [] {
             // This is an await for a form as well, with plays set so that moves are made while it
             // waits.
             ScriptCommand c = wait(Type::AWAIT_FORM, 12, 1, 900, "lose");
             c.plays = true;
             return std::vector<ScriptCommand>{c};
         }()},
        {"12 expect-log  two  spaces", {wait(Type::EXPECT_LOG, 12, 1, 0, " two  spaces")}},
        {"# only a comment", {}},
        {"0 play-fitting", [] {
             // One move is four PLAY commands, 0, 12, 13 and 14 frames after its start. Without a
             // number the command makes a single move.
             std::vector<ScriptCommand> move;
             for (auto [step, frame] : {std::pair{desktop::ScriptedPlayer::Step::LIFT, 0},
                                        {desktop::ScriptedPlayer::Step::HALFWAY, 12},
                                        {desktop::ScriptedPlayer::Step::OVER_CELL, 13},
                                        {desktop::ScriptedPlayer::Step::DROP, 14}}) {
                 move.push_back(cmd(Type::PLAY, frame, 1));
                 move.back().step = step;
             }
             return move;
         }()},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        auto r = desktop::parseInputScript(c.line);
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error;
        // Whole lists are compared, so an extra, missing or misplaced command fails the case too.
        EXPECT_EQ(r.commands, c.commands) << c.line;
    }
}

TEST(InputScriptParse, BadLinesNameTheirLine) {
    struct Case {
        const char* script;
        int line;
        const char* error;  // a part of the message
    };
    const Case cases[] = {
        {"5 tap 1 2\n4 tap 1 2", 2, "comes after frame 5"},
        {"1 jump 3 4", 1, "unknown command 'jump'"},
        {"1 tap 3", 1, "tap needs X Y"},
        {"1 tap 3 4 5", 1, "tap takes only X Y"},
        {"1 tap x 4", 1, "'x' is not a coordinate"},
        {"1 tap nan 4", 1, "'nan' is not a coordinate"},
        {"1 down -1 3 4", 1, "pointer id"},
        {"1 move 3 4", 1, "move needs ID X Y"},
        {"1 drag 1 2 3 4", 1, "drag needs X1 Y1 X2 Y2 FRAMES"},
        {"1 drag 1 2 3 4 0", 1, "frame count"},
        {"1 key", 1, "key needs"},
        {"1 key home", 1, "'home' is not a key"},
        {"1 key -3", 1, "is not a key"},
        {"1 type", 1, "type needs a text"},
        {"1 shot a.jpg", 1, "ending in .png"},
        {"1 quit now", 1, "quit takes only no values"},
        {"tap 1 2", 1, "must start with a frame number"},
        {"-1 tap 1 2", 1, "must start with a frame number"},
        {"# fine\n\n7", 3, "a command must follow"},
        {"99999999999999999999 quit", 1, "frame number"},
        {"1 await-form lose", 1, "await-form needs a time-out of 1 to"},
        {"1 await-form 0 lose", 1, "not '0'"},
        {"1 await-form 10", 1, "await-form needs FRAMES NAME"},
        {"1 await-form 10 a b", 1, "await-form takes only FRAMES NAME"},
        {"1 await-log 10", 1, "await-log needs FRAMES TEXT"},
        {"1 await-log soon game over", 1, "not 'soon'"},
        {"1 await-log 99999999 x", 1, "time-out"},
        {"1 expect-form", 1, "expect-form needs a form NAME"},
        {"1 expect-log", 1, "expect-log needs a text"},
        {"1 play-fitting 0", 1, "play-fitting needs a number of moves from 1 to"},
        {"1 play-fitting 2 3", 1, "play-fitting takes only a number of MOVES"},
        {"0 drag 0 0 9 9 10\n5 await-form 100 lose", 2, "await-form at frame 5 comes before frame 10"},
        {"0 await-form 100 lose\n5 tap 1 1\n4 tap 1 1", 3, "frame 4 comes after frame 5"},
    };
    for (const auto& c : cases) {
        auto r = desktop::parseInputScript(c.script);
        EXPECT_FALSE(r.ok()) << c.script;
        EXPECT_EQ(r.errorLine, c.line) << c.script;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.script << " -> " << r.error;
        // One bad line empties the whole result, so good lines before it cannot be run by mistake.
        EXPECT_TRUE(r.commands.empty());
    }
}

// The drag spans frames 0 to 2, so the key on frame 1 falls between its moves. Within one frame
// the order of the lines holds: the drag's last MOVE and UP come before the quit on frame 2.
TEST(InputScriptParse, CommandsOfADragInterleaveWithLaterLinesByFrame) {
    auto r = desktop::parseInputScript("0 drag 0 0 4 0 2\n1 key back\n2 quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<std::pair<long, Type>> order;
    for (const auto& c : r.commands) order.emplace_back(c.frame, c.type);
    EXPECT_EQ(order, (std::vector<std::pair<long, Type>>{
                         {0, Type::DOWN}, {1, Type::MOVE}, {1, Type::KEY}, {2, Type::MOVE}, {2, Type::UP}, {2, Type::QUIT}}));
}

TEST(InputScriptParse, PlayFittingMovesComeEvery110Frames) {
    auto r = desktop::parseInputScript("3 play-fitting 2\n200 await-form 10 lose\n");
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<long> frames;
    for (const auto& c : r.commands)
        if (c.type == Type::PLAY) frames.push_back(c.frame);
    // The moves start at 3 and 3 + 110 = 113, each with steps at +0, +12, +13 and +14.
    EXPECT_EQ(frames, (std::vector<long>{3, 15, 16, 17, 113, 125, 126, 127}));
    // Two moves from frame 3 last until 127, so an await at 120 would fall among them and is
    // refused, while the one at 200 is accepted.
    EXPECT_FALSE(desktop::parseInputScript("3 play-fitting 2\n120 await-form 10 lose\n").ok())
        << "an await during the moves";
}

TEST(InputScriptParse, LinesAfterAnAwaitCountFromItAndActAfterIt) {
    auto r = desktop::parseInputScript(
        "0 drag 0 0 4 0 2\n"
        "2 await-form 100 lose\n"
        "0 tap 1 1\n"
        "1 await-log 50 shown\n"
        "0 expect-log shown\n"
        "3 quit\n");
    // The await shares frame 2 with the end of the drag and must come after it. From there the
    // frame numbers start again at 0, so the list as a whole is not sorted by frame, and sorting
    // it would move later lines ahead of the await.
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<std::pair<long, Type>> order;
    for (const auto& c : r.commands) order.emplace_back(c.frame, c.type);
    EXPECT_EQ(order, (std::vector<std::pair<long, Type>>{{0, Type::DOWN},
                                                         {1, Type::MOVE},
                                                         {2, Type::MOVE},
                                                         {2, Type::UP},
                                                         {2, Type::AWAIT_FORM},
                                                         {0, Type::DOWN},
                                                         {0, Type::UP},
                                                         {1, Type::AWAIT_LOG},
                                                         {0, Type::EXPECT_LOG},
                                                         {3, Type::QUIT}}));
}

// Frames run since the fixture's scene started.
unsigned gFirstFrame = 0;

// Records what the script asks of the run; forms are "on screen" and log lines "printed" when the
// test says so.
struct Hooks : desktop::InputScript::Hooks {
    // One entry for each request, in order. Most end in @ and the number of frames run so far,
    // which lets a test check both what was asked and when.
    std::vector<std::string> calls;
    std::vector<std::string> forms;
    // Printed lines that no await or expect has passed yet, oldest first.
    std::vector<std::string> unreadLog;
    void background() override { calls.push_back("background@" + frame()); }
    void foreground() override { calls.push_back("foreground@" + frame()); }
    // Writes down the frame number the script hands over rather than reading the director's count,
    // so the two can be compared.
    void shot(long f, const std::string& file) override { calls.push_back("shot " + file + " of " + std::to_string(f)); }
    void play(desktop::ScriptedPlayer::Step step, int line) override {
        calls.push_back("play step " + std::to_string(int(step)) + " of line " + std::to_string(line) + "@" + frame());
    }
    bool formOnScreen(const std::string& name) override {
        return std::find(forms.begin(), forms.end(), name) != forms.end();
    }
    // Finds the oldest unread line that contains the text. With passIt, that line and those before
    // it are dropped, so one printed line cannot answer twice; without it, the log stays as it
    // was.
    bool logged(const std::string& text, bool passIt) override {
        for (auto it = unreadLog.begin(); it != unreadLog.end(); ++it) {
            if (it->find(text) == std::string::npos) continue;
            if (passIt) unreadLog.erase(unreadLog.begin(), it + 1);
            return true;
        }
        return false;
    }
    // Static, because the fixture's touch listeners use it without a Hooks object. The count is
    // taken from the scene's start, so gFirstFrame has to be set before the first call.
    static std::string frame() { return std::to_string(engine::Director::getInstance()->getTotalFrames() - gFirstFrame); }
};

// Plays a script over the harness's frames the way the runner does.
void play(desktop::InputScript& script, Hooks& hooks, testsupport::DirectorHarness& harness, long frames) {
    // The script acts before the step, so input for frame f is handled with f frames already run.
    // When actBefore returns false the run stops and frame f itself is not stepped.
    for (long f = 0; f < frames && script.actBefore(f, hooks); ++f) harness.step();
}

// A 100 x 100 sprite at the design centre with a touch listener; the frame size is twice the
// design size, so screen pixels are twice design units.
struct ScriptedSceneFixture : ::testing::Test {
    // Declared before scene, since members are initialised in order and the scene is started
    // through the harness.
    testsupport::DirectorHarness harness{1440, 2560};
    engine::Scene* scene = harness.runScene();
    engine::Sprite* target = nullptr;
    std::vector<std::string> touches;

    void SetUp() override {
        // runScene stepped one frame; count the script's frames from here.
        gFirstFrame = engine::Director::getInstance()->getTotalFrames();
        target = engine::Sprite::create();
        // A sprite made without an image has zero size; the rect gives it an area to be hit.
        target->setTextureRect(engine::Rect(0, 0, 100, 100));
        target->setPosition(engine::Vec2(360, 640));
        scene->addChild(target);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Captured by value in the listener below, because this local is gone once SetUp returns.
        auto inside = [this](engine::Touch* t) {
            return target->getBoundingBox().containsPoint(t->getLocation());
        };
        // Returning true claims the touch even when it lies outside the sprite. Otherwise the
        // moves and the end of an off-frame touch would not be delivered here.
        listener->onTouchBegan = [this, inside](engine::Touch* t, engine::Event*) {
            touches.push_back("began@" + Hooks::frame() + (inside(t) ? " in" : " out"));
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            touches.push_back("moved " + std::to_string(int(t->getLocation().x)) + "," +
                              std::to_string(int(t->getLocation().y)));
        };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { touches.push_back("ended@" + Hooks::frame()); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
    }
};

TEST_F(ScriptedSceneFixture, ATapReachesTheListenerInItsFrame) {
    // Screen pixel (720, 1280) is half that in design units, (360, 640), which is the sprite's
    // centre.
    auto r = desktop::parseInputScript("# taps the sprite at frame 5\n5 tap 720 1280\n8 quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    desktop::InputScript script(r.commands);
    Hooks hooks;
    play(script, hooks, harness, 20);
    // Frames 0..4 have run when the tap comes, before frame 5.
    EXPECT_EQ(touches, (std::vector<std::string>{"began@5 in", "ended@5"}));
    EXPECT_TRUE(script.hasQuit());
    // The quit at frame 8 stops the run before that frame is stepped, so frames 0 to 7 have run.
    EXPECT_EQ(Hooks::frame(), "8");
}

TEST_F(ScriptedSceneFixture, ADragMovesOncePerFrameAndOffFrameTouchesPassThrough) {
    // Screen y grows downward and design y upward. The drag's end (760, 1200) becomes x 380 and y
    // 1280 - 600 = 680, and its middle (740, 1240) becomes (370, 660). The up for pointer 7, which
    // was not down, must produce no event.
    auto r = desktop::parseInputScript(
        "1 drag 720 1280 760 1200 2\n"
        "4 down 3 -50 99999\n"
        "4 move 3 1e9 -1e9\n"
        "4 up 7 10 10\n"
        "5 up 3 -50 99999\n");
    ASSERT_TRUE(r.ok()) << r.error;
    desktop::InputScript script(r.commands);
    Hooks hooks;
    play(script, hooks, harness, 8);
    // The far move gives x 1e9 / 2 and y 1280 + 5e8. Both are multiples of 32, the step between
    // floats of this size, so the comparison can be exact.
    EXPECT_EQ(touches, (std::vector<std::string>{"began@1 in", "moved 370,660", "moved 380,680", "ended@3",
                                                 "began@4 out", "moved 500000000,500001280", "ended@5"}));
}

TEST_F(ScriptedSceneFixture, KeysTypingAndLifecycleCommands) {
    testsupport::MemoryAssets assets;
    auto png = testsupport::encodePng(testsupport::solidPixels(8, 8, {255, 255, 255, 255}), 8, 8);
    assets.add("field.png", std::string(png.begin(), png.end()));
    auto* box = engine::ui::EditBox::create(engine::Size(300, 60), "field.png");
    ASSERT_NE(box, nullptr);
    scene->addChild(box);
    std::vector<int> keys;
    auto* keyboard = engine::EventListenerKeyboard::create();
    // Listens to releases, so a key command has to deliver a full press and release to be seen.
    keyboard->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) { keys.push_back(int(code)); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, 1);

    auto r = desktop::parseInputScript(
        "0 type ignored\n"  // no box has the keyboard yet
        "2 key back\n2 key 140\n"
        "3 type Anna\n3 key return\n"
        "4 background\n5 foreground\n6 shot six.png\n");
    ASSERT_TRUE(r.ok()) << r.error;
    desktop::InputScript script(r.commands);
    Hooks hooks;
    // Steps by hand instead of using play(), since the box must get the keyboard before the script
    // acts on frame 3.
    for (long f = 0; f < 8; ++f) {
        if (f == 3) box->openKeyboard();
        script.actBefore(f, hooks);
        // The return typed in this frame must end the editing at once, before the frame is
        // stepped.
        if (f == 3) {
            EXPECT_FALSE(box->isEditing());
        }
        harness.step();
    }
    EXPECT_EQ(box->getText(), std::string("Anna"));
    // Only the two key lines arrive here; the return goes to the edit box, not to key listeners.
    EXPECT_EQ(keys, (std::vector<int>{6, 140}));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"background@4", "foreground@5", "shot six.png of 6"}));
    // All commands have been used up although the script has no quit.
    EXPECT_TRUE(script.isDone());
}

TEST_F(ScriptedSceneFixture, AnAwaitHoldsLaterLinesUntilItsFormIsOnScreen) {
    auto r = desktop::parseInputScript(
        "2 await-form 50 lose\n"
        "3 tap 720 1280\n"
        "5 expect-form lose\n"
        "5 shot after.png\n"
        "6 quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    desktop::InputScript script(r.commands);
    Hooks hooks;
    for (long f = 0; f < 40; ++f) {
        // The form appears ahead of the script's turn, so the await reached at frame 2 is met at
        // frame 10. The lines after it then fall at 10 + 3 = 13 for the tap, 15 for the expect and
        // the shot, and 16 for the quit.
        if (f == 10) hooks.forms.push_back("lose");
        if (!script.actBefore(f, hooks)) break;
        harness.step();
    }
    // Met before frame 10, which is frame 0 of the lines after the await.
    EXPECT_EQ(touches, (std::vector<std::string>{"began@13 in", "ended@13"}));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"shot after.png of 15"}));
    EXPECT_TRUE(script.hasQuit());
    EXPECT_FALSE(script.hasFailed());
    EXPECT_EQ(Hooks::frame(), "16");
}

TEST_F(ScriptedSceneFixture, PlayUntilFormPlaysMovesUntilTheFormComesAndLetsGoOfTheFinger) {
    auto r = desktop::parseInputScript("5 play-until-form 500 lose\n1 quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    desktop::InputScript script(r.commands);
    Hooks hooks;
    for (long f = 0; f < 400; ++f) {
        // In the second move, after the lift.
        if (f == 125) hooks.forms.push_back("lose");
        if (!script.actBefore(f, hooks)) break;
        harness.step();
    }
    // The first move starts at frame 5 and the second at 115, 110 later. Its next step would be
    // due at 127, but the form comes at 125, so step 3, the drop, is sent at once to end the move.
    // The quit, one frame after the await, is then at 126.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"play step 0 of line 1@5", "play step 1 of line 1@17",
                                                     "play step 2 of line 1@18", "play step 3 of line 1@19",
                                                     "play step 0 of line 1@115", "play step 3 of line 1@125"}));
    EXPECT_TRUE(script.hasQuit());
    EXPECT_EQ(Hooks::frame(), "126");
}

// Awaits and expects against the script's clock alone: before frame `at` the form `form` comes
// on screen or the log line holding `log` is printed.
struct AwaitCase {
    // Lines are counted from 1 within this text, and failedLine refers to that count.
    const char* script;
    long at;
    // An empty string means that no form appears; log works the same way.
    const char* form;
    const char* log;
    long frames;          // frames offered to the script
    long stoppedBefore;   // the frame before which the script ended the run (`frames`: it did not)
    int failedLine;       // 0: the script did not fail
    const char* failure;  // a part of the failure's message
};

// GoogleTest finds this function by the parameter's type and uses it to show a failing case as its
// script instead of raw bytes.
void PrintTo(const AwaitCase& c, std::ostream* os) { *os << c.script; }

class InputScriptAwait : public ::testing::TestWithParam<AwaitCase> {};

TEST_P(InputScriptAwait, FailsTheRunWithItsLineOrGoesOn) {
    const AwaitCase& c = GetParam();
    auto r = desktop::parseInputScript(c.script);
    ASSERT_TRUE(r.ok()) << r.error;
    desktop::InputScript script(r.commands);
    Hooks hooks;
    long f = 0;
    for (; f < c.frames; ++f) {
        // *c.form is the first character, which is zero for an empty string, so the condition
        // skips cases without a form.
        if (f == c.at && *c.form) hooks.forms.push_back(c.form);
        // The text is wrapped in other words, so the script must search inside a line and not
        // compare whole lines. It also lets a case look for points when its log is just x.
        if (f == c.at && *c.log) hooks.unreadLog.push_back(std::string("blockpuzzle: ") + c.log + " (12 points)");
        if (!script.actBefore(f, hooks)) break;
    }
    EXPECT_EQ(f, c.stoppedBefore);
    // Tells the script how many frames ran. An await still waiting at this point becomes a
    // failure, so this must come before failure() is read.
    script.runEnded(f);
    EXPECT_EQ(script.failure().line, c.failedLine) << script.failure().message;
    if (c.failedLine) {
        EXPECT_NE(script.failure().message.find(c.failure), std::string::npos) << script.failure().message;
    }
}

// An await reached at frame 5 with 30 frames to wait fails before frame 35: a form at 34 is in
// time, one at 36 is not. One printed line answers one await, so a second await for it, started at
// 9, gives up at 9 + 10 = 19. A form that is absent from the start meets a "no" await at once, so
// that script quits at frame 0. When the frames run out at 20, an await begun at 0 fails, but one
// due at 50 was not yet reached and does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptAwait,
    ::testing::Values(
        // Time-outs: FRAMES frames run from the frame the await is reached.
        AwaitCase{"5 await-form 30 lose\n", 0, "", "", 100, 35, 1, "await-form lose: not on screen after 30 frames"},
        AwaitCase{"5 await-form 30 lose\n0 quit\n", 36, "lose", "", 100, 35, 1, "not on screen after 30 frames"},
        AwaitCase{"5 await-form 30 lose\n0 quit\n", 34, "lose", "", 100, 34, 0, ""},
        AwaitCase{"# wait\n0 await-log 30 game over\n", 40, "", "game over", 100, 30, 2,
                  "await-log game over: not logged after 30 frames"},
        // A log line printed before the await is reached counts, once; a form's await leaves the
        // log as it is.
        AwaitCase{"9 await-log 10 game over\n1 quit\n", 2, "", "game over", 100, 10, 0, ""},
        AwaitCase{"0 await-form 50 lose\n0 expect-log game over\n1 quit\n", 10, "lose", "game over", 100, 11, 0, ""},
        AwaitCase{"9 await-log 10 game over\n0 await-log 10 game over\n", 2, "", "game over", 100, 19, 2,
                  "not logged after 10 frames"},
        // A form's going, awaited or expected.
        AwaitCase{"0 expect-no-form cover\n0 await-no-form 30 cover\n0 quit\n", 50, "cover", "", 100, 0, 0, ""},
        AwaitCase{"51 expect-no-form cover\n", 50, "cover", "", 100, 51, 1, "expect-no-form cover: on screen"},
        AwaitCase{"50 await-no-form 30 cover\n", 50, "cover", "", 100, 80, 1,
                  "await-no-form cover: still on screen after 30 frames"},
        // Expects hold at their frame or fail the run there.
        AwaitCase{"3 expect-form cover\n", 0, "", "", 100, 3, 1, "expect-form cover: not on screen"},
        AwaitCase{"3 expect-form cover\n4 expect-log points\n5 quit\n", 2, "cover", "x", 100, 5, 0, ""},
        AwaitCase{"1 tap 0 0\n3 expect-log points\n", 4, "", "points", 100, 3, 2, "expect-log points: not logged"},
        // The run ends while the script waits: that fails it too; an await not reached yet does not.
        AwaitCase{"0 await-form 1000 lose\n", 0, "", "", 20, 20, 1, "the run ended after 20 frames, 20 of them waiting"},
        AwaitCase{"50 await-form 1000 lose\n", 0, "", "", 20, 20, 0, ""}));

}  // namespace
