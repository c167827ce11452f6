// Reading "gameaction.bin": the type table, the ids with their initial state
// and action trees, the value pools, and damaged or hostile files.
#include <string>
#include <vector>

#include "actiondata/ActionDataFixture.h"
#include "datawriter/BigEndianWriter.h"

using namespace actiondata_test;

namespace {

// declared replaces the number of parameter positions the node announces, which may then differ
// from the values it carries. The reader sizes the node's index list by that number, so a test can
// ask for 40 positions while giving seven values.
Writer::Node values(std::vector<Param> params, std::optional<int16_t> declared = {}) {
    return {kValues, std::move(params), {}, declared};
}

// One value for each of the first seven kinds of the "values" type, in table order, since the
// values are matched to kinds by position. n / 4 goes through a fixed-point kind kept in
// hundredths, so n should give at most two decimals: 8 gives 2, -2 gives -0.5.
std::vector<Param> allKinds(double n, const std::string& text) {
    return {Param::number(n),         Param::number(n),        Param::number(n / 4), Param::point(n, -n),
            Param::point(n / 4, 0.5), Param::vec3(n, 0, -n), Param::string(text)};
}

}  // namespace

// All numbers of the initial state differ from one another, so two fields read in swapped order
// fail a check.
TEST_F(ActionDataTest, ReadsTypesIdsAndInitialStates) {
    Writer::InitialState state;
    state.offsetX = -12;
    state.offsetY = 40;
    state.scaleX = 0.5;
    state.scaleY = 2.25;
    state.rotationX = -30;
    state.rotationY = 90;
    state.rotationZ = 180;
    state.r = 10;
    state.g = 20;
    state.b = 30;
    state.a = 128;
    // The second entry has neither an initial state nor an action; it must still take up an id and
    // leave the defaults in place.
    ASSERT_TRUE(load({{state, sequence({delay(0.5)})}, {{}, {}}}));

    const auto& types = data.getActionTypes();
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(types[kDelay].name, "delay");
    // Kinds 0 and 9 stay in the table although they hold nothing, because dropping them would
    // shift the positions of any kinds after them.
    EXPECT_EQ(types[kValues].elementTypes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 9}));

    const auto& ids = data.getControlActions();
    ASSERT_EQ(ids.size(), 2u);
    const kx::ControlActionData& first = ids[0];
    EXPECT_TRUE(first.hasInitData);
    EXPECT_EQ(first.offset, engine::Vec2(-12, 40));
    EXPECT_FLOAT_EQ(first.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(first.scaleY, 2.25f);
    EXPECT_EQ(first.rotation, engine::Vec3(-30, 90, 180));
    EXPECT_EQ(first.color.r, 10);
    EXPECT_EQ(first.color.g, 20);
    EXPECT_EQ(first.color.b, 30);
    EXPECT_EQ(first.color.a, 128) << "alpha is the top byte of the colour";
    EXPECT_EQ(first.action.type, kSequence);
    ASSERT_EQ(first.action.children.size(), 1u);
    EXPECT_EQ(first.action.children[0].type, kDelay);

    const kx::ControlActionData& second = ids[1];
    EXPECT_FALSE(second.hasInitData);
    EXPECT_FLOAT_EQ(second.scaleX, 1.f);
    EXPECT_EQ(second.color.a, 255);
    EXPECT_EQ(second.action.type, -1) << "no action stored";
}

// A node holds no values itself, only one index per position into the pool of that position's
// kind. Pools are shared by the whole file, so equal values of different ids meet in one entry.
TEST_F(ActionDataTest, EveryDistinctValueIsPooledOnce) {
    // Two nodes with the same values, a third with other ones.
    ASSERT_TRUE(load({{{}, values(allKinds(8, "pop"))},
                      {{}, sequence({values(allKinds(8, "pop")), values(allKinds(-2, "é"))})}}));
    const kx::ActionData& a = data.getControlActions()[0].action;
    const kx::ActionData& b = data.getControlActions()[1].action.children[0];
    const kx::ActionData& c = data.getControlActions()[1].action.children[1];
    EXPECT_EQ(a.indices(), b.indices()) << "the same values give the same indices";
    // The int16 and the int32 8 share one int; the two points of a node
    // (8, -8) and (2, 0.5) are two entries of one pool.
    EXPECT_EQ(a.indices(), (std::vector<int>{0, 0, 0, 0, 1, 0, 0}));
    // Worked for n = -2: the int pool is 8, -2, so both integer positions give 1. The vec2 pool
    // already holds (8, -8) and (2, 0.5), so (-2, 2) and (-0.5, 0.5) become entries 2 and 3.
    EXPECT_EQ(c.indices(), (std::vector<int>{1, 1, 1, 2, 3, 1, 1}));
    EXPECT_EQ(data.getIntPoolSize(), 2u);
    EXPECT_EQ(data.getFloatPoolSize(), 2u);
    EXPECT_EQ(data.getVec2PoolSize(), 4u);
    EXPECT_EQ(data.getVec3PoolSize(), 2u);
    EXPECT_EQ(data.getStringPoolSize(), 2u);

    // Read without its sign, the int16 would be 65534 and also take a third entry in the int pool.
    EXPECT_EQ(data.getIntDataByFindIndex(c.getIndex(1)), -2) << "int16 sign-extended";
    EXPECT_FLOAT_EQ(data.getFloatDataByFindIndex(c.getIndex(2)), -0.5f);
    EXPECT_EQ(data.getVec2DataByFindIndex(a.getIndex(3)), engine::Vec2(8, -8));
    EXPECT_EQ(data.getVec2DataByFindIndex(c.getIndex(4)), engine::Vec2(-0.5f, 0.5f)) << "hundredths";
    EXPECT_EQ(data.getVec3DataByFindIndex(c.getIndex(5)), engine::Vec3(-2, 0, 2));
    EXPECT_EQ(data.getStringDataByFindIndex(c.getIndex(6)), "é");
}

TEST_F(ActionDataTest, PositionsWithoutAStoredValueKeepIndexZero) {
    // Declared positions beyond the type's kinds, of kinds that hold nothing,
    // and of a type missing from the table read no bytes.
    Writer::Node beyond = values(allKinds(3, "a"), 40);
    // Only two of the type's nine kinds are declared, so reading stops after the int32 and the
    // int16.
    Writer::Node fewer = values({Param::number(1), Param::number(7)}, 2);
    Writer::Node unknownType{77, {Param::number(5)}, {delay(1)}, 3};
    ASSERT_TRUE(load({{{}, values(allKinds(1, "x"))}, {{}, beyond}, {{}, fewer}, {{}, unknownType}}));
    const auto& ids = data.getControlActions();
    const kx::ActionData& b = ids[1].action;
    EXPECT_EQ(b.paramCount, 40);
    EXPECT_EQ(b.indices().size(), 40u);
    EXPECT_EQ(b.getIndex(6), 1) << "the text \"a\" after \"x\"";
    // Positions 7 and 8 have the kinds that hold nothing, 9 and 39 lie past the type's kinds, 40
    // and -1 lie outside the index list. Index 0 is also a real pool entry, so the index alone
    // doesn't tell a missing value from the first one stored.
    for (int position : {7, 8, 9, 39, 40, -1}) EXPECT_EQ(b.getIndex(position), 0) << position;
    EXPECT_EQ(ids[2].action.indices(), (std::vector<int>{0, 2})) << "int 7 after the ints 1 and 3";
    EXPECT_EQ(ids[3].action.type, 77);
    EXPECT_EQ(ids[3].action.indices(), (std::vector<int>{0, 0, 0}));
    ASSERT_EQ(ids[3].action.children.size(), 1u) << "its children follow at once";

    // A lookup outside a pool gives a zero or empty value, on either side of the range.
    for (int index : {-1, 99}) {
        EXPECT_EQ(data.getIntDataByFindIndex(index), 0);
        EXPECT_EQ(data.getFloatDataByFindIndex(index), 0.f);
        EXPECT_EQ(data.getVec2DataByFindIndex(index), engine::Vec2(0, 0));
        EXPECT_EQ(data.getVec3DataByFindIndex(index), engine::Vec3(0, 0, 0));
        EXPECT_EQ(data.getStringDataByFindIndex(index), "");
    }
}

TEST_F(ActionDataTest, MissingEmptyAndDamagedFiles) {
    Writer w;
    w.types = testTypes();
    w.entries = {{{}, delay(1)}, {Writer::InitialState{}, sequence({delay(2), delay(3)})}, {{}, delay(4)}};
    const std::string whole = bytesOf(w.build());
    // Built with two ids so that the file ends in the second id's tree; cutting three bytes then
    // takes its last child count and part of the value before it.
    const std::string withoutLast = bytesOf([&] {
        Writer two = w;
        two.entries.pop_back();
        return two.build();
    }());
    datawriter::BigEndianWriter negative;  // negative counts read as none
    negative.writeJInt16(-1);
    negative.writeJInt16(-5);
    datawriter::BigEndianWriter emptyTables;
    emptyTables.writeJInt16(0);
    emptyTables.writeJInt16(0);
    struct Case {
        const char* what;
        std::string content;  // no asset when empty
        bool logged;
        size_t types, ids;
    };
    // Whatever was read whole before the cut is kept, and the type or id in progress is dropped.
    // Damage inside a file does not log the load failure; only a missing or empty file does.
    const std::vector<Case> cases = {
        {"the whole file", whole, false, 4, 3},
        {"no file", "", true, 0, 0},
        {"no types and no ids", emptyTables.str(), false, 0, 0},
        {"negative counts", negative.str(), false, 0, 0},
        {"cut inside the last id", whole.substr(0, whole.size() - 1), false, 4, 2},
        {"cut inside the second id's tree", withoutLast.substr(0, withoutLast.size() - 3), false, 4, 1},
        {"cut inside the first type's name", whole.substr(0, 9), false, 0, 0},
        {"cut inside the second type", whole.substr(0, 16), false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        assets.remove("gameaction.bin");
        if (!c.content.empty()) assets.add("gameaction.bin", c.content);
        log.clear();
        // A new manager per case keeps types and ids of the previous case out of the counts. The
        // fixture's factories belong to data, so this one can't build even id 0.
        kx::VantaActionDataManager m;
        m.initWithFile("gameaction.bin");
        EXPECT_EQ(log.contains("LoadFile :gameaction.bin Failed!"), c.logged);
        EXPECT_EQ(m.getActionTypes().size(), c.types);
        EXPECT_EQ(m.getControlActions().size(), c.ids);
        for (int id : {-1, 0, 3}) EXPECT_EQ(m.getGameActionBy(id), nullptr) << "no factories are registered";
    }
    // An empty asset is as good as none.
    assets.add("gameaction.bin", "");
    log.clear();
    data.initWithFile("gameaction.bin");
    EXPECT_TRUE(log.contains("LoadFile :gameaction.bin Failed!"));
    EXPECT_TRUE(data.getControlActions().empty());
}

TEST_F(ActionDataTest, ATreeNestedTooDeepEndsTheReading) {
    // Id 0 is whole; id 1 opens a sequence in a sequence... far deeper than
    // any editor tree, and ends the file there (no stack runs out).
    Writer tableOnly;
    tableOnly.types = testTypes();
    datawriter::BigEndianWriter b;
    b.writeBytes(tableOnly.build());
    // With no entries the built file ends in its two-byte id count, which is raised here so that
    // the ids can be appended by hand.
    b.patchJInt16(b.size() - 2, 3);  // the id count
    b.writeInt8(0);                  // id 0: a delay of 1 s
    b.writeJInt16(1);
    b.writeJInt16(kDelay);
    b.writeJInt16(1);
    b.writeHundredths(1);
    b.writeJInt16(0);
    b.writeInt8(0);  // id 1
    b.writeJInt16(1);
    // Each level is a type, no parameters and one child: three int16, or 1.2 million bytes in all.
    for (int level = 0; level < 200000; ++level) {
        b.writeJInt16(kSequence);
        b.writeJInt16(0);
        b.writeJInt16(1);
    }
    b.writeJInt16(-1);
    b.writeInt8(0);
    b.writeJInt16(0);
    // The id that is too deep is dropped and id 2 is never reached, but id 0 stays available
    // although init reports failure.
    EXPECT_FALSE(loadBytes(b.bytes()));
    EXPECT_EQ(data.getControlActions().size(), 1u);

    // A tree exactly at the bound is read whole.
    Writer::Node deepest = delay(1);
    // The delay itself counts as one level, so the loop starts at 1: a bound of 3 would give a
    // delay inside two sequences.
    for (int level = 1; level < kx::VantaActionDataManager::kMaxActionDepth; ++level) deepest = sequence({deepest});
    kx::VantaActionDataManager m;
    Writer ok;
    ok.types = testTypes();
    ok.entries = {{{}, deepest}};
    const auto bytes = ok.build();
    kx::InputStream s(bytes.data(), bytes.size());
    EXPECT_TRUE(m.init(s));
    EXPECT_EQ(m.getControlActions().size(), 1u);
}
