#include <gtest/gtest.h>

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

ScriptCommand cmd(Type type, long frame, int line, intptr_t id = 0, float x = 0, float y = 0, int key = 0,
                  std::string text = {}) {
    ScriptCommand c;
    c.type = type;
    c.frame = frame;
    c.line = line;
    c.id = id;
    c.x = x;
    c.y = y;
    c.keyCode = key;
    c.text = std::move(text);
    return c;
}

TEST(InputScriptParse, GoodLines) {
    struct Case {
        const char* line;
        std::vector<ScriptCommand> commands;
    };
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
        {"# only a comment", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        auto r = desktop::parseInputScript(c.line);
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.error;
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
    };
    for (const auto& c : cases) {
        auto r = desktop::parseInputScript(c.script);
        EXPECT_FALSE(r.ok()) << c.script;
        EXPECT_EQ(r.errorLine, c.line) << c.script;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.script << " -> " << r.error;
        EXPECT_TRUE(r.commands.empty());
    }
}

TEST(InputScriptParse, CommandsOfADragInterleaveWithLaterLinesByFrame) {
    auto r = desktop::parseInputScript("0 drag 0 0 4 0 2\n1 key back\n2 quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<std::pair<long, Type>> order;
    for (const auto& c : r.commands) order.emplace_back(c.frame, c.type);
    EXPECT_EQ(order, (std::vector<std::pair<long, Type>>{
                         {0, Type::DOWN}, {1, Type::MOVE}, {1, Type::KEY}, {2, Type::MOVE}, {2, Type::UP}, {2, Type::QUIT}}));
}

// Frames run since the fixture's scene started.
unsigned gFirstFrame = 0;

struct Hooks : desktop::InputScript::Hooks {
    std::vector<std::string> calls;
    void background() override { calls.push_back("background@" + frame()); }
    void foreground() override { calls.push_back("foreground@" + frame()); }
    void shot(long f, const std::string& file) override { calls.push_back("shot " + file + " of " + std::to_string(f)); }
    static std::string frame() { return std::to_string(engine::Director::getInstance()->getTotalFrames() - gFirstFrame); }
};

// Plays a script over the harness's frames the way the runner does.
void play(desktop::InputScript& script, Hooks& hooks, testsupport::DirectorHarness& harness, long frames) {
    for (long f = 0; f < frames && script.actBefore(f, hooks); ++f) harness.step();
}

// A 100 x 100 sprite at the design centre with a touch listener; the frame size is twice the
// design size, so screen pixels are twice design units.
struct ScriptedSceneFixture : ::testing::Test {
    testsupport::DirectorHarness harness{1440, 2560};
    engine::Scene* scene = harness.runScene();
    engine::Sprite* target = nullptr;
    std::vector<std::string> touches;

    void SetUp() override {
        // runScene stepped one frame; count the script's frames from here.
        gFirstFrame = engine::Director::getInstance()->getTotalFrames();
        target = engine::Sprite::create();
        target->setTextureRect(engine::Rect(0, 0, 100, 100));
        target->setPosition(engine::Vec2(360, 640));
        scene->addChild(target);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        auto inside = [this](engine::Touch* t) {
            return target->getBoundingBox().containsPoint(t->getLocation());
        };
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
    auto r = desktop::parseInputScript("# taps the sprite at frame 5\n5 tap 720 1280\n8 quit\n");
    ASSERT_TRUE(r.ok()) << r.error;
    desktop::InputScript script(r.commands);
    Hooks hooks;
    play(script, hooks, harness, 20);
    // Frames 0..4 have run when the tap comes, before frame 5.
    EXPECT_EQ(touches, (std::vector<std::string>{"began@5 in", "ended@5"}));
    EXPECT_TRUE(script.hasQuit());
    EXPECT_EQ(Hooks::frame(), "8");
}

TEST_F(ScriptedSceneFixture, ADragMovesOncePerFrameAndOffFrameTouchesPassThrough) {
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
    for (long f = 0; f < 8; ++f) {
        if (f == 3) box->openKeyboard();
        script.actBefore(f, hooks);
        if (f == 3) {
            EXPECT_FALSE(box->isEditing());
        }
        harness.step();
    }
    EXPECT_EQ(box->getText(), std::string("Anna"));
    EXPECT_EQ(keys, (std::vector<int>{6, 140}));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"background@4", "foreground@5", "shot six.png of 6"}));
    EXPECT_TRUE(script.isDone());
}

}  // namespace
