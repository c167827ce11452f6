#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/BigEndianWriter.h"
#include "datawriter/IndirectionWriter.h"
#include "engine/io/FileUtils.h"
#include "orvelCore/core/FileEncryptManager.h"
#include "orvelCore/core/FileUtilsExtendAndroid.h"
#include "orvelCore/core/InputStream.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

namespace {

std::string text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

std::string dataText(const engine::Data& d) { return std::string(d.bytes().begin(), d.bytes().end()); }

// Assets in memory, read through the indirection reader.
class FileIndirection : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::setDelegate(new kx::FileUtilsExtendAndroid()); }
    void TearDown() override { engine::FileUtils::setDelegate(nullptr); }

    // Stores `content` as asset `path` split into two pieces.
    void addPacked(const std::string& path, const std::string& content, size_t splitAt, int8_t scrambled,
                   uint16_t keyWord = 0x12A7) {
        auto p = datawriter::IndirectionWriter::pack(content, splitAt, keyWord, scrambled, "pk/" + path + ".0",
                                                     "pk/" + path + ".1");
        assets.add(path + ".meta", text(p.meta));
        assets.add("pk/" + path + ".0", text(p.first));
        assets.add("pk/" + path + ".1", text(p.second));
    }

    engine::FileUtils* fu() { return engine::FileUtils::getInstance(); }

    testsupport::MemoryAssets assets;
};

}  // namespace

TEST_F(FileIndirection, AssetsWithoutMetaReadAsTheEngineReadsThem) {
    assets.add("data/plain.json", "{\"a\":1}");
    EXPECT_EQ(fu()->getStringFromFile("data/plain.json"), "{\"a\":1}");
    EXPECT_EQ(dataText(fu()->getDataFromFile("data/plain.json")), "{\"a\":1}");
    EXPECT_EQ(fu()->getStringFromFile("data/missing.json"), "");
    EXPECT_TRUE(fu()->getDataFromFile("data/missing.json").isNull());
}

TEST_F(FileIndirection, AssemblesBothPiecesUnscramblingTheFirstBytes) {
    const std::string content = "0123456789abcdef";
    struct Case {
        const char* path;
        size_t splitAt;
        int8_t scrambled;
    };
    const Case cases[] = {
        {"n0.bin", 6, 0},          // plain concatenation
        {"n2.bin", 6, 2},          // two bytes combined
        {"whole.bin", 6, 6},       // the whole first piece combined
        {"negative.bin", 6, -3},   // none combined
        {"empty2.bin", 16, 4},     // an empty second piece
        {"empty1.bin", 0, 0},      // an empty first piece
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        addPacked(c.path, content, c.splitAt, c.scrambled);
        EXPECT_EQ(dataText(fu()->getDataFromFile(c.path)), content);
        EXPECT_EQ(fu()->getStringFromFile(c.path), content);
    }
    // The pieces really are stored apart and scrambled.
    auto p = datawriter::IndirectionWriter::pack(content, 6, 0x12A7, 2, "a", "b");
    EXPECT_EQ(text(p.first).substr(2), "2345");
    EXPECT_NE(text(p.first).substr(0, 2), "01");
    EXPECT_EQ(text(p.second), "6789abcdef");
}

TEST_F(FileIndirection, ScrambledLengthBeyondTheFirstPieceIsClamped) {
    // The meta file claims 100 scrambled bytes of a 3-byte piece.
    auto meta = datawriter::IndirectionWriter::buildMeta(0x0001, 100, "p/one", "p/two");
    assets.add("clamp.txt.meta", text(meta)).add("p/one", std::string("a\x03" "b", 3)).add("p/two", "tail");
    EXPECT_EQ(fu()->getStringFromFile("clamp.txt"), std::string("`\x02" "ctail"));
}

TEST_F(FileIndirection, InputStreamReadsThroughTheIndirection) {
    datawriter::BigEndianWriter w;
    w.writeJInt16(513);
    w.writeStringUTF8("table");
    addPacked("gamedata.bin", w.str(), 3, 2);
    kx::InputStream s("gamedata.bin");
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(s.ReadJInt16(), 513);
    EXPECT_EQ(s.ReadStringUTF8(), "table");
    EXPECT_FALSE(s.overrun());

    kx::InputStream missing(std::string("nothing/here.bin"));
    EXPECT_TRUE(missing.invalid());
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.ReadJInt32(), 0);
}

TEST_F(FileIndirection, PiecesAndMetaFilesMayThemselvesBeIndirected) {
    addPacked("inner.txt", "HELLO world", 5, 3);
    // outer.txt = inner.txt (itself indirected) + "!".
    auto meta = datawriter::IndirectionWriter::buildMeta(0, 0, "inner.txt", "p/bang");
    assets.add("p/bang", "!");
    // The meta file of outer.txt is itself stored behind an indirection.
    auto metaPack = datawriter::IndirectionWriter::pack(text(meta), 4, 0x55, 2, "m/a", "m/b");
    assets.add("outer.txt.meta.meta", text(metaPack.meta))
        .add("outer.txt.meta", "ignored: the meta of meta wins")
        .add("m/a", text(metaPack.first))
        .add("m/b", text(metaPack.second));
    EXPECT_EQ(fu()->getStringFromFile("outer.txt"), "HELLO world!");
}

TEST_F(FileIndirection, UnusableIndirectionsReadAsMissing) {
    struct Case {
        const char* name;
        std::string meta;
    };
    const std::vector<Case> cases = {
        {"absolute piece", text(datawriter::IndirectionWriter::buildMeta(0, 0, "/etc/passwd", "p/ok"))},
        {"climbing piece", text(datawriter::IndirectionWriter::buildMeta(0, 0, "p/ok", "../../secret"))},
        {"empty piece name", text(datawriter::IndirectionWriter::buildMeta(0, 0, "", "p/ok"))},
        {"truncated meta", text(datawriter::IndirectionWriter::buildMeta(0, 0, "p/ok", "p/ok")).substr(0, 9)},
    };
    assets.add("p/ok", "content");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        assets.add("bad.bin.meta", c.meta);
        EXPECT_EQ(fu()->getStringFromFile("bad.bin"), "");
        EXPECT_TRUE(fu()->getDataFromFile("bad.bin").isNull());
        EXPECT_FALSE(log.lines().empty());
    }
}

TEST_F(FileIndirection, CyclesStopAndReadAsMissingWithOneLogLine) {
    // self.bin names itself as its first piece; a.bin and b.bin name each other.
    assets.add("self.bin.meta", text(datawriter::IndirectionWriter::buildMeta(0, 0, "self.bin", "p/x")));
    assets.add("a.bin.meta", text(datawriter::IndirectionWriter::buildMeta(0, 0, "p/x", "b.bin")));
    assets.add("b.bin.meta", text(datawriter::IndirectionWriter::buildMeta(0, 0, "a.bin", "p/x")));
    assets.add("p/x", "x");
    for (const char* path : {"self.bin", "a.bin", "b.bin"}) {
        SCOPED_TRACE(path);
        testsupport::LogCapture log;
        EXPECT_EQ(fu()->getStringFromFile(path), "");
        EXPECT_TRUE(fu()->getDataFromFile(path).isNull());
        EXPECT_EQ(log.lines().size(), 2u);  // one per read
        EXPECT_TRUE(log.contains("too deep"));
    }
    // A read after the cycle is unaffected.
    addPacked("fine.bin", "fine", 2, 1);
    EXPECT_EQ(fu()->getStringFromFile("fine.bin"), "fine");
}

TEST(FileEncryptManager, ActiveInstallsOneReaderOnce) {
    testsupport::MemoryAssets assets;
    assets.add("x.txt", "plain");
    auto* manager = kx::FileEncryptManager::getInstance();
    manager->active();
    auto* installed = engine::FileUtils::getInstance();
    EXPECT_NE(dynamic_cast<kx::FileUtilsExtendAndroid*>(installed), nullptr);
    EXPECT_TRUE(manager->isActive());
    manager->active();
    EXPECT_EQ(engine::FileUtils::getInstance(), installed);
    // The installed reader keeps the asset root it replaced.
    EXPECT_EQ(installed->getStringFromFile("x.txt"), "plain");
    engine::FileUtils::setDelegate(nullptr);
}
