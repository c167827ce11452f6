// Node actions: every value kind, a deep tree, declared parameter counts that
// differ from the values, an initial state without an action and a damaged
// copy.
#include <string>
#include <vector>

#include "SeedFixture.h"
#include "datawriter/ActionDataWriter.h"

namespace fuzzseeds {
namespace {

using Writer = datawriter::ActionDataWriter;
using Param = Writer::Param;

std::string actions() {
    Writer w;
    // A type table of its own, so that the registry's factories of types 0
    // to 2 meet parameters of every kind (and kinds 0 and 9 that hold none).
    w.types = {{"sequence", {}},
               {"delay", {Writer::Fixed, Writer::Int32, Writer::Vec2, Writer::Vec3, Writer::String, Writer::Int16,
                          Writer::Vec2Fixed, 0, 9}},
               {"unbuilt", {}}};
    const Writer::Node delay{1,
                             {Param::number(0.25), Param::number(-3), Param::point(1.5, 2), Param::vec3(1, 2, 3),
                              Param::string("name"), Param::number(7), Param::point(0.01, -0.01)},
                             {},
                             {}};
    Writer::Node deep = delay;
    for (int level = 0; level < 12; ++level) deep = {0, {}, {deep, delay}, {}};
    const Writer::Node miscounted{1, {Param::number(1)}, {}, int16_t{5}};
    Writer::InitialState state;
    state.offsetX = -20;
    state.scaleX = 0.5;
    state.rotationZ = 90;
    state.a = 0;
    w.entries = {{{}, delay}, {state, {}}, {{}, deep}, {state, miscounted}, {{}, Writer::Node{2, {}, {delay}, {}}},
                 {}};
    return bytesOf(w.build());
}

const SeedFixture actionKinds("gameaction-kinds", actions);
const SeedFixture actionCut("gameaction-cut", [] { return firstHalf(actions()); });

}  // namespace
}  // namespace fuzzseeds
