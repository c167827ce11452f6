/*
 * Plays a scripted game inside the test process and collects what it left behind. A call to play
 * prepares the data and output folders, runs the game with its output captured, and returns the
 * log that the JourneyRun methods search. The game keeps its state in singletons, so resetGame
 * clears them around each run and at both ends of the fixture. The data folder outlives a run,
 * which lets a later play or a call to stored read its settings.
 */
#include "journeys/JourneyFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/Runner.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "foundation/SDKConfig.h"
#include "online/RankBoardSystem.h"
#include "support/GameStateReset.h"

namespace journeys {

namespace fs = std::filesystem;

namespace {

constexpr const char* kScreenLine = "blockpuzzle: on screen: ";

// Runs with another working folder (the script's pictures go there), and comes back.
class WorkingFolder {
public:
    // _back is initialised before the body changes the folder, so it holds the old one.
    explicit WorkingFolder(const fs::path& to) : _back(fs::current_path()) { fs::current_path(to); }
    ~WorkingFolder() {
        // The error_code overload keeps the destructor from throwing, which would end the process.
        std::error_code ec;
        fs::current_path(_back, ec);
    }

private:
    fs::path _back;
};

void resetGame() {
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setFilePath("");
    RankBoardSystem::destroyInstance();
    SDKConfig::setRankServerUrl("");
    SDKConfig::setLookupServerUrl("");
    engine::FileUtils::destroyInstance();
    engine::Director::getInstance()->reset();
    testsupport::resetGameState();
}

}  // namespace

int JourneyRun::loggedCount(const std::string& text) const {
    int n = 0;
    // The search resumes behind each match, so text must not be empty or it would never advance.
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++n;
    return n;
}

std::string JourneyRun::screen() const {
    // The last such line wins, as it describes the end of the run.
    const std::size_t at = log.rfind(kScreenLine);
    if (at == std::string::npos) return "";
    const std::size_t from = at + std::string(kScreenLine).size();
    // Without a closing newline the count becomes huge, and substr cuts it at the end of the log.
    return log.substr(from, log.find('\n', from) - from);
}

std::string JourneyRun::report() const {
    constexpr std::size_t kTail = 3000;
    return "exit status " + std::to_string(status) + "\n" + errors + "... " +
           (log.size() > kTail ? log.substr(log.size() - kTail) : log) + "\n(the whole log: " + outputDir + "/run.log)";
}

long differingPixels(const std::string& pictureA, const std::string& pictureB, const ScreenArea& area) {
    engine::Image a, b;
    if (!a.initWithImageFile(pictureA) || !b.initWithImageFile(pictureB)) return -1;
    // Both pictures must contain the area before any pixel is read: {0, 270, 720, 830} needs at
    // least 720 by 1100. An empty area also gives -1, so it cannot pass for a match.
    for (const engine::Image* image : {&a, &b})
        if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 ||
            area.x + area.width > image->getWidth() || area.y + area.height > image->getHeight())
            return -1;
    long differing = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const engine::Image::Pixel p = a.getPixel(x, y), q = b.getPixel(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) ++differing;
        }
    return differing;
}

JourneyFixture::JourneyFixture() {
    // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor does
    // not allow that.
    EXPECT_TRUE(rankServer.start());
    resetGame();
}

JourneyFixture::~JourneyFixture() { resetGame(); }

JourneyRun JourneyFixture::play(const std::string& name, const std::string& settings,
                                void (*tweak)(desktop::RunnerOptions&)) {
    JourneyRun run;
    const fs::path data = dir.file("data");
    if (!settings.empty()) {
        std::error_code ec;
        fs::copy(fs::path(TEST_SOURCE_DIR) / settings, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << "cannot copy the settings " << settings << ": " << ec.message();
    }
    run.outputDir = std::string(TEST_BINARY_DIR) + "/journeys/" + name;
    std::error_code ec;
    // Pictures of an earlier run are removed, so a test cannot compare against a stale one.
    fs::remove_all(run.outputDir, ec);
    fs::create_directories(run.outputDir, ec);

    resetGame();
    desktop::RunnerOptions o;
    o.assetsDir = TEST_BINARY_DIR "/assets";
    o.dataDir = data.string();
    o.frameClock = true;
    o.startTime = kStartTime;
    o.seed = kSeed;
    o.frames = kMaxFrames;
    o.scriptFile = std::string(TEST_SOURCE_DIR) + "/tests/journeys/scripts/" + name + ".txt";
    o.rankServer = rankServer.baseUrl();
    o.lookupServer = rankServer.lookupUrl();
    // Comes after the defaults, so a tweak can override any of them, such as the start time or the
    // seed.
    if (tweak) tweak(o);
    {
        // Lives only for this block, so the old folder is back before the files below are written.
        WorkingFolder inOutput(run.outputDir);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        std::function<void()> startEntry;
        if (beforeLaunch)
            startEntry = [this] {
                // Must come first, as beforeLaunch relies on the application object.
                engine_android_app_init();
                beforeLaunch();
            };
        run.status = desktop::runGame(o, startEntry);
        run.errors = ::testing::internal::GetCapturedStderr();
        run.log = ::testing::internal::GetCapturedStdout();
    }
    resetGame();
    std::ofstream(run.outputDir + "/run.log") << run.log << run.errors;
    // With ec, a run that wrote no settings does not throw here, and the caller still gets its
    // status and log.
    fs::copy_file(data / "UserDefault.json", fs::path(run.outputDir) / "UserDefault.json",
                  fs::copy_options::overwrite_existing, ec);
    return run;
}

engine::UserDefault& JourneyFixture::stored() {
    // The reference is good until the next resetGame destroys the store, so copy values out before
    // playing again.
    engine::UserDefault::setFilePath(dir.file("data") + "/UserDefault.json");
    return *engine::UserDefault::getInstance();
}

}  // namespace journeys
