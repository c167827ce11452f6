// Each start-up data file that is there but damaged (empty, cut short, with bytes after its
// data, or JSON of the wrong kind) gives one log line naming the file and what was wrong; the
// whole file of the sample pack gives none.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/SamplePack.h"
#include "foundation/StartupConfig.h"
#include "foundation/uiData.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/core/ResourceManager.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleDataManager.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "orvelCore/ui/UIManager.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"

namespace {

// Binary mode keeps the bytes exactly as they are on disk, which matters because the variants
// below cut and extend them by byte count. A path that cannot be opened gives an empty string, and
// the test's check on its whole content stops there before any variant is built from it.
std::string packFile(const std::string& path) {
    std::ifstream in(testsupport::SamplePack::get().dir + "/" + path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One row of the table. The path serves twice, as the name the content is served under and as the
// text looked for in the log, and the two flags select which problem text is expected.
struct Reader {
    std::string path;
    std::function<void()> read;  // reads `path` the way the start-up does, with a fresh reader
    // Selects the variants and their messages: a JSON file cut short must report a JSON error and
    // is also tried with another top level, while a binary one is tried with extra bytes at its
    // end.
    bool json = false;
    // Its own line for a file that cannot be read (an empty one), where it has one.
    bool logsLoadFileFailed = false;
};

// Every row builds its manager inside its lambda, so nothing parsed from one variant can carry
// over to the next. Flags left out of a row keep their default of false.
std::vector<Reader> readers() {
    auto langIndex = [](const std::string& path) {
        kx::MultiLanguageManager m;
        m.initWithFile(path);
    };
    return {
        {"gamedata.bin", [] { kx::EditorDataManager().initGameDataWithFile("gamedata.bin"); }, false, true},
        {"Scene/questvar.bin",
         [] { kx::EditorDataManager().initSystemVariatesAndQuestVarWithFile("Scene/questvar.bin"); }, false, true},
        {"Scene/flyer.bin", [] { kx::ParticleDataManager().initWithFile("Scene/flyer.bin"); }},
        {"Scene/scene.config", [] { kx::SceneCommonDataManager().initWithFile("Scene/scene.config"); }},
        {"Scene/music.bin", [] { kx::SoundManager().initWithFile("Scene/music.bin"); }},
        {"ParticleEx/particle.bin", [] { kx::ExtendParticleDataManager().initWithFile("ParticleEx/particle.bin"); }},
        {"UI/uiform.bin", [] { kx::UIManager().initUIDataWithFile("UI/uiform.bin"); }, false, true},
        {"UI/uicontrol.bin", [] { kx::UIManager().initUIControlDataWithFile("UI/uicontrol.bin"); }, false, true},
        {"teachData.bin", [] { kx::TeachDataManager().initWithFile("teachData.bin"); }, false, true},
        {"gameaction.bin", [] { kx::VantaActionDataManager().initWithFile("gameaction.bin"); }, false, true},
        {"i18n/i18n.bin", [=] { langIndex("i18n/i18n.bin"); }},
        {"i18n/en/data.bin",
         [] {
             // The index has to be loaded before a language can be chosen by its tag. The test
             // therefore supplies an intact index for this row and damages only the language's own
             // file.
             kx::MultiLanguageManager m;
             m.initWithFile("i18n/i18n.bin");
             m.changeLanguageByTag("en");
         }},
        {"resourceConfig.json", [] { ResourceManager().loadResourceConfig("resourceConfig.json"); }, true},
        {"startupConfig.json", [] { StartupConfig().initStartupConfig(); }, true},
        {"data/puz.json", [] { uiData().loadJewelsData(); }, true},
    };
}

// Messages that do not contain the path are dropped, so they do not count towards the single line
// a damaged file may cause.
std::vector<std::string> linesNaming(const testsupport::LogCapture& log, const std::string& path) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.find(path) != std::string::npos) out.push_back(line);
    return out;
}

TEST(DamagedFiles, EachDamagedStartUpFileGivesOneLineNamingItAndTheProblem) {
    ASSERT_TRUE(testsupport::SamplePack::get().compiled);
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.path);
        const std::string whole = packFile(r.path);
        ASSERT_FALSE(whole.empty());
        struct Variant {
            const char* name;
            std::string content;
            std::string problem;  // a part of the line
        };
        // An empty problem text means that no line is expected. The half is an integer division,
        // so a file of 101 bytes keeps its first 50.
        std::vector<Variant> variants = {
            {"whole", whole, ""},
            {"empty", "", r.logsLoadFileFailed ? "LoadFile :" + r.path + " Failed!" : "is empty"},
            {"cut in half", whole.substr(0, whole.size() / 2), r.json ? "JSON error" : "ends inside its data"},
        };
        if (r.json) {
            // The replacement is valid JSON of the opposite kind, so the parser accepts it and
            // only the check of the top level can complain. The jewels file wants an array and
            // gets an object; the other JSON files get an array.
            const bool wantsArray = r.path == "data/puz.json";
            variants.push_back({"other top level", wantsArray ? "{}" : "[1]", "top level is not"});
        } else {
            // The appended word has seven characters, which is the count the message must state.
            variants.push_back({"bytes after the data", whole + "garbage", "7 bytes follow the end of its data"});
        }
        for (const Variant& v : variants) {
            SCOPED_TRACE(v.name);
            testsupport::MemoryAssets assets;
            assets.add(r.path, v.content);
            if (r.path == "i18n/en/data.bin") assets.add("i18n/i18n.bin", packFile("i18n/i18n.bin"));
            testsupport::LogCapture log;
            r.read();
            const auto lines = linesNaming(log, r.path);
            // The first line is read for the message only when the expectation fails, so there is
            // at least one line then.
            if (v.problem.empty()) {
                EXPECT_TRUE(lines.empty()) << lines.front();
                continue;
            }
            // Stops this test on any other count, because the checks below read the first line.
            ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(log.lines());
            EXPECT_NE(lines[0].find(v.problem), std::string::npos) << lines[0];
            // An empty file whose reader has its own load message carries no damage prefix, so
            // that one case is left out. A reverse search from position 0 can match only at the
            // start, so the prefix must open the line.
            if (!r.logsLoadFileFailed || v.content.size() > 0) {
                EXPECT_EQ(lines[0].rfind("data file " + r.path + " is damaged: ", 0), 0u) << lines[0];
            }
        }
        // A missing file follows its reader's own rule: no damage line.
        testsupport::MemoryAssets none;
        // The index stays present here too, so that the language's own file is the one that is
        // missing.
        if (r.path == "i18n/en/data.bin") none.add("i18n/i18n.bin", packFile("i18n/i18n.bin"));
        testsupport::LogCapture log;
        r.read();
        for (const auto& line : log.lines()) EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
    }
}

}  // namespace
