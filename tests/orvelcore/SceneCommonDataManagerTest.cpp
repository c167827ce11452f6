/*
 * Writes a scene config in memory and checks what SceneCommonDataManager reads from it: actor
 * classes by id and by name, flagged classes, records and the images to be blended additively.
 * Lookups that find nothing answer with a marker name, -1 or false. A cut file makes the load fail
 * but keeps the classes that were read whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/SceneConfigWriter.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "support/MemoryAssets.h"

namespace {

datawriter::SceneConfigWriter sampleConfig() {
    datawriter::SceneConfigWriter w;
    w.header = {1, 2, 3, 4};
    const char* names[] = {"hero", "slime", "boss", "hero2", "bat", "ghost"};
    for (int i = 0; i < 6; ++i) {
        datawriter::SceneConfigWriter::ActorClass c;
        // Flags ids 0, 2 and 5, leaving gaps so that a position among the flagged classes differs
        // from the class id.
        c.flag = (i == 0 || i == 2 || i == 5);
        c.resType = static_cast<int8_t>(i % 3);
        c.extra1 = static_cast<int8_t>(i);
        c.aniFileName = names[i];
        w.classes.push_back(c);
    }
    w.classes[3].aniFileName = "slime";  // a duplicate name: the later id wins
    w.records.push_back({"r1", "r2", "r3", "r4"});
    w.images = {{"glow.png", true}, {"plain.png", false}, {"fire.png", true}};
    return w;
}

}  // namespace

TEST(SceneCommonDataManager, ReadsClassesFlagsAndAdditiveImages) {
    auto bytes = sampleConfig().build();
    kx::InputStream s(bytes.data(), bytes.size());
    kx::SceneCommonDataManager m;
    ASSERT_TRUE(m.init(s));
    // Nothing may be left over, which would reveal a field that the reader skips or reads at
    // another size than the writer used.
    EXPECT_EQ(s.remaining(), 0u);

    EXPECT_EQ(m.getActorClassCount(), 6);
    EXPECT_EQ(m.getAniFileNameByClassID(0), "hero");
    EXPECT_EQ(m.getAniFileNameByClassID(5), "ghost");
    EXPECT_EQ(m.getAniFileNameByClassID(-1), "__cantFind__");
    EXPECT_EQ(m.getAniFileNameByClassID(6), "__cantFind__");
    EXPECT_EQ(m.getActorClass(2)->resType, 2);
    EXPECT_EQ(m.getClassIDByAniFileName("slime"), 3);
    EXPECT_EQ(m.getClassIDByAniFileName("hero"), 0);
    EXPECT_EQ(m.getClassIDByAniFileName("nobody"), -1);

    EXPECT_EQ(m.getFlaggedClassID(0), 0);
    // The argument counts flagged classes only: position 1 among 0, 2 and 5 is class 2, and
    // position 3 is past the end.
    EXPECT_EQ(m.getFlaggedClassID(1), 2);
    EXPECT_EQ(m.getFlaggedClassID(2), 5);
    EXPECT_EQ(m.getFlaggedClassID(3), -1);

    EXPECT_EQ(m.getHeader()[3], 4);
    ASSERT_EQ(m.getRecords().size(), 1u);
    EXPECT_EQ(m.getRecords()[0][2], "r3");

    EXPECT_TRUE(m.isImageNeedBlendAdditive("vfs/glow.png"));
    EXPECT_TRUE(m.isImageNeedBlendAdditive("vfs/fire.png"));
    EXPECT_FALSE(m.isImageNeedBlendAdditive("vfs/plain.png"));
    // The config stores bare file names, but the lookup wants the path with vfs/ in front, so the
    // bare name does not match.
    EXPECT_FALSE(m.isImageNeedBlendAdditive("glow.png"));
}

TEST(SceneCommonDataManager, MissingOrTruncatedFileKeepsWhatWasRead) {
    testsupport::MemoryAssets assets;
    auto bytes = sampleConfig().build();
    // At 30 bytes the second class lacks its last byte, while the count in front still promises
    // six.
    assets.add("Scene/cut.config", std::string(bytes.begin(), bytes.begin() + 30));

    kx::SceneCommonDataManager missing;
    EXPECT_FALSE(missing.initWithFile("Scene/scene.config"));
    EXPECT_EQ(missing.getAniFileNameByClassID(0), "__cantFind__");
    EXPECT_FALSE(missing.isImageNeedBlendAdditive("vfs/glow.png"));

    kx::SceneCommonDataManager cut;
    // A false result does not mean an empty manager: the class read before the cut can still be
    // looked up.
    EXPECT_FALSE(cut.initWithFile("Scene/cut.config"));
    // Header (8) + count (2) + "hero" (4 + 2 + 4) + "slime" (4 + 2 + 5) = 31 bytes: only hero fits.
    EXPECT_EQ(cut.getActorClassCount(), 1);
    EXPECT_EQ(cut.getAniFileNameByClassID(0), "hero");
    EXPECT_EQ(cut.getAniFileNameByClassID(1), "__cantFind__");
}

TEST(SceneCommonDataManager, TexturePathMemo) {
    kx::SceneCommonDataManager m;
    EXPECT_FALSE(m.isClipAnimationTextureFullPathExist("hero_01.png"));
    // Asking for the path also stores it, which is why the check below turns true.
    const std::string& first = m.getClipAnimationTextureFullPath("hero_01.png");
    EXPECT_EQ(first, "vfs/hero_01.png");
    EXPECT_TRUE(m.isClipAnimationTextureFullPathExist("hero_01.png"));
    // Compares addresses, not texts: the second call must return the stored string itself rather
    // than a new one.
    EXPECT_EQ(&m.getClipAnimationTextureFullPath("hero_01.png"), &first);
}
