// Reading the unit table of "Scene/flyer.bin".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/BigEndianWriter.h"
#include "datawriter/FlyerWriter.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/ParticleDataManager.h"
#include "support/MemoryAssets.h"

using datawriter::FlyerWriter;

namespace {

// Consecutive numbers make a misplaced read visible: unit("bird", -3) holds -3, -2, -1 and so on,
// so a value read one place off, or with its sign lost, no longer fits its index.
FlyerWriter::Unit unit(const std::string& name, int16_t first) {
    FlyerWriter::Unit u;
    u.name = name;
    for (size_t i = 0; i < u.values.size(); ++i) u.values[i] = static_cast<int16_t>(first + static_cast<int>(i));
    return u;
}

}  // namespace

TEST(FlyerData, ReadsTheGroupsAfterTheSkippedEntries) {
    // The first argument holds the entries that stand before the groups and that the reader has to
    // step over. One list of two triples and one empty list are given, so both lengths have to be
    // skipped correctly before "bird" can be found.
    const auto one = FlyerWriter::build({{{1, 2, 3}, {4, 5, 6}}, {}}, {{unit("bird", -3)}});
    const auto two = FlyerWriter::build({}, {{unit("a", 0), unit("b", 100)}, {}, {unit("c", 7)}});
    datawriter::BigEndianWriter negative;
    negative.writeJInt16(-1);
    negative.writeJInt16(-5);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int groupCount;
        std::vector<std::vector<std::string>> names;
    };
    // In a cut file the count and the groups may disagree. Losing 3 bytes of the last unit leaves
    // the promised count of 3, but getGroups holds two groups, because the one with the broken
    // unit is not kept.
    const std::vector<Case> cases = {
        {"one group of one unit", one, 1, {{"bird"}}},
        {"three groups, one empty", two, 3, {{"a", "b"}, {}, {"c"}}},
        {"negative counts", negative.take(), 0, {}},
        {"cut inside the last unit", std::vector<uint8_t>(two.begin(), two.end() - 3), 3, {{"a", "b"}, {}}},
        {"cut inside the skipped entries", std::vector<uint8_t>(one.begin(), one.begin() + 6), 0, {}},
        {"nothing", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kx::InputStream s(c.bytes.data(), c.bytes.size());
        kx::ParticleDataManager m;
        m.init(s);
        EXPECT_EQ(m.getGroupCount(), c.groupCount);
        std::vector<std::vector<std::string>> names;
        for (const auto& g : m.getGroups()) {
            names.emplace_back();
            for (const auto& u : g) names.back().push_back(u.name);
        }
        EXPECT_EQ(names, c.names);
    }

    kx::InputStream s(one.data(), one.size());
    kx::ParticleDataManager m;
    m.init(s);
    const auto& bird = m.getGroups().at(0).at(0);
    for (size_t i = 0; i < bird.values.size(); ++i) EXPECT_EQ(bird.values[i], -3 + static_cast<int>(i)) << i;
}

TEST(FlyerData, AMissingFileGivesNoGroups) {
    // Nothing is put into these assets, so the name below cannot be found.
    testsupport::MemoryAssets assets;
    kx::ParticleDataManager m;
    m.initWithFile("Scene/flyer.bin");
    EXPECT_EQ(m.getGroupCount(), 0);
    EXPECT_TRUE(m.getGroups().empty());
}
