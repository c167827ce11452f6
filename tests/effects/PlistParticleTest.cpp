// Engine particle systems from plist files: the property map read once and
// kept by file name, textures from the file's folder, missing files.
#include <gtest/gtest.h>

#include <string>

#include "EffectsFixture.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Texture2D.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Particle.h"
#include "orvelCore/effects/ParticleDataManager.h"

namespace {

// Builds small particle files in memory and loads them through kx::Particle, checking what is read
// again and where textures are looked for. The particle count marks which version of a file was
// used, and the texture width marks which image was found. The parsed maps are held by a singleton
// that data() gives access to.
std::string plist(const std::string& texture, int maxParticles) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
           " <key>maxParticles</key><integer>" +
           std::to_string(maxParticles) +
           "</integer>\n"
           " <key>particleLifespan</key><real>0.5</real>\n"
           " <key>duration</key><real>-1</real>\n"
           " <key>startParticleSize</key><real>6</real>\n"
           " <key>textureFileName</key><string>" +
           texture + "</string>\n</dict></plist>\n";
}

class PlistParticleTest : public effects_test::EffectsTest {
protected:
    static kx::ParticleDataManager* data() { return kx::SingletonT<kx::ParticleDataManager>::getInstance(); }
};

TEST_F(PlistParticleTest, TheFileIsReadOnceAndItsTexturesComeFromItsFolder) {
    // The image beside the plist is 4 pixels wide and the fixture's img/dot.png is 8, so the width
    // below tells which one was loaded.
    assets.add("fx/sparks.plist", plist("dot.png", 12)).add("fx/dot.png", effects_test::pngBytes(4, 4, {255, 0, 0, 255}));
    engine::ParticleSystemQuad* first = kx::Particle::create("fx/sparks.plist");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTotalParticles(), 12);
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 4);
    // Changed on disk, the kept map still serves.
    assets.add("fx/sparks.plist", plist("dot.png", 99));
    // A fresh read would give 99 particles; 12 shows that the kept map was used, although the
    // system itself is a new one.
    engine::ParticleSystemQuad* second = kx::Particle::create("fx/sparks.plist");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getTotalParticles(), 12);
    EXPECT_EQ(data()->getParticleValueMapBy("fx/sparks.plist").at("maxParticles").asInt(), 12);
    // The system must be in the running scene to be updated and emit particles.
    scene->addChild(second);
    harness.step(10);
    EXPECT_GT(second->getParticleCount(), 0);
}

TEST_F(PlistParticleTest, AFileInTheRootLooksForItsTextureThere) {
    // With no folder in the plist's name, the texture path is taken from the asset root.
    assets.add("root.plist", plist("img/dot.png", 5));
    engine::ParticleSystemQuad* p = kx::Particle::create("root.plist");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 8);
}

TEST_F(PlistParticleTest, MissingOrEmptyFilesGiveNoSystem) {
    EXPECT_EQ(kx::Particle::create("fx/none.plist"), nullptr);
    EXPECT_EQ(kx::Particle::create(""), nullptr);
    // Cut off in the middle of a key, so it parses to no usable map.
    assets.add("fx/broken.plist", "<plist><dict><key>maxParticles");
    EXPECT_EQ(kx::Particle::create("fx/broken.plist"), nullptr);
    EXPECT_TRUE(data()->getParticleValueMapBy("fx/none.plist").empty());
    // Nothing was kept for them: a file that appears later is read.
    assets.add("fx/none.plist", plist("dot.png", 3));
    // No fx/dot.png exists in this test, yet the system is still expected: a missing texture does
    // not stop its creation.
    engine::ParticleSystemQuad* p = kx::Particle::create("fx/none.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 3);
}

}  // namespace
