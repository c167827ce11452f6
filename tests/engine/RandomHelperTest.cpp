// The engine's shared random source: values from a stated seed, and the
// ranges of its mappings.
#include <gtest/gtest.h>

#include "engine/base/RandomHelper.h"

using engine::RandomHelper;

TEST(RandomHelper, ASeedGivesStatedValues) {
    // mt19937 from seed 1 draws 1791095845, 4282876139, 3093770124, 4005303368.
    RandomHelper::seed(1);
    EXPECT_EQ(RandomHelper::draw(), 1791095845u);
    EXPECT_EQ(RandomHelper::draw(), 4282876139u);

    RandomHelper::seed(1);
    const float unit = RandomHelper::rand_0_1();
    EXPECT_FLOAT_EQ(unit, 6996468.f / 16777216.f);  // 1791095845 >> 8
    const int digit = RandomHelper::random_int(0, 9);
    EXPECT_EQ(digit, 9);  // 4282876139 x 10 / 2^32 = 9.97
    const float real = RandomHelper::random_real(-1.f, 1.f);
    EXPECT_NEAR(real, -1.f + 2.f * (12085039.f / 16777216.f), 1e-6f);  // 3093770124 >> 8
    const int small = RandomHelper::random_int(-3, 3);
    EXPECT_EQ(small, 3);  // 4005303368 x 7 / 2^32 = 6.5

    // Restarting repeats the values.
    RandomHelper::seed(1);
    EXPECT_FLOAT_EQ(RandomHelper::rand_0_1(), unit);
}

TEST(RandomHelper, MappingsStayInTheirRanges) {
    RandomHelper::seed(7);
    for (int i = 0; i < 20000; ++i) {
        const float u = RandomHelper::rand_0_1();
        ASSERT_GE(u, 0.f);
        ASSERT_LT(u, 1.f);
        const float r = RandomHelper::random_real(2.5f, 2.5000002f);
        ASSERT_GE(r, 2.5f);
        ASSERT_LT(r, 2.5000002f);
        const int k = RandomHelper::random_int(-2, 2);
        ASSERT_GE(k, -2);
        ASSERT_LE(k, 2);
    }
    // Degenerate and reversed ranges.
    EXPECT_EQ(RandomHelper::random_real(4.f, 4.f), 4.f);
    EXPECT_EQ(RandomHelper::random_int(5, 1), 5);
    const double reversed = RandomHelper::random_real(1.0, -1.0);
    EXPECT_LE(reversed, 1.0);
    EXPECT_GT(reversed, -1.0);
    // Both ends of a small range come up.
    bool low = false, high = false;
    for (int i = 0; i < 200; ++i) {
        const int v = RandomHelper::random_int(0, 1);
        low |= v == 0;
        high |= v == 1;
    }
    EXPECT_TRUE(low && high);
}
