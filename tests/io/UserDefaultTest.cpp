#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/scene/Director.h"
#include "support/LogCapture.h"
#include "support/TempSettingsFile.h"

namespace {

using engine::UserDefault;

TEST(UserDefaultTest, ValuesSurviveARestartWithTheirTypes) {
    testsupport::TempSettingsFile file;
    static const char raw[] = "quote\" back\\ nl\n tab\t nul\0 end \xc3\xa9";
    const std::string odd(raw, sizeof raw - 1);
    auto* ud = UserDefault::getInstance();
    ud->setBoolForKey("flagOn", true);
    ud->setBoolForKey("flagOff", false);
    ud->setIntegerForKey("intMin", INT_MIN);
    ud->setIntegerForKey("intMax", INT_MAX);
    ud->setIntegerForKey("zero", 0);
    ud->setFloatForKey("float", 1.1f);
    ud->setDoubleForKey("double", 0.1);
    ud->setDoubleForKey("whole", 3.0);
    ud->setDoubleForKey("tiny", DBL_MIN);
    ud->setDoubleForKey("inf", INFINITY);
    ud->setStringForKey("odd", odd);
    ud->setStringForKey("empty", "");
    ud->setStringForKey("", "empty key");
    file.restart();

    ud = UserDefault::getInstance();
    EXPECT_TRUE(ud->getBoolForKey("flagOn", false));
    EXPECT_FALSE(ud->getBoolForKey("flagOff", true));
    EXPECT_EQ(ud->getIntegerForKey("intMin", 1), INT_MIN);
    EXPECT_EQ(ud->getIntegerForKey("intMax", 1), INT_MAX);
    EXPECT_EQ(ud->getIntegerForKey("zero", 1), 0);
    EXPECT_EQ(ud->getFloatForKey("float", 0.0f), 1.1f);
    EXPECT_EQ(ud->getDoubleForKey("double", 0.0), 0.1);
    EXPECT_EQ(ud->getDoubleForKey("whole", 0.0), 3.0);
    EXPECT_EQ(ud->getDoubleForKey("tiny", 0.0), DBL_MIN);
    EXPECT_EQ(ud->getDoubleForKey("inf", 0.0), INFINITY);
    EXPECT_EQ(ud->getStringForKey("odd"), odd);
    EXPECT_EQ(ud->getStringForKey("empty", "default"), "");
    EXPECT_EQ(ud->getStringForKey(""), "empty key");
    EXPECT_EQ(ud->getStringForKey("missing", "default"), "default");
    EXPECT_EQ(ud->getIntegerForKey("missing", 42), 42);
    EXPECT_FALSE(ud->hasPendingChanges());
}

TEST(UserDefaultTest, DeleteAndUnchangedValues) {
    testsupport::TempSettingsFile file;
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("a", 1);
    ud->setIntegerForKey("b", 2);
    ud->flush();
    EXPECT_FALSE(ud->hasPendingChanges());
    ud->setIntegerForKey("a", 1);  // same value: nothing to write
    EXPECT_FALSE(ud->hasPendingChanges());
    ud->setDoubleForKey("a", 1.0);  // same number, other type: written
    EXPECT_TRUE(ud->hasPendingChanges());
    ud->deleteValueForKey("b");
    ud->deleteValueForKey("never");
    ud->setIntegerForKey(nullptr, 5);
    file.restart();
    ud = UserDefault::getInstance();
    EXPECT_FALSE(ud->hasKey("b"));
    EXPECT_EQ(ud->getIntegerForKey("b", -1), -1);
    EXPECT_EQ(ud->getDoubleForKey("a"), 1.0);
    EXPECT_EQ(ud->getIntegerForKey(nullptr, 9), 9);
}

TEST(UserDefaultTest, ChangesReachTheFileAtTheEndOfTheFrame) {
    testsupport::TempSettingsFile file;
    auto* director = engine::Director::getInstance();
    director->reset();
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("GameScore", 120);
    EXPECT_EQ(file.dir().read("UserDefault.json"), "");
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(file.dir().read("UserDefault.json"), R"({"GameScore":120})");
    EXPECT_FALSE(ud->hasPendingChanges());
    // A frame without changes writes nothing (the previous copy stays as it was).
    ASSERT_TRUE(file.dir().write("UserDefault.json.bak", "untouched"));
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(file.dir().read("UserDefault.json.bak"), "untouched");
    ud->setIntegerForKey("GameScore", 130);
    director->mainLoop(1.f / 60.f);
    EXPECT_EQ(file.dir().read("UserDefault.json.bak"), R"({"GameScore":120})");
}

TEST(UserDefaultTest, GettersOfAnotherTypeConvertOrGiveTheDefault) {
    testsupport::TempSettingsFile file;
    ASSERT_TRUE(file.dir().write("UserDefault.json",
                                 R"({"t":true,"i":7,"neg":-3,"d":2.75,"big":1e300,"huge":12345678901234,)"
                                 R"("s":"12","sf":"2.5","sx":"12abc","st":"true","n":null,"arr":[1],"obj":{}})"));
    auto* ud = UserDefault::getInstance();
    struct Case {
        const char* key;
        bool asBool;
        int asInt;
        double asDouble;
        const char* asString;
    };
    // Defaults used below: false / -1 / -1.0 / "def".
    const Case cases[] = {
        {"t", true, 1, 1.0, "true"},
        {"i", true, 7, 7.0, "7"},
        {"neg", true, -3, -3.0, "-3"},
        {"d", true, 2, 2.75, "2.75"},
        {"big", true, -1, 1e300, "1.0000000000000001e+300"},
        {"huge", true, -1, 12345678901234.0, "12345678901234"},
        {"s", false, 12, 12.0, "12"},
        {"sf", false, -1, 2.5, "2.5"},
        {"sx", false, -1, -1.0, "12abc"},
        {"st", true, -1, -1.0, "true"},
        {"n", false, -1, -1.0, "def"},    // null, arrays and objects are not kept
        {"arr", false, -1, -1.0, "def"},
        {"obj", false, -1, -1.0, "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ud->getBoolForKey(c.key, false), c.asBool);
        EXPECT_EQ(ud->getIntegerForKey(c.key, -1), c.asInt);
        EXPECT_EQ(ud->getDoubleForKey(c.key, -1.0), c.asDouble);
        EXPECT_EQ(ud->getStringForKey(c.key, "def"), c.asString);
    }
}

TEST(UserDefaultTest, ADamagedFileFallsBackToThePreviousCopy) {
    struct Case {
        const char* name;
        std::string main;      // content of the settings file ("" = absent)
        std::string previous;  // content of the previous copy ("" = absent)
        int expected;          // value of "v" after opening; -1 = empty store
        bool logged;
    };
    const Case cases[] = {
        {"missing file", "", "", -1, false},
        {"good file", R"({"v":1})", R"({"v":2})", 1, false},
        {"truncated", R"({"v":1,"w":)", R"({"v":2})", 2, true},
        {"not an object", "[1,2]", R"({"v":2})", 2, true},
        {"garbage", std::string("\x00\xff\x13{", 4), R"({"v":2})", 2, true},
        {"trailing bytes", R"({"v":1} x)", R"({"v":2})", 2, true},
        {"both damaged", R"({"v")", R"({"v":)", -1, true},
        {"damaged, no copy", "{", "", -1, true},
        {"only the copy", "", R"({"v":2})", 2, true},
        {"a number at the top", "3", R"({"v":2})", 2, true},
        {"null at the top", "null", R"({"v":2})", 2, true},
        // Nested members hold no settings; their keys are not settings keys.
        {"nested members skipped", R"({"x":{"v":5,"y":[{"v":6}]},"v":1,"n":null})", "", 1, false},
        // No depth of nesting exhausts the stack, balanced or cut off.
        {"nested a million deep", R"({"v":1,"x":)" + std::string(1000000, '[') + std::string(1000000, ']') + "}",
         "", 1, false},
        {"cut off a million deep", R"({"v":1,"x":)" + std::string(1000000, '['), R"({"v":2})", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempSettingsFile file;
        if (!c.main.empty()) {
            ASSERT_TRUE(file.dir().write("UserDefault.json", c.main));
        }
        if (!c.previous.empty()) {
            ASSERT_TRUE(file.dir().write("UserDefault.json.bak", c.previous));
        }
        testsupport::LogCapture log;
        auto* ud = UserDefault::getInstance();
        EXPECT_EQ(ud->getIntegerForKey("v", -1), c.expected);
        EXPECT_EQ(!log.lines().empty(), c.logged);
    }
}

TEST(UserDefaultTest, WritingOverADamagedFileKeepsTheGoodCopy) {
    testsupport::TempSettingsFile file;
    ASSERT_TRUE(file.dir().write("UserDefault.json", "{\"v\":"));
    ASSERT_TRUE(file.dir().write("UserDefault.json.bak", R"({"v":2})"));
    testsupport::LogCapture log;
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("v", 3);
    ud->flush();
    EXPECT_EQ(file.dir().read("UserDefault.json.bak"), R"({"v":2})");
    ud->setIntegerForKey("v", 4);
    ud->flush();
    EXPECT_EQ(file.dir().read("UserDefault.json.bak"), R"({"v":3})");
    EXPECT_EQ(file.dir().read("UserDefault.json"), R"({"v":4})");
}

TEST(UserDefaultTest, AFailedWriteKeepsTheChangesPending) {
    testsupport::TempSettingsFile file;
    ASSERT_TRUE(file.dir().write("blocker", "a file where a folder should be"));
    UserDefault::setFilePath(file.dir().file("blocker/UserDefault.json"));
    testsupport::LogCapture log;
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("v", 1);
    ud->flush();
    EXPECT_FALSE(ud->lastWriteSucceeded());
    EXPECT_TRUE(ud->hasPendingChanges());
    ud->flush();  // the same failure is logged once
    EXPECT_EQ(log.lines().size(), 1u);
    UserDefault::setFilePath(file.path());
}

// A file that exists but cannot be opened may hold the player's whole
// progress: the store never writes over it, and keeps its changes in memory.
TEST(UserDefaultTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* name;
        bool loop;  // a symbolic link to itself; else a file without read permission
        std::string previous;  // "" = no previous copy
        int expected;          // "v" after opening
    };
    const Case cases[] = {
        {"link loop, no previous copy", true, "", -1},
        {"link loop, previous copy", true, R"({"v":2})", 2},
        {"no permission, no previous copy", false, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.loop && geteuid() == 0) continue;  // permissions do not stop root
        testsupport::TempSettingsFile file;
        const std::string progress = R"({"v":1,"HistoryScore":"9000"})";
        if (c.loop) {
            ASSERT_EQ(symlink(file.path().c_str(), file.path().c_str()), 0);
        } else {
            ASSERT_TRUE(file.dir().write("UserDefault.json", progress));
            ASSERT_EQ(chmod(file.path().c_str(), 0), 0);
        }
        if (!c.previous.empty()) {
            ASSERT_TRUE(file.dir().write("UserDefault.json.bak", c.previous));
        }
        testsupport::LogCapture log;
        auto* ud = UserDefault::getInstance();
        EXPECT_EQ(ud->getIntegerForKey("v", -1), c.expected);
        EXPECT_TRUE(log.contains("cannot read " + file.path())) << testing::PrintToString(log.lines());
        ud->setIntegerForKey("v", 5);
        ud->flush();
        EXPECT_FALSE(ud->lastWriteSucceeded());
        EXPECT_TRUE(ud->hasPendingChanges());
        EXPECT_EQ(ud->getIntegerForKey("v", -1), 5);
        file.restart();  // the exit's write is refused as well
        if (c.loop) {
            char target[4096] = {0};
            ASSERT_GT(readlink(file.path().c_str(), target, sizeof target - 1), 0);
            EXPECT_EQ(std::string(target), file.path());
        } else {
            ASSERT_EQ(chmod(file.path().c_str(), 0600), 0);
            EXPECT_EQ(file.dir().read("UserDefault.json"), progress);
        }
        EXPECT_EQ(file.dir().read("UserDefault.json.bak"), c.previous);
    }
}

// A damaged file is kept beside the new one, the latest damaged one winning.
TEST(UserDefaultTest, ADamagedFileIsMovedAsideBeforeTheFirstWrite) {
    testsupport::TempSettingsFile file;
    const std::string damagedFiles[] = {"{\"v\":1,\"w\":", std::string("\x00\xff garbage", 10)};
    int v = 10;
    for (const std::string& damaged : damagedFiles) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(file.dir().write("UserDefault.json", damaged));
        testsupport::LogCapture log;
        auto* ud = UserDefault::getInstance();
        EXPECT_TRUE(log.contains("cannot read " + file.path()));
        EXPECT_EQ(file.dir().read("UserDefault.json"), damaged);  // untouched until a write
        ud->setIntegerForKey("v", ++v);
        ud->flush();
        EXPECT_TRUE(ud->lastWriteSucceeded());
        EXPECT_EQ(file.dir().read("UserDefault.json.damaged"), damaged);
        EXPECT_EQ(file.dir().read("UserDefault.json"), "{\"v\":" + std::to_string(v) + "}");
        EXPECT_TRUE(log.contains("moved the damaged " + file.path() + " aside to " + file.path() + ".damaged"));
        ud->setIntegerForKey("v", ++v);
        ud->flush();
        EXPECT_EQ(file.dir().read("UserDefault.json.damaged"), damaged);  // moved once only
        EXPECT_EQ(file.dir().read("UserDefault.json.bak"), "{\"v\":" + std::to_string(v - 1) + "}");
        file.restart();
    }
}

// Counts the times a file of the given name is created in a folder.
class CreationCounter {
public:
    CreationCounter(const std::string& folder, std::string name) : _name(std::move(name)) {
        _fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // Deletions are watched too: identical events in a row would merge.
        if (_fd >= 0) inotify_add_watch(_fd, folder.c_str(), IN_CREATE | IN_DELETE);
    }
    ~CreationCounter() {
        if (_fd >= 0) close(_fd);
    }
    bool ok() const { return _fd >= 0; }
    int count() {
        alignas(inotify_event) char buf[4096];
        for (;;) {
            ssize_t n = read(_fd, buf, sizeof buf);
            if (n <= 0) break;
            for (char* p = buf; p < buf + n;) {
                auto* ev = reinterpret_cast<inotify_event*>(p);
                if ((ev->mask & IN_CREATE) && ev->len > 0 && _name == ev->name) ++_count;
                p += sizeof(inotify_event) + ev->len;
            }
        }
        return _count;
    }

private:
    int _fd = -1;
    std::string _name;
    int _count = 0;
};

// A write that keeps failing is not redone (a whole file and an fsync) at
// every frame; frames try again every few seconds of frame time, a flush
// (background, exit) at once, and nothing pending is lost.
TEST(UserDefaultTest, AWriteThatKeepsFailingBacksOff) {
    testsupport::TempSettingsFile file;
    ASSERT_EQ(mkdir(file.path().c_str(), 0700), 0);  // a folder where the file should be
    ASSERT_TRUE(file.dir().write("UserDefault.json/inside", "x"));
    auto* director = engine::Director::getInstance();
    director->reset();
    testsupport::LogCapture log;
    auto* ud = UserDefault::getInstance();
    CreationCounter writes(file.dir().path(), "UserDefault.json.tmp");
    ASSERT_TRUE(writes.ok());
    const float dt = 1.f / 60.f;
    for (int frame = 0; frame < 600; ++frame) {
        ud->setIntegerForKey("frame", frame);
        director->mainLoop(dt);
    }
    // 10 s of frames: two tries, then one every 5 s.
    EXPECT_GE(writes.count(), 3);
    EXPECT_LE(writes.count(), 4);
    EXPECT_FALSE(ud->lastWriteSucceeded());
    EXPECT_TRUE(ud->hasPendingChanges());
    int failures = 0;
    for (const auto& line : log.lines())
        if (line.find("cannot write " + file.path()) != std::string::npos) ++failures;
    EXPECT_EQ(failures, 1);

    const int before = writes.count();
    ud->flush();  // what going to the background does
    EXPECT_EQ(writes.count(), before + 1);

    // Once the way is clear, the next try writes everything that is pending.
    std::filesystem::remove_all(file.path());
    director->mainLoop(dt);
    EXPECT_TRUE(ud->hasPendingChanges());  // still waiting
    ud->flush();
    EXPECT_TRUE(ud->lastWriteSucceeded());
    EXPECT_EQ(file.dir().read("UserDefault.json"), R"({"frame":599})");
    director->reset();
}

// A child process writes frame after frame and is killed at some moment; the
// store must open with a complete frame, at most one frame behind the last
// one the child reported as written.
TEST(UserDefaultTest, AKilledWriterLeavesAReadableStore) {
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        testsupport::TempSettingsFile file;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto* ud = UserDefault::getInstance();
            for (int frame = 1; frame < 1000000; ++frame) {
                ud->setIntegerForKey("frame", frame);
                ud->setStringForKey("payload", std::string(static_cast<size_t>(20000 + frame % 700), 'a' + frame % 26));
                ud->setIntegerForKey("check", frame * 7);
                ud->onFrameEnd();
                if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(1);
            }
            _exit(0);
        }
        close(fds[1]);
        // Let it write a few frames, then kill it at a moment that moves a little each round.
        int last = 0, got = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (last < 3 + round % 5 && std::chrono::steady_clock::now() < deadline) {
            if (read(fds[0], &got, sizeof got) != sizeof got) break;
            last = got;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(round * 97 % 1500));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(fds[0], &got, sizeof got) == sizeof got) last = got;
        close(fds[0]);
        ASSERT_GT(last, 0) << "the writer never finished a frame";

        testsupport::LogCapture log;
        auto* ud = UserDefault::getInstance();
        int frame = ud->getIntegerForKey("frame", -1);
        EXPECT_TRUE(frame == last || frame == last + 1) << "frame " << frame << ", last reported " << last;
        EXPECT_EQ(ud->getIntegerForKey("check", -1), frame * 7);
        EXPECT_EQ(ud->getStringForKey("payload").size(), static_cast<size_t>(20000 + frame % 700));
        EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace
