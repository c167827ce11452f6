/*
 * Cuts quads to polygons of different shapes and checks the area that remains and the texture
 * coordinates of the resulting vertices. The sample skeleton supplies the clipping slot, whose
 * polygon is replaced for each case. The last part checks the order of calls: a clip that was
 * started stays on until it is ended with its own end slot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SampleSkeleton.h"
#include "spine/ClippingAttachment.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonClipping.h"
#include "spine/Slot.h"

using namespace spine;

namespace {

// Absolute values make the winding irrelevant, but overlapping triangles count twice and so show
// up as too much area. Writing i + 2 < size keeps an empty list from wrapping around below zero.
float areaOf(const std::vector<SkeletonClipping::Vertex>& v, const std::vector<unsigned short>& idx) {
    float a = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto &p = v[idx[i]], &q = v[idx[i + 1]], &r = v[idx[i + 2]];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return a;
}

// A regular polygon of n points around the origin, counter-clockwise.
std::vector<float> circle(int n, float r) {
    std::vector<float> p;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * 3.14159265f * float(i) / float(n);
        p.push_back(r * std::cos(a));
        p.push_back(r * std::sin(a));
    }
    return p;
}

}  // namespace

TEST(SkeletonClipping, CutsQuadsToThePolygon) {
    sample::Loaded s;
    ASSERT_TRUE(s.data) << s.error;
    Skeleton skeleton(s.data.get());
    skeleton.updateWorldTransform();
    Slot* maskSlot = skeleton.findSlot("mask");
    auto* mask = dynamic_cast<ClippingAttachment*>(maskSlot->getAttachment());
    ASSERT_NE(mask, nullptr);

    // Areas are worked out by hand. The triangle keeps the upper half of its quad, 20 * 4 = 80;
    // the L loses a 10 by 10 notch from 20 * 20, leaving 300.
    struct Case {
        const char* name;
        std::vector<float> polygon;
        float x1, y1, x2, y2;  // the quad
        bool clips;
        float area;
    } cases[] = {
        {"triangle", {0, 0, 50, 0, 0, 50}, 10, -4, 30, 4, true, 80},
        {"clockwise square", {0, 0, 0, 10, 10, 10, 10, 0}, -5, -5, 5, 5, true, 25},
        {"concave L", {0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20}, 0, 0, 20, 20, true, 300},
        {"quad inside", {-100, -100, 100, -100, 100, 100, -100, 100}, 1, 2, 3, 4, true, 4},
        {"quad outside", {0, 0, 10, 0, 0, 10}, 20, 20, 30, 30, true, 0},
        {"too few points", {0, 0, 10, 0}, 0, 0, 1, 1, false, 0},
        {"large convex polygon", circle(200, 10), -100, -100, 100, 100, true,
         0.5f * 200 * 100 * std::sin(2 * 3.14159265f / 200)},
    };
    const float uvs[8] = {0, 1, 0, 0, 1, 0, 1, 1};  // BL, UL, UR, BR
    for (const Case& c : cases) {
        // Polygon and length change together and before clipStart; the length counts floats, two
        // per point.
        mask->getVertices() = c.polygon;
        mask->setWorldVerticesLength(c.polygon.size());
        SkeletonClipping clipper;
        clipper.clipStart(*maskSlot, *mask);
        EXPECT_EQ(clipper.isClipping(), c.clips) << c.name;
        if (!c.clips) continue;
        const float quad[8] = {c.x1, c.y1, c.x1, c.y2, c.x2, c.y2, c.x2, c.y1};
        std::vector<SkeletonClipping::Vertex> v;
        std::vector<unsigned short> idx;
        // The return value tells whether anything is left, so a quad outside the polygon gives
        // false.
        EXPECT_EQ(clipper.clipQuad(quad, uvs, v, idx), c.area > 0) << c.name;
        EXPECT_NEAR(areaOf(v, idx), c.area, 1e-3) << c.name;
        // In the triangle case a point at (10, 0) has u = 0 and v = 1 - 4 / 8 = 0.5.
        for (auto& p : v) {
            // Texture coordinates follow the position across the quad.
            EXPECT_NEAR(p.u, (p.x - c.x1) / (c.x2 - c.x1), 1e-4) << c.name;
            EXPECT_NEAR(p.v, 1 - (p.y - c.y1) / (c.y2 - c.y1), 1e-4) << c.name;
        }
    }

    // It ends after its end slot, not before.
    SkeletonClipping clipper;
    // The loop left its last polygon in the shared attachment, so the triangle is put back first.
    mask->getVertices() = {0, 0, 50, 0, 0, 50};
    mask->setWorldVerticesLength(6);
    clipper.clipStart(*maskSlot, *mask);
    clipper.clipEnd(*skeleton.findSlot("armSlot"));
    EXPECT_TRUE(clipper.isClipping());
    clipper.clipEnd(*skeleton.findSlot("handSlot"));
    EXPECT_FALSE(clipper.isClipping());
}
