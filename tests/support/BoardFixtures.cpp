/*
 * Sets up the global state that board tests depend on and builds their input data. Two scope
 * objects replace the board geometry and the shape table, then put the old values back when they
 * are destroyed. The other helpers have no such undo: they load strategy tables into a singleton,
 * register sprite frames in a shared cache and add generated skeleton files to an in-memory asset
 * set. Boards themselves are written as text and turned into rows of packed cell ids.
 */
#include "support/BoardFixtures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <sstream>

#include "datawriter/StrategyTablesWriter.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "foundation/RunDataManager.h"
#include "foundation/uiData.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "support/PngWriter.h"
#include "orvelCore/core/SingletonT.h"
#include "support/MemoryAssets.h"

namespace testsupport {

namespace {

// Maps an index from 0 to 8 to the address of one global, unchecked. Saving and restoring both go
// through this order, so a new field needs the array, both loops and _saved to grow together.
int* geometry(int i) {
    int* fields[9] = {&uiData::engineRow,   &uiData::engineCol,   &uiData::engineSpaceW,
                      &uiData::engineSpaceH, &uiData::engineStarX, &uiData::engineStarY,
                      &uiData::engineModeCount, &uiData::engineEndX, &uiData::engineEndY};
    return fields[i];
}

}  // namespace

// The old values are saved before any are overwritten. Nested scopes must end in reverse order, as
// local variables do, or an inner scope's saved values would overwrite the outer restore.
BoardGeometryScope::BoardGeometryScope(int rows, int cols, int spaceW, int spaceH, int starX, int starY,
                                       int modeCount) {
    for (int i = 0; i < 9; ++i) _saved[i] = *geometry(i);
    uiData::engineRow = rows;
    uiData::engineCol = cols;
    uiData::engineSpaceW = spaceW;
    uiData::engineSpaceH = spaceH;
    uiData::engineStarX = starX;
    uiData::engineStarY = starY;
    uiData::engineModeCount = modeCount;
    // The end is the centre-to-centre distance to the last cell, hence one less than the count.
    // With 9 columns 70 apart starting at 35, it is 35 + 8 * 70 = 595. Rows run downwards, so
    // their distance is subtracted.
    uiData::engineEndX = starX + (cols - 1) * spaceW;
    uiData::engineEndY = starY - (rows - 1) * spaceH;
}

BoardGeometryScope::~BoardGeometryScope() {
    for (int i = 0; i < 9; ++i) *geometry(i) = _saved[i];
}

// The current shapes are set aside and the table emptied before loading, so none of them remain
// beside those from puzJson. The in-memory file lives only until the constructor returns, so the
// load has to happen here. A failed load is reported without stopping, as a constructor cannot use
// gtest's fatal assertions.
ShapeTableScope::ShapeTableScope(const std::string& puzJson) {
    uiData* user = kx::SingletonT<uiData>::getInstance();
    _saved = user->shapes;
    user->shapes.clear();
    MemoryAssets assets;
    assets.add("data/puz.json", puzJson);
    EXPECT_TRUE(user->loadJewelsData()) << puzJson;
}

ShapeTableScope::~ShapeTableScope() { kx::SingletonT<uiData>::getInstance()->shapes = _saved; }

void useStrategyPools(const std::vector<std::array<std::string, 3>>& modules) {
    // Managers from every call are kept until the program exits, so anything still referring to an
    // earlier one stays valid.
    static std::vector<std::unique_ptr<kx::EditorDataManager>> designers;
    const std::vector<uint8_t> bytes = datawriter::buildStrategyTables(modules);
    designers.push_back(std::make_unique<kx::EditorDataManager>());
    kx::InputStream s(bytes.data(), bytes.size());
    // On failure this returns before initDatas, leaving the run data as it was.
    ASSERT_TRUE(designers.back()->initGameData(s));
    kx::SingletonT<orvel::RunDataManager>::getInstance()->initDatas(*designers.back());
}

void addPlainSpriteFrames(const std::vector<std::string>& names) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    engine::Texture2D* white = engine::Director::getInstance()->getTextureCache()->getWhiteTexture();
    for (const std::string& name : names) {
        // A name already in the cache keeps its frame, so repeated calls and overlapping lists do
        // no harm.
        if (cache->getSpriteFrameByName(name)) continue;
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(white, engine::Rect(0, 0, 2, 2));
        cache->addSpriteFrame(frame, name);
    }
}

void addBoardSpriteFrames() {
    std::vector<std::string> names = {"img/block.png",      "img/0.png",    "img/block_tips.png",
                                      "img/block_hint.png", "img/gray.png", "img/shadow.png",
                                      "img/ad.png",         "img/block_di.png"};
    for (const char* c : {"blue", "green", "purple", "red", "skyblue", "yellow"}) {
        names.push_back(std::string("img/") + c + ".png");
        names.push_back(std::string("img/") + c + "2.png");
    }
    // The number and letter advance together: 96 + 1 is 'a' in ASCII, giving img/1_a.png, and 96 +
    // 26 gives img/26_z.png.
    for (int k = 1; k <= 26; ++k)
        names.push_back("img/" + std::to_string(k) + "_" + static_cast<char>(96 + k) + ".png");
    addPlainSpriteFrames(names);
}

namespace {

// Every skin gets the same attachment on the region "plain". Each animation turns the root by 10
// degrees, and the float paired with its name is the time of the last key, which sets its length.
// Names are inserted unescaped, so they must not contain quotes or backslashes.
std::string skeletonJson(const std::vector<std::string>& skins,
                         const std::vector<std::pair<std::string, float>>& animations) {
    std::string j = R"({"skeleton": {"spine": "3.8.99", "width": 64, "height": 64},
"bones": [{"name": "root"}],
"slots": [{"name": "body", "bone": "root", "attachment": "body"}],
"skins": [{"name": "default", "attachments": {"body": {"body": {"path": "plain", "width": 60, "height": 60}}}})";
    for (const std::string& skin : skins)
        j += R"(, {"name": ")" + skin + R"(", "attachments": {"body": {"body": {"path": "plain", "width": 60, "height": 60}}}})";
    j += R"(], "animations": {)";
    for (size_t i = 0; i < animations.size(); ++i) {
        j += (i ? ", " : "") + std::string("\"") + animations[i].first + R"(": {"bones": {"root": {"rotate": [)" +
             R"({"time": 0, "angle": 0}, {"time": )" + std::to_string(animations[i].second) + R"(, "angle": 10}]}}})";
    }
    return j + "}}";
}

// The one region, "plain", covers the whole page. Its name must match the path in skeletonJson,
// and the size must match the image from pagePng.
std::string atlasText(const std::string& page) {
    return "\n" + page + "\nsize: 8,8\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nplain\n  xy: 0, 0\n  size: 8, 8\n";
}

std::string pagePng() {
    auto png = encodePng(solidPixels(8, 8, {255, 255, 255, 255}), 8, 8);
    return std::string(png.begin(), png.end());
}

}  // namespace

// Skeletons and atlases are cached in separate places, so both are emptied. Clearing only one
// could pair new data with an old atlas.
void clearAnimationCaches() {
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
    kx::SpineAnimationData::ATLAS_MAP.clear();
}

// The three files share one base name, and the atlas refers to its page by that name. Caches are
// left alone, so a caller reusing a name should clear them first.
void addPlainSkeleton(MemoryAssets& assets, const std::string& name, const std::vector<std::string>& skins,
                      const std::vector<std::pair<std::string, float>>& animations) {
    assets.add("EFFECT/" + name + ".json", skeletonJson(skins, animations))
        .add("EFFECT/" + name + ".atlas", atlasText(name + ".png"))
        .add("EFFECT/" + name + ".png", pagePng());
}

void addBoardSkeletons(MemoryAssets& assets) {
    // Done before adding the files, so that data cached under these names by an earlier test is
    // not used in their place.
    clearAnimationCaches();
    addPlainSkeleton(assets, "chains_dead", {},
                     {{"chains_1_stand", 1.f}, {"chains_2_stand", 1.f}, {"chains_1_dead", 0.3f}, {"chains_2_dead", 0.3f}});
    addPlainSkeleton(assets, "block_dead", {"blue", "green", "purple", "red", "skyblue", "yellow"},
                     {{"dead_1", 0.4f}, {"dead_2", 0.4f}, {"dead_3", 0.4f}, {"stand", 0.5f}});
}

// Each line becomes a row of cells separated by whitespace, and blank lines are dropped, which
// lets a raw string start with a newline. Row lengths are not compared, so a short line gives a
// short row.
std::vector<std::vector<int>> boardFromText(const std::string& text) {
    std::vector<std::vector<int>> grid;
    std::istringstream lines(text);
    std::string line;
    // The position in this string plus one is the colour number, from B = 1 to Y = 6, so the order
    // must not change.
    const std::string colours = "BGPRSY";
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        std::vector<int> row;
        std::string t;
        while (tokens >> t) {
            int id = 0;
            if (t == ".") {
                id = 0;
            } else if (t[0] == '*' && t.size() > 1) {
                // The number goes in from bit 5 with bit 0 set: "*3" gives 1 | (3 << 5) = 97. The
                // text after the star must start with a number, or std::stoi throws.
                id = 1 | (std::stoi(t.substr(1)) << 5);
            } else if (t[0] == '#' && t.size() > 1) {
                // Takes the id as written, for cells the other tokens cannot express.
                id = std::stoi(t.substr(1));
            } else if (colours.find(t[0]) != std::string::npos && (t.size() == 1 || (t.size() == 2 && std::isdigit(static_cast<unsigned char>(t[1]))))) {
                const int c = static_cast<int>(colours.find(t[0])) + 1;
                // The colour goes in from bit 1 and the optional digit from bit 10. "R" is colour
                // 4, so 1 | (4 << 1) = 9, and "R2" adds 2 << 10 to make 2057.
                id = 1 | (c << 1);
                if (t.size() == 2) id |= (t[1] - '0') << 10;
            } else {
                // The failure is not fatal: the bad token is still stored as 0, which keeps later
                // cells in their columns.
                ADD_FAILURE() << "bad board token \"" << t << "\"";
            }
            row.push_back(id);
        }
        if (!row.empty()) grid.push_back(std::move(row));
    }
    return grid;
}

}  // namespace testsupport
