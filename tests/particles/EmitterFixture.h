#pragma once
// Emitters over particle data written with ParticleDataWriter: each test
// starts with a fresh director and running scene, an in-memory asset root
// with the particle pictures, the data manager holding only the test's file,
// a seeded rand() and the class statics at their start values.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "datawriter/ParticleDataWriter.h"
#include "engine/base/RandomHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleSystemQuadExtend.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

namespace particle_test {

using Writer = datawriter::ParticleDataWriter;
using TL = ParticleSystemExtend::TimeLine;

// An emitter whose particle arrays and death pass a test can reach.
class TestEmitter : public ParticleSystemQuadExtend {
public:
    static TestEmitter* make(const std::string& namePath) {
        auto* e = new TestEmitter();
        if (!e->init() || !e->initWithExtendParticalDataNamePath(namePath)) {
            e->release();
            return nullptr;
        }
        e->autorelease();
        return e;
    }
    ParticleDataExtend& data() { return _particleData; }
    void removeDead() { removeDeadParticles(); }
};

// A time line holding one value over the whole life.
inline Writer::TimeLine line(int type, double value) {
    return Writer::TimeLine{static_cast<int16_t>(type), 0, 0, {{0, value}, {100, value}}};
}
inline Writer::TimeLine keys(int type, std::vector<std::pair<double, double>> k) {
    return Writer::TimeLine{static_cast<int16_t>(type), 0, 0, std::move(k)};
}

// A record at the name path "fx\layer\<name>" whose particles live 1 s, move
// at full speed, draw at full size and need no texture; the rest is the
// record's fresh value.
inline Writer::Record record(const std::string& name) {
    Writer::Record r;
    r.name = name;
    r.namePath = "fx\\layer\\" + name;
    r.blendSrc = 770;
    r.blendDst = 771;
    r.timeLines = {line(TL::TL_MAX_COUNT, 20), line(TL::TL_LIFE, 1), line(TL::TL_MOVE_FACTOR, 100),
                   line(TL::TL_SIZE_FACTOR, 100), line(TL::TL_START_SIZE, 10), line(TL::TL_END_SIZE, -1)};
    return r;
}

// Replaces (or adds) the time line of a type.
inline void setLine(Writer::Record& r, const Writer::TimeLine& l) {
    for (auto& existing : r.timeLines)
        if (existing.type == l.type) {
            existing = l;
            return;
        }
    r.timeLines.push_back(l);
}

inline kx::ExtendParticleDataManager* manager() {
    return kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
}

class EmitterTest : public ::testing::Test {
protected:
    EmitterTest() {
        std::srand(1);
        engine::RandomHelper::seed(1);
        scene = harness.runScene();
    }
    ~EmitterTest() override {
        ParticleSystemExtend::globleTimeScale_ = 1.f;
        ParticleSystemExtend::allPause_ = false;
        ParticleSystemExtend::pauseStepTime_ = 0;
        ParticleSystemExtend::__totalParticleCountFactor = 1.f;
        manager()->clear();
        manager()->setEditorPreview(false);
        manager()->setEditorSelection("", 0);
    }

    void addPicture(const std::string& path, int w, int h) {
        const auto png = testsupport::encodePng(testsupport::solidPixels(w, h, {255, 255, 255, 255}), w, h);
        assets.add(path, std::string(png.begin(), png.end()));
    }

    // Loads the file into the data manager in place of what it held; the
    // callbacks registered before keep their ids.
    void load(const Writer::File& file) {
        manager()->clear();
        for (auto& [id, callback] : callbacks) manager()->addGlobleParticleEventCallBack(id, callback);
        const std::vector<uint8_t> bytes = Writer::build(file);
        kx::InputStream s(bytes.data(), bytes.size());
        manager()->init(s);
    }
    void load(const std::vector<Writer::Record>& records) {
        Writer::File f;
        f.records = records;
        load(f);
    }

    // An emitter of the record in the running scene at (x, y).
    TestEmitter* add(const std::string& name, float x = 0, float y = 0) {
        TestEmitter* e = TestEmitter::make("fx\\layer\\" + name);
        if (!e) return nullptr;
        e->setPosition(x, y);
        scene->addChild(e);
        return e;
    }

    // A global callback that notes each call.
    struct Fired {
        int id;
        std::string text1;
        float x, y;
        engine::Node* node;
        engine::Node* target;
    };
    void listen(int id) {
        callbacks.emplace_back(id, [this](int cid, const std::string& t1, int, float, const std::string&,
                                          engine::Node* node, engine::Node* target, float x, float y) {
            fired.push_back({cid, t1, x, y, node, target});
        });
    }

    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    engine::Scene* scene = nullptr;
    std::vector<std::pair<int, kx::ExtendParticleDataManager::EventCallback>> callbacks;
    std::vector<Fired> fired;
};

}  // namespace particle_test
