/*
 * Checks how FileUtils finds and reads assets, and above all that no path can reach outside the
 * asset root. Each test works on a small folder tree on disk; some lay in-memory assets over it
 * for a while. FileUtils is a shared instance, so the fixture sets its root before each test and
 * destroys it afterwards. The last test swaps in a subclass and checks that settings carry over
 * while the engine's own loaders bypass the overridden readers.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/MemoryAssetProvider.h"
#include "support/MemoryAssets.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;

// x.txt exists in the root and in hd/ with different contents, so the text read tells which copy
// was found. secret.txt really exists next to the root, so reading nothing from it means the path
// was refused, not that the file was absent.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.write("assets/a/b.txt", "inside"));
        ASSERT_TRUE(tmp.write("assets/hd/x.txt", "hd copy"));
        ASSERT_TRUE(tmp.write("assets/x.txt", "root copy"));
        ASSERT_TRUE(tmp.write("secret.txt", "outside"));
        FileUtils::getInstance()->setAssetRoot(tmp.file("assets"));
    }
    // Runs before the members are destroyed, so the instance is gone before the temporary folder
    // it points to.
    void TearDown() override { FileUtils::destroyInstance(); }

    testsupport::TempDir tmp;
};

TEST_F(FileUtilsTest, PathsAreConfinedToTheAssetRoot) {
    auto* fu = FileUtils::getInstance();
    // The prefix ends with a slash, so names are appended to it directly.
    const std::string root = fu->getAssetProvider()->rootPrefix();
    struct Case {
        std::string path;
        std::string content;  // "" = reads as missing
    };
    // The case with an embedded NUL needs its explicit length, 7 + 1 + 4 = 12, or the string would
    // end at "a/b.txt". A C function would see just that existing file, so the whole name has to
    // be rejected. In "a/b.txt/../../../secret.txt" two steps up reach the root and the third
    // leaves it.
    const Case cases[] = {
        {"a/b.txt", "inside"},
        {"./a//b.txt", "inside"},
        {"a/../a/b.txt", "inside"},
        {root + "a/b.txt", "inside"},      // a full path this instance handed out
        {"../secret.txt", ""},
        {"a/../../secret.txt", ""},
        {"a/b.txt/../../../secret.txt", ""},
        {tmp.file("secret.txt"), ""},      // absolute, outside the root
        {root + "../secret.txt", ""},
        {"/etc/passwd", ""},
        {std::string("a/b.txt\0.png", 12), ""},
        {"", ""},
        {"a", ""},                          // a folder is no file
        {"missing.txt", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fu->getStringFromFile(c.path), c.content);
        // All four lookups must agree for each path; one that accepted more than the others would
        // be a way around the check.
        EXPECT_EQ(fu->isFileExist(c.path), !c.content.empty());
        EXPECT_EQ(fu->getDataFromFile(c.path).isNull(), c.content.empty());
        EXPECT_EQ(fu->fullPathForFilename(c.path).empty(), c.content.empty());
    }
    EXPECT_EQ(fu->fullPathForFilename("a/./b.txt"), root + "a/b.txt");
}

TEST_F(FileUtilsTest, SearchPathsComeBeforeTheRootAndCannotLeaveIt) {
    auto* fu = FileUtils::getInstance();
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "root copy");
    fu->setSearchPaths({"hd/", "../", "/tmp"});
    // Entries that lead out of the root are dropped when they are set, and the kept one loses its
    // trailing slash.
    ASSERT_EQ(fu->getSearchPaths(), std::vector<std::string>{"hd"});
    EXPECT_EQ(fu->getStringFromFile("x.txt"), "hd copy");
    EXPECT_EQ(fu->getStringFromFile("a/b.txt"), "inside");  // the root is still tried
    EXPECT_EQ(fu->getStringFromFile("../secret.txt"), "");  // "hd/../secret.txt" is "secret.txt": not there
    EXPECT_TRUE(fu->isDirectoryExist("a"));
    // The parent folder does exist on disk, but it lies above the root.
    EXPECT_FALSE(fu->isDirectoryExist(".."));
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlash) {
    auto* fu = FileUtils::getInstance();
    fu->setWritablePath(tmp.file("data"));
    // Callers can append a file name directly, because the slash is added when the given path
    // lacks it.
    EXPECT_EQ(fu->getWritablePath(), tmp.file("data") + "/");
}

TEST_F(FileUtilsTest, MemoryAssetsServeExactBytes) {
    testsupport::MemoryAssets assets;
    // The length is given because the data starts with a NUL byte, at which a plain C string would
    // end. The compare below therefore goes by size, too.
    const std::string binary("\x00\x01\xff\x00z", 5);
    assets.add("data/puz.json", "[[0,1,0,0]]").add("bin/blob", binary);
    auto* fu = FileUtils::getInstance();
    EXPECT_EQ(fu->getStringFromFile("data/puz.json"), "[[0,1,0,0]]");
    engine::Data d = fu->getDataFromFile("bin/blob");
    ASSERT_EQ(d.getSize(), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.getBytes()), 5), binary);
    EXPECT_EQ(fu->fullPathForFilename("data/puz.json"), "/memory/data/puz.json");
    // A full path handed out by the memory root is accepted as input again, just as with a root on
    // disk.
    EXPECT_EQ(fu->getStringFromFile("/memory/data/puz.json"), "[[0,1,0,0]]");
    // No folder was added; it exists because a file name contains it.
    EXPECT_TRUE(fu->isDirectoryExist("data"));
    // The files on disk are out of reach while the memory root is in place.
    EXPECT_FALSE(fu->isFileExist("a/b.txt"));
    EXPECT_FALSE(fu->isFileExist("../secret.txt"));
    EXPECT_FALSE(assets.provider().addFile("../escape", "x"));
}

TEST_F(FileUtilsTest, MemoryAssetsPutThePreviousRootBack) {
    {
        testsupport::MemoryAssets assets;
        assets.add("only/in/memory.txt", "m");
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist("only/in/memory.txt"));
    }
    // The end of the block destroyed the memory assets, which must bring back the disk root rather
    // than leave none.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist("only/in/memory.txt"));
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("a/b.txt"), "inside");
}

// A reader in the style of the framework's file indirection: serves "path.meta"
// when it exists, through the base class's own reads.
class RedirectingFileUtils : public FileUtils {
public:
    std::string getStringFromFile(const std::string& path) override {
        ++calls;
        // The base class is named explicitly, since a plain call would enter this override again
        // and look for ".meta.meta".
        if (isFileExist(path + ".meta")) return "via meta: " + FileUtils::getStringFromFile(path + ".meta");
        return FileUtils::getStringFromFile(path);
    }
    engine::Data getDataFromFile(const std::string& path) override {
        ++calls;
        return FileUtils::getDataFromFile(isFileExist(path + ".meta") ? path + ".meta" : path);
    }
    // Counts entries into the two overrides, so a test can tell which reads came through them.
    int calls = 0;
};

TEST_F(FileUtilsTest, SubclassReplacesTheReaderAndKeepsTheSettings) {
    testsupport::MemoryAssets assets;
    assets.add("plain.txt", "plain").add("packed.txt", "never read").add("packed.txt.meta", "pieces");
    assets.add("sheet.plist", "<plist><dict><key>k</key><string>v</string></dict></plist>");
    assets.add("sheet.plist.meta", "not xml");
    // Set on the old instance on purpose: the new one must take it over.
    FileUtils::getInstance()->setSearchPaths({"hd"});

    auto* mine = new RedirectingFileUtils();
    // The new reader is initialised before it becomes the shared instance.
    ASSERT_TRUE(mine->init());
    FileUtils::setDelegate(mine);
    ASSERT_EQ(FileUtils::getInstance(), mine);
    EXPECT_EQ(mine->getSearchPaths(), std::vector<std::string>{"hd"});
    EXPECT_EQ(mine->getStringFromFile("plain.txt"), "plain");
    EXPECT_EQ(mine->getStringFromFile("packed.txt"), "via meta: pieces");
    EXPECT_EQ(mine->getDataFromFile("packed.txt").getSize(), 6u);
    // Two string reads and one data read. A higher count would mean that the base class's reads
    // come back through the overrides.
    EXPECT_EQ(mine->calls, 3);
    // The engine's own loaders read past the replaced reader.
    engine::ValueMap m = FileUtils::getInstance()->getValueMapFromFile("sheet.plist");
    // Had the loader used the override, it would have received "not xml" from the .meta file and
    // found no key.
    EXPECT_EQ(m["k"].asString(), "v");

    FileUtils::setDelegate(nullptr);
    EXPECT_NE(FileUtils::getInstance(), static_cast<FileUtils*>(nullptr));
    // The standard reader is back and serves the file itself, while the memory assets stay in
    // place.
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("packed.txt"), "never read");
}

}  // namespace
