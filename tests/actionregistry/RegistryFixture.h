#pragma once
// Each test of this folder starts with a fresh director running a scene, a
// captured log, an in-memory asset root, an action data manager of its own and
// the action registry's factories registered with it. Files are built with the
// type table of the sample pack's "gameaction.bin" (read from the compiled
// pack), so nodes name their types as the sample source does.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datawriter/ActionDataWriter.h"
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/VantaActionCreater.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

namespace actionregistry_test {

using Writer = datawriter::ActionDataWriter;
using Param = Writer::Param;

// The type table of the compiled sample pack.
inline const std::vector<Writer::Type>& sampleTypes() {
    static const std::vector<Writer::Type> types = [] {
        std::vector<Writer::Type> out;
        std::ifstream in(std::string(TEST_BINARY_DIR) + "/assets/gameaction.bin", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        kx::VantaActionDataManager sample;
        kx::InputStream s(bytes.data(), bytes.size());
        sample.init(s);
        for (const kx::SourceActionType& t : sample.getActionTypes()) {
            Writer::Type type{t.name, {}};
            for (int kind : t.elementTypes) type.kinds.push_back(static_cast<int16_t>(kind));
            out.push_back(std::move(type));
        }
        return out;
    }();
    return types;
}

// The number of a type of the sample table by its name.
inline int16_t typeOf(const std::string& name) {
    const auto& types = sampleTypes();
    for (size_t t = 0; t < types.size(); ++t)
        if (types[t].name == name) return static_cast<int16_t>(t);
    ADD_FAILURE() << "no type \"" << name << "\" in the sample table";
    return -1;
}

inline Writer::Node node(const std::string& type, std::vector<Param> params = {},
                         std::vector<Writer::Node> children = {}) {
    return {typeOf(type), std::move(params), std::move(children), {}};
}
inline Param n(double v) { return Param::number(v); }
inline Param pt(double x, double y) { return Param::point(x, y); }
inline Param text(std::string s) { return Param::string(std::move(s)); }

// A spline's control points as the editor writes them: every position
// filled, the unused ones with (-1, -1).
inline std::vector<Param> splinePoints(std::vector<Param> head, std::vector<Param> points) {
    while (points.size() < 10) points.push_back(pt(-1, -1));
    head.insert(head.end(), points.begin(), points.end());
    return head;
}

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() {
        EXPECT_EQ(sampleTypes().size(), 62u) << "the sample pack's type table is not built";
        scene = director.runScene();
        creater.init(data);
    }
    ~RegistryTest() override {
        for (auto* n : nodes) {
            n->stopAllActions();
            n->release();
        }
    }

    // Loads a file of these entries; true when the whole file was read.
    bool load(const std::vector<Writer::Entry>& entries, const std::vector<Writer::Type>& types = sampleTypes()) {
        Writer w;
        w.types = types;
        w.entries = entries;
        const std::vector<uint8_t> bytes = w.build();
        kx::InputStream s(bytes.data(), bytes.size());
        return data.init(s);
    }
    // Loads one id per action, each without initial state.
    bool loadActions(const std::vector<Writer::Node>& actions,
                     const std::vector<Writer::Type>& types = sampleTypes()) {
        std::vector<Writer::Entry> entries;
        for (const auto& a : actions) entries.push_back({{}, a});
        return load(entries, types);
    }

    // A node in the running scene at (100, 50), kept until the test ends.
    engine::Node* addNode() {
        auto* n = engine::Node::create();
        n->setPosition(100, 50);
        scene->addChild(n);
        n->retain();
        nodes.push_back(n);
        return n;
    }

    testsupport::DirectorHarness director;
    testsupport::LogCapture log;
    testsupport::MemoryAssets assets;
    kx::VantaActionDataManager data;
    kx::VantaActionCreater creater;
    engine::Scene* scene = nullptr;
    std::vector<engine::Node*> nodes;
};

}  // namespace actionregistry_test
