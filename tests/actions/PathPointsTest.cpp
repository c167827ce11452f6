// Points of the Bezier and spline paths at known progress.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionCatmullRom.h"
#include "engine/actions/ActionInterval.h"

using namespace engine;

namespace {

TEST(PathPoints, CubicBezier) {
    // Control points (0,0) (0,100) (100,100) (100,0).
    struct Case {
        float t, x, y;
    } cases[] = {{0.f, 0.f, 0.f}, {0.25f, 15.625f, 56.25f}, {0.5f, 50.f, 75.f}, {1.f, 100.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // bezierAt handles one coordinate per call. For x at t = 0.25 the weights give 3 * 0.75 *
        // 0.0625 * 100 + 0.015625 * 100 = 15.625.
        EXPECT_NEAR(bezierAt(0.f, 0.f, 100.f, 100.f, c.t), c.x, 1e-4);
        EXPECT_NEAR(bezierAt(0.f, 100.f, 100.f, 0.f, c.t), c.y, 1e-4);
    }
}

TEST(PathPoints, CardinalSplineThroughASquare) {
    // Four points make an open path of three segments, each taking a third of t. In the middle of
    // the second one, at t = 0.5, tension 0 gives x = (0 + 9 * 100 + 9 * 100 - 0) / 16 = 112.5,
    // outside the square, and tension 1 stays on 100.
    const std::vector<Vec2> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    struct Case {
        const char* name;
        float tension, t;
        Vec2 expected;
    } cases[] = {
        {"start", 0.f, 0.f, {0, 0}},
        {"passes the second point", 0.f, 1.f / 3.f, {100, 0}},
        {"passes the third point", 0.5f, 2.f / 3.f, {100, 100}},
        {"end", 0.f, 1.f, {0, 100}},
        // Catmull-Rom halfway along the first segment (end point repeated).
        {"catmull-rom first segment", 0.f, 1.f / 6.f, {50, -6.25f}},
        {"catmull-rom middle segment", 0.f, 0.5f, {112.5f, 50}},
        // Tension 1: straight lines between the points.
        {"tension 1 is a polyline", 1.f, 0.5f, {100, 50}},
        {"tension 1 first segment", 1.f, 1.f / 6.f, {50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 p = cardinalSplinePathAt(square, c.tension, c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
    }
}

TEST(PathPoints, DegeneratePointLists) {
    EXPECT_EQ(cardinalSplinePathAt({}, 0.f, 0.5f), Vec2());
    EXPECT_EQ(cardinalSplinePathAt({{7, 8}}, 0.f, 0.5f), Vec2(7, 8));
    // Progress outside [0, 1] (overshooting eases) stays finite and continues the ends.
    const Vec2 past = cardinalSplinePathAt({{0, 0}, {10, 0}}, 0.f, 1.2f);
    // Checks the direction and not the amount, so how far the ends are continued stays open.
    EXPECT_GT(past.x, 10.f);
    const Vec2 before = cardinalSplinePathAt({{0, 0}, {10, 0}}, 0.f, -0.2f);
    EXPECT_LT(before.x, 0.f);
}

TEST(PathPoints, SplineActionsNeedPoints) {
    // Refusing both a missing and an empty list leaves a running action with at least one point.
    EXPECT_EQ(CardinalSplineTo::create(1.f, nullptr, 0.f), nullptr);
    EXPECT_EQ(CatmullRomBy::create(1.f, PointArray::create()), nullptr);
    // These tests have no fixture, so the pool is cleared by hand.
    AutoreleasePool::getInstance()->clear();
}

}  // namespace
