// Designer tables, system variables, the scene configuration, the sound list
// and the flyer table: every value kind, links and declared counts that
// differ from what follows, and damaged copies.
#include <string>
#include <vector>

#include "SeedFixture.h"
#include "datawriter/FlyerWriter.h"
#include "datawriter/GameDataWriter.h"
#include "datawriter/QuestVarWriter.h"
#include "datawriter/SceneConfigWriter.h"
#include "datawriter/SoundListWriter.h"

namespace fuzzseeds {
namespace {

using datawriter::GameDataWriter;

// Type 0 empty; type 1 one column of each kind 0 to 7 with links; type 2 rows
// that declare fewer and more cells than their columns.
std::string gameDataKinds() {
    GameDataWriter w;
    w.add({"Empty", {}, {}});
    GameDataWriter::Row full;
    full.values = {std::string("3,4,17"), 70000, std::pair{5, 2}, std::pair{-1, 9}, 12, -7, 300, 1};
    full.links = {{0, 0, 1, 2}, {2, 1, -1, 0}};
    w.add({"EveryKind", {0, 1, 2, 3, 4, 5, 6, 7}, {full, {{}, {std::string(), 0}, 2}}});
    GameDataWriter::Row shortRow{{}, {std::string("0,1000"), 5}, 1};
    GameDataWriter::Row longRow{{{1, 0, 0, 0}}, {std::string("0_9,1_9"), 1}, 4};
    w.add({"Counts", {0, 1}, {shortRow, longRow}});
    return bytesOf(w.build());
}

const SeedFixture gameDataEveryKind("gamedata-kinds", gameDataKinds);
const SeedFixture gameDataCut("gamedata-cut", [] { return firstHalf(gameDataKinds()); });

const SeedFixture questVarScopes("questvar-scopes", [] {
    return bytesOf(datawriter::QuestVarWriter::build({{0, 0}, {1, 1}, {2, 2}, {1, 0}, {-1, 3}, {100, 1}}));
});

std::string sceneConfig() {
    datawriter::SceneConfigWriter w;
    w.header = {1, -1, 300, 0};
    w.classes = {{true, 0, 1, 2, "ani/block.ani"}, {false, 3, 0, 0, ""}, {true, -1, 9, 9, "ani/gem.spine"}};
    w.records = {{"a", "b", "c", "d"}, {"", "", "", ""}};
    w.images = {{"vfs/a", true}, {"vfs/b", false}, {"", true}};
    return bytesOf(w.build());
}

const SeedFixture sceneConfigFull("sceneconfig-full", sceneConfig);
const SeedFixture sceneConfigCut("sceneconfig-cut", [] { return firstHalf(sceneConfig()); });

const SeedFixture soundListOdd("soundlist-odd-names", [] {
    return bytesOf(datawriter::SoundListWriter::build({"click.ogg", "", "../up.ogg", "deep/er/one.mp3", "x"}));
});

const SeedFixture flyerGroups("flyer-groups", [] {
    datawriter::FlyerWriter::Unit a{"a", {}}, b{"", {}};
    for (int i = 0; i < 17; ++i) a.values[i] = static_cast<int16_t>(i * 1000 - 8000);
    b.values.fill(-32768);
    return bytesOf(datawriter::FlyerWriter::build({{{1, 2, 3}}, {}}, {{a, b}, {}, {b}}));
});

}  // namespace
}  // namespace fuzzseeds
