#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvelCore/core/Delegate.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/NullClass.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/core/Time.h"

namespace {

struct Counter {
    int value = 0;
};

}  // namespace

TEST(SingletonT, SameInstanceEveryCall) {
    auto* a = kx::SingletonT<Counter>::getInstance();
    a->value = 7;
    EXPECT_EQ(kx::SingletonT<Counter>::getInstance(), a);
    EXPECT_EQ(kx::SingletonT<Counter>::getInstance()->value, 7);
}

TEST(GlobleConfig, DefaultsAndPathGetters) {
    kx::GlobleConfig c;
    EXPECT_FLOAT_EQ(c.editorSize.width, 854.f);
    EXPECT_FLOAT_EQ(c.editorSize.height, 480.f);
    EXPECT_FLOAT_EQ(c.designCenter.x, 427.f);
    EXPECT_FLOAT_EQ(c.designCenter.y, 240.f);
    EXPECT_FLOAT_EQ(c.clipFrameScale, 1.0f);
    EXPECT_FALSE(c.packedImages);
    EXPECT_EQ(c.atlasMapPath, "EFFECT/atlas.map");
    EXPECT_EQ(c.getAnimationDataPath("hero"), "ANIMATION/hero.actor");
    EXPECT_EQ(c.getSpineAnimationDataPath("hero"), "ANIMATION/hero.sp");
    EXPECT_EQ(c.getAnimationImagePath("hero"), "vfs/hero");
    EXPECT_EQ(c.getSceneDataPath("hero"), "Scene/hero.sc");
    EXPECT_EQ(c.getSpineJsonDataPath("hero"), "EFFECT/hero.json");
    EXPECT_EQ(c.getSpineAtlasDataPath("hero"), "EFFECT/hero.atlas");
    EXPECT_EQ(c.getSpineImageDataPath_("hero"), "EFFECT/hero");
}

TEST(GlobleConfig, LongNamesAreCutAtTheBuffer) {
    kx::GlobleConfig c;
    std::string longName(2000, 'a');
    std::string p = c.getAnimationDataPath(longName);
    EXPECT_EQ(p.size(), kx::GlobleConfig::kPathBufferSize - 1);
    EXPECT_EQ(p.rfind("ANIMATION/", 0), 0u);
    // A name with format characters is copied, never interpreted.
    EXPECT_EQ(c.getSpineJsonDataPath("%s%n%d"), "EFFECT/%s%n%d.json");
    EXPECT_EQ(kx::GlobleConfig::formatPath("100%% %s", "x"), "100% x");
    // A name ends at a NUL byte, as a C string would.
    EXPECT_EQ(c.getSpineJsonDataPath(std::string("hero\0/../x", 11)), "EFFECT/hero.json");
}

TEST(Delegate, CallsInOrderAndAddsDuringCallFromNextCall) {
    kx::Delegate<void, int> d;
    std::vector<std::string> log;
    d += [&](int v) { log.push_back("a" + std::to_string(v)); };
    d += [&](int v) {
        log.push_back("b" + std::to_string(v));
        d += [&](int w) { log.push_back("late" + std::to_string(w)); };
    };
    d(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    d(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2", "late2"}));
    EXPECT_EQ(d.getCurrentKey(), 0);
}

TEST(Time, WeekOfYearStartsOnMonday) {
    struct Case {
        uint16_t y;
        uint8_t m, d;
        int week;
    };
    const Case cases[] = {{2019, 1, 6, 0}, {2019, 1, 7, 1}, {2019, 12, 30, 52}, {2020, 1, 1, 0}};
    for (const auto& c : cases) {
        kx::Time t;
        t.year = c.y;
        t.month = c.m;
        t.day = c.d;
        t.hour = 12;
        EXPECT_EQ(t.toWeek(), c.week) << c.y << "-" << int(c.m) << "-" << int(c.d);
    }
}

TEST(NullClass, ClosureDoesNothingAfterOwnerIsGone) {
    int runs = 0;
    std::function<void()> closure;
    {
        kx::LifeToken token = kx::makeLifeToken();
        kx::WeakLifeToken weak = token;
        closure = [weak, &runs] {
            if (weak.expired()) return;
            ++runs;
        };
        closure();
    }
    closure();
    EXPECT_EQ(runs, 1);
}

#include "engine/base/Ref.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/core/CreateT.h"

namespace {

class PlainRef : public engine::Ref {
public:
    PlainRef() = default;
};

class Made : public kx::CreateSimpleT<Made, PlainRef> {
public:
    Made(int a, bool ok) : a(a), ok(ok) {}
    bool init() { return ok; }
    int a;
    bool ok;
    int untouched;  // no initializer on purpose: the factory zeroes it
    double alsoUntouched;
};

class MadeT : public kx::CreateT<MadeT, PlainRef> {
public:
    bool init() { return true; }
    int untouched;
};

}  // namespace

TEST(CreateSimpleT, ZeroesUnsetMembersAndAutoreleases) {
    Made* m = Made::create(5, true);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->a, 5);
    EXPECT_EQ(m->untouched, 0);
    EXPECT_EQ(m->alsoUntouched, 0.0);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(m));
    MadeT* t = MadeT::create();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->untouched, 0);
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(CreateSimpleT, FailedInitGivesNull) {
    EXPECT_EQ(Made::create(1, false), nullptr);
}
