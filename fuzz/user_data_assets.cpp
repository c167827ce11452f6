// Any text as "data/puz.json" and as "data/levels.json", read by the user
// data, then every query of the shapes and of the selected level.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"

// The asset provider and the static ChallengeGameMode state outlive a call, so each run must
// replace the texts and reset the level data before it queries anything.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up once, on the first call: the log sink discards its messages, the search paths are
    // emptied, and the provider is shared with FileUtils, so files added later through this
    // pointer reach the same object.
    static std::shared_ptr<engine::MemoryAssetProvider> assets = [] {
        engine::setLogSink([](const std::string&) {});
        auto provider = std::make_shared<engine::MemoryAssetProvider>();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->setAssetProvider(provider);
        return provider;
    }();
    // Built with an explicit size, since the input has no terminator and may hold zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    assets->addFile("data/puz.json", text);
    assets->addFile("data/ModesRowCol.json", text);
    assets->addFile("data/levels.json", text);

    uiData user;
    user.loadJewelsData();
    user.loadJewelsDataOld();
    for (const auto& [type, cells] : user.shapes) (void)user.getShape(type).size();
    (void)user.getShape(-1).size();

    // Starts from a fresh object, so levels loaded by an earlier input cannot carry over into this
    // one.
    ChallengeGameMode::LevelData = ChallengeGameMode::LevelGameData();
    ChallengeGameMode::LevelData.load("data/levels.json");
    for (int select : {0, 1, 32}) {
        ChallengeGameMode::SelectLevel = select;
        (void)ChallengeGameMode::LevelData.getSelectedTarget();
        (void)ChallengeGameMode::LevelData.getUnsortSelectedTarget();
        (void)ChallengeGameMode::LevelData.getPieces();
        // The selected number may have no level in this input; the page is read only when the
        // pointer is not null.
        if (const auto* level = ChallengeGameMode::LevelData.getSelectedData()) {
            for (int row = 0; row < 10; ++row)
                for (int col = 0; col < 10; ++col)
                    (void)ChallengeGameMode::LevelGameData::pageCellId(level->pageAt(row, col), 3);
            (void)ChallengeGameMode::LevelGameData::getBlockCountFromPage(level->page, 0);
        }
    }
    return 0;
}
