/*
 * Checks the engine's base types one by one: reference counting, geometry, colours, matrices,
 * values, byte data, the log and the clock. Most tests build their objects on the spot and share
 * nothing. The reference tests are the exception, as they work on the one autorelease pool and on
 * a static count of live objects, so they clear the pool before they begin. The log sink and the
 * clock are global too, and are replaced only for the life of a scope object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Clock.h"
#include "engine/base/Color.h"
#include "engine/base/Data.h"
#include "engine/base/FakeClock.h"
#include "engine/base/Log.h"
#include "engine/base/Mat4.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "support/FakeClockScope.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Counts its live instances, so a test can tell that an object was destroyed without touching its
// memory.
struct Counted : Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

TEST(RefTest, PoolReleasesEachAutoreleaseOnceAtDrain) {
    // Empties the pool of anything left from before, so that the drain below concerns this test's
    // object alone.
    AutoreleasePool::getInstance()->clear();
    auto* a = new Counted();
    a->autorelease();
    a->retain();  // an owner
    a->autorelease();  // pooled twice: two releases at the drain
    // The count starts at 1 and each retain adds one, which makes 3; autorelease leaves it as it
    // is until the drain. The drain then takes two, and the 1 left is released by hand.
    a->retain();
    EXPECT_EQ(a->getReferenceCount(), 3u);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(Counted::alive, 1);
    a->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RefTest, AutoreleaseDuringDrainWaitsForNextDrain) {
    // Puts another object into the pool from its destructor, which runs while the pool is being
    // drained.
    struct Chained : Ref {
        Ref* next = nullptr;
        ~Chained() override {
            if (next) next->autorelease();
        }
    };
    AutoreleasePool::getInstance()->clear();
    auto* inner = new Counted();
    auto* outer = new Chained();
    outer->next = inner;
    outer->autorelease();
    // This drain destroys outer, and inner enters the pool meanwhile. Inner has to survive until
    // the second clear, or the pool would be working through a list that grows under it.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(inner));
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(RectTest, ContainsIntersectsUnion) {
    // Covers x from 10 to 40 and y from 20 to 60. All edges belong to the rectangle, so both
    // corners count as inside and a shared corner as an intersection.
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.getMidX(), 25);
    EXPECT_EQ(r.getMaxY(), 60);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 20)));
    EXPECT_TRUE(r.containsPoint(Vec2(40, 60)));
    EXPECT_FALSE(r.containsPoint(Vec2(40.01f, 30)));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));  // touching corner
    EXPECT_FALSE(r.intersectsRect(Rect(41, 0, 5, 100)));
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 5, 5)), Rect(0, 0, 40, 60));
    // From (0, 20) the left edge is exactly 10 away, and touching is enough. From (0, 0) the
    // nearest point is the corner (10, 20), about 22.4 away.
    EXPECT_TRUE(r.intersectsCircle(Vec2(0, 20), 10));
    EXPECT_FALSE(r.intersectsCircle(Vec2(0, 0), 10));
}

TEST(ColorTest, ArgbRoundTrip) {
    // The packed form holds alpha in the top byte, then red, green and blue, while the constructor
    // takes alpha last.
    Color4B c = Color4B::fromARGB(0x80FF4010u);
    EXPECT_EQ(c, Color4B(0xFF, 0x40, 0x10, 0x80));
    EXPECT_EQ(c.toARGB(), 0x80FF4010u);
    EXPECT_EQ(Color4F::fromARGB(0xFF00FF00u), Color4F(0, 1, 0, 1));
    EXPECT_EQ(Color3B::fromRGB(0x123456u).toRGB(), 0x123456u);
    // Components are clamped to 0..1 and then rounded: 2 gives 255, -1 gives 0, and 0.5 * 255 =
    // 127.5 gives 128.
    EXPECT_EQ(Color4B(Color4F(2.f, -1.f, 0.5f, 1.f)), Color4B(255, 0, 128, 255));
}

TEST(Mat4Test, InverseUndoesTransformAndSingularIsRefused) {
    Mat4 m = Mat4::createTranslation(5, -3, 2) * Mat4::createRotationZ(0.7f) * Mat4::createScale(2, 0.5f, 1);
    Vec3 p(3, 4, 1);
    Vec3 q = m.transformPoint(p);
    Vec3 back = m.getInversed().transformPoint(q);
    EXPECT_TRUE(back.fuzzyEquals(p, 1e-4f));
    EXPECT_TRUE((m * m.getInversed()).transformPoint(Vec3(1, 1, 1)).fuzzyEquals(Vec3(1, 1, 1), 1e-5f));

    // A scale of 0 on x makes the determinant 0. The two calls answer that differently: inverse()
    // returns false and leaves the matrix as it was, getInversed() returns the identity.
    Mat4 singular = Mat4::createScale(0, 1, 1);
    Mat4 copy = singular;
    EXPECT_FALSE(copy.inverse());
    EXPECT_EQ(copy, singular);
    EXPECT_TRUE(singular.getInversed().isIdentity());
}

TEST(Mat4Test, ProductAppliesRightOperandFirst) {
    Mat4 t = Mat4::createTranslation(10, 0, 0);
    Mat4 s = Mat4::createScale(2, 2, 1);
    // Scaling first gives 1 * 2 + 10 = 12 for x; moving first gives (1 + 10) * 2 = 22.
    EXPECT_TRUE((t * s).transformPoint(Vec3(1, 1, 0)).fuzzyEquals(Vec3(12, 2, 0), 1e-6f));
    EXPECT_TRUE((s * t).transformPoint(Vec3(1, 1, 0)).fuzzyEquals(Vec3(22, 2, 0), 1e-6f));
}

TEST(AffineTransformTest, ConcatInvertAndMat4) {
    AffineTransform t = AffineTransformRotate(AffineTransformTranslate(AffineTransform::IDENTITY, 4, 5), 0.3f);
    t = AffineTransformScale(t, 2, 3);
    Vec2 p(1.5f, -2);
    Vec2 q = PointApplyAffineTransform(p, t);
    EXPECT_TRUE(PointApplyAffineTransform(q, AffineTransformInvert(t)).fuzzyEquals(p, 1e-4f));
    EXPECT_TRUE(AffineTransformToMat4(t).transformPoint(p).fuzzyEquals(q, 1e-4f));
    EXPECT_TRUE(AffineTransformEqualToTransform(Mat4ToAffineTransform(AffineTransformToMat4(t)), t));
    AffineTransform u = AffineTransformMake(1, 0, 0, 1, 7, 0);
    // The first argument of the concatenation is applied first, so the shift of 7 lands on the
    // finished point q. In the other order it would be scaled and rotated along with p.
    EXPECT_TRUE(PointApplyAffineTransform(p, AffineTransformConcat(t, u)).fuzzyEquals(q + Vec2(7, 0), 1e-4f));
    // With all four linear terms 0 there is no inverse, and the identity comes back instead.
    EXPECT_TRUE(AffineTransformEqualToTransform(AffineTransformInvert(AffineTransformMake(0, 0, 0, 0, 1, 1)),
                                                AffineTransform::IDENTITY));
}

TEST(ValueTest, ConversionsBetweenKinds) {
    // One value with the result expected from each of its four conversions.
    struct Case {
        Value v;
        int i;
        float f;
        bool b;
        const char* s;
    };
    // Text is read as far as it is a number, so "17abc" gives 17. Numbers too large for an int
    // stop at its limits, and an empty value or a container gives 0, false and an empty string.
    // The lowest int is written as a difference because 2147483648 does not fit an int.
    const Case cases[] = {
        {Value(42), 42, 42.f, true, "42"},
        {Value(0.5f), 0, 0.5f, true, "0.5"},
        {Value(2.25), 2, 2.25f, true, "2.25"},
        {Value(true), 1, 1.f, true, "true"},
        {Value("17abc"), 17, 17.f, true, "17abc"},
        {Value("false"), 0, 0.f, false, "false"},
        {Value("0"), 0, 0.f, false, "0"},
        {Value(1e30), 2147483647, 1e30f, true, "1e+30"},
        // Numbers in text beyond int saturate.
        {Value("99999999999"), 2147483647, 99999999999.f, true, "99999999999"},
        {Value("-99999999999"), -2147483647 - 1, -99999999999.f, true, "-99999999999"},
        {Value(), 0, 0.f, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0.f, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.getDescription());
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_FLOAT_EQ(c.v.asFloat(), c.f);
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asString(), c.s);
    }
}

TEST(ValueTest, ContainersCopyDeeplyAndSelfNestingIsSafe) {
    ValueMap m;
    m["list"] = Value(ValueVector{Value(1), Value("two")});
    m["n"] = Value(3);
    Value v(m);
    Value copy = v;
    // Changes the copy only; v has to keep its 3.
    copy.asValueMap()["n"] = Value(4);
    EXPECT_EQ(v.asValueMap().at("n").asInt(), 3);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().at(1).asString(), "two");
    EXPECT_NE(v, copy);

    // Assigning a value from inside itself must not read freed memory.
    Value nested(ValueVector{Value(ValueVector{Value(9)})});
    // Turns [[9]] into [9], with the source lying inside the vector that the assignment replaces.
    nested = nested.asValueVector()[0];
    ASSERT_EQ(nested.getType(), Value::Type::VECTOR);
    EXPECT_EQ(nested.asValueVector()[0].asInt(), 9);

    // Asking a const scalar for its map gives an empty one, so a caller can look without checking
    // the type first.
    const Value scalar(5);
    EXPECT_TRUE(scalar.asValueMap().empty());
}

TEST(DataTest, CopyAndTake) {
    const unsigned char bytes[] = {1, 2, 3};
    Data d(bytes, 3);
    Data e = d;
    EXPECT_EQ(e.getSize(), 3u);
    EXPECT_EQ(e.getBytes()[2], 3);
    auto taken = d.takeBytes();
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(d.getBytes(), nullptr);
    EXPECT_EQ(taken.size(), 3u);
    // A null pointer makes the data null whatever size comes with it.
    Data n(nullptr, 10);
    EXPECT_TRUE(n.isNull());
}

TEST(LogTest, SinkGetsFormattedLinesWithoutNewline) {
    testsupport::LogCapture cap;
    log("value %d of %s\n", 7, "x");
    // An empty message still counts as a line, which makes two short and three long ones, five in
    // all.
    log("%s", "");
    // Lines around and past the length formatted in one pass come whole.
    const std::vector<std::string> longLines = {std::string(255, 'a'), std::string(256, 'b'), std::string(1000, 'c')};
    // The added digit makes the lengths 256, 257 and 1001.
    for (const std::string& l : longLines) log("%s%d", l.c_str(), 9);
    ASSERT_EQ(cap.lines().size(), 5u);
    EXPECT_EQ(cap.lines()[0], "value 7 of x");
    EXPECT_EQ(cap.lines()[1], "");
    for (size_t i = 0; i < longLines.size(); ++i) EXPECT_EQ(cap.lines()[2 + i], longLines[i] + "9");
}

TEST(ClockTest, FakeClockAndCalendarInZone) {
    // In a POSIX zone string the sign is reversed: -8 means eight hours east of Greenwich.
    testsupport::FakeClockScope scope(FakeClock::kDefaultMicros, "CST-8");  // UTC+8, no daylight saving
    FakeClock& fake = scope.clock();
    long s = 0, us = 0;
    Clock::getTimeOfDay(&s, &us);
    EXPECT_EQ(s, 1779269415L);
    EXPECT_EQ(us, 250000L);
    std::tm t = Clock::localTime(Clock::nowSeconds());
    EXPECT_EQ(t.tm_year + 1900, 2026);
    // Months count from 0, so 4 is May; weekdays count from Sunday as 0, so 3 is Wednesday.
    EXPECT_EQ(t.tm_mon, 4);
    EXPECT_EQ(t.tm_mday, 20);
    EXPECT_EQ(t.tm_hour, 17);
    EXPECT_EQ(t.tm_wday, 3);
    EXPECT_EQ(Clock::formatTime("%Y-%m-%d %H:%M:%S", t), "2026-05-20 17:30:15");

    // mktime normalises out-of-range fields.
    std::tm odd{};
    // Years count from 1900, so 126 is 2026.
    odd.tm_year = 126;
    odd.tm_mon = 11;
    odd.tm_mday = 32;  // 32 December -> 1 January
    odd.tm_isdst = 0;
    time_t secs = Clock::makeTime(&odd);
    EXPECT_EQ(odd.tm_year, 127);
    EXPECT_EQ(odd.tm_mon, 0);
    EXPECT_EQ(odd.tm_mday, 1);
    // Midnight at UTC+8 is 16:00 UTC on the day before.
    EXPECT_EQ(secs % 86400, 16 * 3600);  // local midnight at UTC+8

    // 0.25 s + 1.5 s = 1.75 s, so the microseconds carry over into one more full second.
    fake.advanceSeconds(1.5);
    Clock::getTimeOfDay(&s, &us);
    EXPECT_EQ(s, 1779269416L);
    EXPECT_EQ(us, 750000L);

}

TEST(ClockTest, ScopeRestoresSystemClock) {
    { testsupport::FakeClockScope scope(0); EXPECT_EQ(Clock::nowSeconds(), 0); }
    // 1700000000 lies in November 2023. The system clock is past it, while a fake clock left in
    // place would still read 0.
    EXPECT_GT(Clock::nowSeconds(), 1700000000);
}

}  // namespace
