/*
 * Fills three tables and lets GameDataWriter serialise them: t0 stays empty and holds position 0,
 * t1 has a row per module, and t2 has the one strategy row.
 */
#include "datawriter/StrategyTablesWriter.h"

#include "datawriter/GameDataWriter.h"

namespace datawriter {

std::vector<uint8_t> buildStrategyTables(const std::vector<std::array<std::string, 3>>& modules) {
    std::vector<GameDataWriter::Table> t(3);
    for (size_t i = 0; i < t.size(); ++i) t[i].name = "t" + std::to_string(i);
    t[1].kinds = {0, 0, 0};
    GameDataWriter::Row strategy;
    strategy.values = {std::string("0,2000000000"), std::string("0,1000")};
    for (size_t m = 0; m < modules.size(); ++m) {
        GameDataWriter::Row r;
        r.values = {modules[m][0], modules[m][1], modules[m][2]};
        t[1].rows.push_back(r);
        // Type 1 is the position of t1 and m the row just added, so the third module gets {1, 2,
        // 0, 0}; reordering the tables would break these links.
        strategy.links.push_back(GameDataWriter::Link{1, static_cast<int16_t>(m), 0, 0});
    }
    t[2].kinds = {0, 0};
    t[2].rows = {strategy};
    GameDataWriter w;
    for (const auto& table : t) w.add(table);
    return w.build();
}

}  // namespace datawriter
