// The game's own stored and fetched texts the sample pack has no file of:
// the remote settings records, the stored record texts, and a data reader
// walk that asks each read once.
#include <cstdint>
#include <string>

#include "SeedFixture.h"
#include "datawriter/BigEndianWriter.h"

namespace fuzzseeds {
namespace {

// Both remote records read the same text; this one names every member.
const SeedFixture remoteEvery("remote-every-member", [] {
    return std::string(R"({"open":false,"low":4,"high":9,"stageScore":800,"start":1,"step":2,"end":3,"other":4})");
});
const SeedFixture remoteWrongTypes("remote-wrong-types",
                                   [] { return std::string(R"({"open":1,"low":"2","high":2.5,"step":null})"); });

// The user data target stores its input as every stored text; the first
// bytes also become its stored numbers.
const SeedFixture storedScores("stored-history-scores", [] { return std::string("1,2,3,4,5,"); });
const SeedFixture storedChallenge("stored-challenge-days", [] { return std::string("126_4,x,126_4_7,_,,"); });

// The stored daily game: the board's ids, the stored tray, then the texts of
// the tray slots, one a line; a well-formed game and one with damaged parts.
const SeedFixture storedDailyGame("stored-daily-game",
                                  [] { return std::string("3,0,5,1,1,1\n0_2002,1_17,\n2002,1_0_67\n17,0_1_3,1_1_5\n0"); });
const SeedFixture storedDailyGameDamaged("stored-daily-game-damaged", [] {
    return std::string("3,x,,-7,2147483647\n_,9_,x_1\nx,0_0_3\n4004,5_0_3,0_1,a_b_c,0_0_,1_0_9\n-1\n2000000002,0_0_-1");
});

// The input stream target reads an operation byte (modulo 24), then what
// that operation reads; this walk asks every operation once with a value
// that fits it.
const SeedFixture streamWalk("inputstream-every-read", [] {
    datawriter::BigEndianWriter w;
    auto op = [&w](uint8_t code) { w.writeUInt8(code); };
    op(0), w.writeInt8(-1);
    op(1), w.writeBool(true);
    op(2), w.writeJInt16(-2);
    op(3), w.writeJUInt16(65535);
    op(4), w.writeJInt32(-3);
    op(5), w.writeJUInt32(4000000000u);
    op(6), w.writeJInt64(-4);
    op(7), w.writeInt16(5);
    op(8), w.writeInt32(6);
    op(9), w.writeInt64(7);
    op(10), w.writeJFloat(2, 314);
    op(11), w.writeStringUTF8("text");
    op(12), w.writeEncryptStringUTF8("secret", 0x3C5A);
    op(13), w.writeArray1Int16({1, -2, 3});
    op(14), w.writeArray1Int32({1, -2});
    op(15), w.writeArray2Int16({{1}, {}, {2, 3}});
    op(16), w.writeArray2Int32({{4, 5}});
    op(17), w.writeUInt8(3), w.writeBytes("abc");
    op(18), w.writeJUInt16(2), w.writeBytes("de");
    op(19), w.writeUInt8(4), w.writeBytes("fghi");
    op(20), w.writeJInt16(1), w.writeUInt8(0);
    op(21), w.writeJInt32(2), w.writeJInt16(0);
    op(22), w.writeUInt8(9);
    op(23);
    return w.str();
});

}  // namespace
}  // namespace fuzzseeds
