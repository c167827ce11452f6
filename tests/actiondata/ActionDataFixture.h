#pragma once
// Each test of this folder starts with a fresh director, a captured log, an
// in-memory asset root and an action data manager of its own. The type table
// of the files built here:
//   0 "sequence": no parameters; its children one after another
//   1 "delay": a fraction (seconds)
//   2 "values": one position of every value kind, then kinds 0 and 9 that
//     hold nothing
//   3 "unbuilt": no parameters and no factory
// Factories for 0 and 1 are registered and count their calls.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "datawriter/ActionDataWriter.h"
#include "engine/actions/ActionInterval.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

namespace actiondata_test {

using Writer = datawriter::ActionDataWriter;
using Param = Writer::Param;

enum : int16_t { kSequence = 0, kDelay = 1, kValues = 2, kUnbuilt = 3 };

inline std::vector<Writer::Type> testTypes() {
    return {{"sequence", {}},
            {"delay", {Writer::Fixed}},
            {"values", {Writer::Int32, Writer::Int16, Writer::Fixed, Writer::Vec2, Writer::Vec2Fixed, Writer::Vec3,
                        Writer::String, 0, 9}},
            {"unbuilt", {}}};
}

inline Writer::Node delay(double seconds) { return {kDelay, {Param::number(seconds)}, {}, {}}; }
inline Writer::Node sequence(std::vector<Writer::Node> children) { return {kSequence, {}, std::move(children), {}}; }

inline std::string bytesOf(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class ActionDataTest : public ::testing::Test {
protected:
    ActionDataTest() {
        data.registActionCreaterFunc(kSequence, [this](const kx::ActionData&, const Children& children) {
            ++calls[kSequence];
            childCounts.push_back(children.size());
            return children.empty() ? nullptr : engine::Sequence::create(children);
        });
        data.registActionCreaterFunc(kDelay, [this](const kx::ActionData& node, const Children&) {
            ++calls[kDelay];
            return engine::DelayTime::create(data.getFloatDataByFindIndex(node.getIndex(0)));
        });
    }

    using Children = std::vector<engine::FiniteTimeAction*>;

    // Loads a file built from the test types and these entries; true when
    // the whole file was read.
    bool load(const std::vector<Writer::Entry>& entries) {
        Writer w;
        w.types = testTypes();
        w.entries = entries;
        return loadBytes(w.build());
    }
    bool loadBytes(const std::vector<uint8_t>& bytes) {
        kx::InputStream s(bytes.data(), bytes.size());
        return data.init(s);
    }

    testsupport::DirectorHarness director;
    testsupport::LogCapture log;
    testsupport::MemoryAssets assets;
    kx::VantaActionDataManager data;
    std::map<int, int> calls;           // factory calls by type
    std::vector<size_t> childCounts;    // children handed to each sequence
};

}  // namespace actiondata_test
