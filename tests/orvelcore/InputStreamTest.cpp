#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datawriter/BigEndianWriter.h"
#include "orvelCore/core/InputStream.h"

namespace {

using Bytes = std::vector<uint8_t>;


}  // namespace

TEST(InputStream, DecodesTheDocumentedByteForms) {
    {
        Bytes b{0xFF, 0xFE};
        kx::InputStream s(b.data(), b.size());
        EXPECT_EQ(s.ReadJInt16(), -2);
        s.reset();
        EXPECT_EQ(s.ReadJUInt16(), 0xFFFE);
        s.reset();
        EXPECT_EQ(static_cast<uint16_t>(s.ReadInt16()), 0xFEFF);
        EXPECT_EQ(s.remaining(), 0u);
        EXPECT_FALSE(s.overrun());
    }
    {
        Bytes b{0, 1, 2, 0xFF};
        kx::InputStream s(b.data(), b.size());
        EXPECT_FALSE(s.ReadBool());
        EXPECT_TRUE(s.ReadBool());
        EXPECT_FALSE(s.ReadBool());
        EXPECT_FALSE(s.ReadBool());
    }
    {
        Bytes b{0x03, 0x00, 0x00, 0x04, 0xD2, 0x02, 0x00, 0x00, 0x00, 0x96, 0x00, 0xFF, 0xFF, 0xFF, 0xFD};
        kx::InputStream s(b.data(), b.size());
        EXPECT_FLOAT_EQ(s.ReadJFloat(), 1.234f);
        EXPECT_FLOAT_EQ(s.ReadJFloat(), 1.5f);
        EXPECT_FLOAT_EQ(s.ReadJFloat(), -3.0f);
    }
    {
        Bytes b{0x00, 0x00, 0x7F};
        kx::InputStream s(b.data(), b.size());
        EXPECT_EQ(s.ReadStringUTF8(), "");
        EXPECT_EQ(s.position(), 2u);
        EXPECT_EQ(s.ReadInt8(), 0x7F);
    }
    {
        Bytes b{0x00, 0x02, 0x00, 0x01, 0x00, 0x07, 0x00, 0x00};
        kx::InputStream s(b.data(), b.size());
        auto lists = s.ReadArray2Int16();
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_EQ(lists[0], std::vector<int16_t>{7});
        EXPECT_TRUE(lists[1].empty());
        EXPECT_FALSE(s.overrun());
    }
}

TEST(InputStream, ReadsBackEveryWriterForm) {
    datawriter::BigEndianWriter w;
    w.writeInt8(-5);
    w.writeUInt8(250);
    w.writeJInt16(-12345);
    w.writeJUInt16(54321);
    w.writeJInt32(-123456789);
    w.writeJUInt32(4000000000u);
    w.writeJInt64(-1234567890123456789LL);
    w.writeInt16(-300);
    w.writeInt32(-70000);
    w.writeInt64(0x0102030405060708LL);
    w.writeDecimal(-0.25, 2);
    w.writeHundredths(12.34);
    w.writeStringUTF8("h\xC3\xA9llo");
    w.writeEncryptStringUTF8("piece/a.bin", 0x1F5A);
    w.writeArray1Int16({1, -2, 32767});
    w.writeArray1Int32({-100000, 0});
    w.writeArray2Int32({{1}, {}, {2, 3}});
    w.writeBytes(std::string("xyz"));
    ASSERT_TRUE(w.ok());

    kx::InputStream s(w.bytes().data(), w.size());
    EXPECT_EQ(s.ReadInt8(), -5);
    EXPECT_EQ(s.ReadUInt8(), 250);
    EXPECT_EQ(s.ReadJInt16(), -12345);
    EXPECT_EQ(s.ReadJUInt16(), 54321);
    EXPECT_EQ(s.ReadJInt32(), -123456789);
    EXPECT_EQ(s.ReadJUInt32(), 4000000000u);
    EXPECT_EQ(s.ReadJInt64(), -1234567890123456789LL);
    EXPECT_EQ(s.ReadInt16(), -300);
    EXPECT_EQ(s.ReadInt32(), -70000);
    EXPECT_EQ(s.ReadInt64(), 0x0102030405060708LL);
    EXPECT_FLOAT_EQ(s.ReadJFloat(), -0.25f);
    EXPECT_EQ(s.ReadJInt32(), 1234);
    EXPECT_EQ(s.ReadStringUTF8(), "h\xC3\xA9llo");
    EXPECT_EQ(s.ReadEncryptStringUTF8(), "piece/a.bin");
    EXPECT_EQ(s.ReadArray1Int16(), (std::vector<int16_t>{1, -2, 32767}));
    EXPECT_EQ(s.ReadArray1Int32(), (std::vector<int32_t>{-100000, 0}));
    EXPECT_EQ(s.ReadArray2Int32(), (std::vector<std::vector<int32_t>>{{1}, {}, {2, 3}}));
    std::vector<uint8_t> tail(3);
    s.ReadUInt8Array(tail);
    EXPECT_EQ(std::string(tail.begin(), tail.end()), "xyz");
    EXPECT_EQ(s.remaining(), 0u);
    EXPECT_FALSE(s.overrun());
}

TEST(InputStream, ScrambledStringUsesOnlyTheKeysLowByte) {
    // Length 2, key word 0x7F01 (low byte 01), bytes 'a'^1, 'b'^1.
    Bytes b{0x00, 0x02, 0x7F, 0x01, 'a' ^ 1, 'b' ^ 1};
    kx::InputStream s(b.data(), b.size());
    EXPECT_EQ(s.ReadEncryptStringUTF8(), "ab");
}

TEST(InputStream, HugeExponentGivesZeroNotInfinity) {
    Bytes b{0xFF, 0x7F, 0xFF, 0xFF, 0xFF};
    kx::InputStream s(b.data(), b.size());
    EXPECT_EQ(s.ReadJFloat(), 0.f);
}

// A read that does not fit gives its empty value, consumes the rest and
// marks the stream; nothing reads outside the bytes (ASan checks that).
TEST(InputStream, ReadsPastTheEndGiveEmptyValuesAndMarkOverrun) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(kx::InputStream&)> check;
    };
    const std::vector<Case> cases = {
        {"int8 on nothing", {}, [](kx::InputStream& s) { EXPECT_EQ(s.ReadInt8(), 0); }},
        {"bool on nothing", {}, [](kx::InputStream& s) { EXPECT_FALSE(s.ReadBool()); }},
        {"int16 on one byte", {0x12}, [](kx::InputStream& s) { EXPECT_EQ(s.ReadJInt16(), 0); }},
        {"int32 on three bytes", {1, 2, 3}, [](kx::InputStream& s) { EXPECT_EQ(s.ReadJInt32(), 0); }},
        {"native int64 on seven bytes", Bytes(7, 0xAA), [](kx::InputStream& s) { EXPECT_EQ(s.ReadInt64(), 0); }},
        {"fraction on four bytes", {2, 0, 0, 1}, [](kx::InputStream& s) { EXPECT_EQ(s.ReadJFloat(), 0.f); }},
        {"string longer than the rest", {0x00, 0x05, 'a', 'b'},
         [](kx::InputStream& s) { EXPECT_EQ(s.ReadStringUTF8(), ""); }},
        {"string length cut in half", {0x00}, [](kx::InputStream& s) { EXPECT_EQ(s.ReadStringUTF8(), ""); }},
        {"scrambled string longer than the rest", {0x00, 0x09, 0x00, 0x01, 'a'},
         [](kx::InputStream& s) { EXPECT_EQ(s.ReadEncryptStringUTF8(), ""); }},
        {"int16 list count above the rest", {0x7F, 0xFF, 0x00, 0x01},
         [](kx::InputStream& s) { EXPECT_TRUE(s.ReadArray1Int16().empty()); }},
        {"int32 list count above the rest", {0x00, 0x02, 0, 0, 0, 1, 0, 0},
         [](kx::InputStream& s) { EXPECT_TRUE(s.ReadArray1Int32().empty()); }},
        {"nested list count above the rest", {0x40, 0x00, 0x00, 0x00},
         [](kx::InputStream& s) { EXPECT_TRUE(s.ReadArray2Int16().empty()); }},
        {"nested inner list cut", {0x00, 0x02, 0x00, 0x01, 0x00, 0x07, 0x00, 0x03, 0x00, 0x08},
         [](kx::InputStream& s) {
             EXPECT_EQ(s.ReadArray2Int16(), (std::vector<std::vector<int16_t>>{{7}, {}}));
         }},
        {"byte list larger than the rest", {1, 2, 3},
         [](kx::InputStream& s) {
             std::vector<uint8_t> out(4, 9);
             s.ReadUInt8Array(out);
             EXPECT_EQ(out, (std::vector<uint8_t>{0, 0, 0, 0}));
         }},
        {"raw read larger than the rest", {1},
         [](kx::InputStream& s) {
             char out[3] = {'x', 'x', 'x'};
             s.read(out, sizeof out);
             EXPECT_EQ(std::string(out, 3), std::string(3, '\0'));
         }},
        {"skip beyond the end", {1, 2}, [](kx::InputStream& s) { s.Skip(3); }},
        {"skip before the start", {1, 2}, [](kx::InputStream& s) { s.Skip(-1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kx::InputStream s(c.bytes.data(), c.bytes.size());
        c.check(s);
        EXPECT_TRUE(s.overrun());
        if (std::string(c.name) != "skip before the start") {
            EXPECT_EQ(s.remaining(), 0u);
        }
        // Once over, every further read stays empty.
        EXPECT_EQ(s.ReadJInt32(), 0);
        EXPECT_EQ(s.ReadStringUTF8(), "");
    }
}

TEST(InputStream, NegativeCountsReadAsEmptyWithoutConsumingMore) {
    Bytes b{0xFF, 0xFF, 0x00, 0x2A, 0x80, 0x00, 0x00, 0x2B};
    kx::InputStream s(b.data(), b.size());
    EXPECT_TRUE(s.ReadArray1Int16().empty());
    EXPECT_EQ(s.ReadJInt16(), 42);
    EXPECT_EQ(s.ReadStringUTF8(), "");
    EXPECT_EQ(s.ReadJInt16(), 43);
    EXPECT_FALSE(s.overrun());
}

TEST(InputStream, SkipMovesBothWaysAndResetReturnsToStart) {
    Bytes b{10, 20, 30, 40};
    kx::InputStream s(b.data(), b.size());
    s.Skip(3);
    EXPECT_EQ(s.ReadUInt8(), 40);
    s.Skip(-2);
    EXPECT_EQ(s.ReadUInt8(), 30);
    s.Skip(0);
    EXPECT_EQ(s.position(), 3u);
    s.reset();
    EXPECT_EQ(s.ReadUInt8(), 10);
    s.Skip(3);
    EXPECT_EQ(s.remaining(), 0u);
    EXPECT_FALSE(s.overrun());
}

TEST(InputStream, CallerBytesHoldNoFileBytes) {
    Bytes b{1, 2};
    kx::InputStream s(b.data(), b.size());
    EXPECT_TRUE(s.invalid());
    EXPECT_FALSE(s.valid());
    EXPECT_EQ(s.size(), 2u);
    EXPECT_TRUE(s.isFileExist("anything/at/all"));
    kx::InputStream none(nullptr, 16);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.ReadJInt32(), 0);
    EXPECT_TRUE(none.overrun());
}

TEST(BigEndianWriter, RefusesWhatSixteenBitFieldsCannotHold) {
    datawriter::BigEndianWriter w;
    w.writeStringUTF8(std::string(40000, 'a'));
    EXPECT_FALSE(w.ok());
    kx::InputStream s(w.bytes().data(), w.size());
    EXPECT_EQ(s.ReadStringUTF8().size(), datawriter::BigEndianWriter::kMaxCount16);
    EXPECT_EQ(s.remaining(), 0u);

    datawriter::BigEndianWriter p;
    p.writeJInt16(0);
    p.patchJInt16(0, 0x1234);
    p.patchJInt16(1, 1);
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.bytes(), (std::vector<uint8_t>{0x12, 0x34}));
}
