// The game's own readers load the compiled sample pack and find in it what
// the sources say.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "assetc/AssetCompiler.h"
#include "support/SamplePack.h"
#include "engine/io/FileUtils.h"
#include "foundation/StartupConfig.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/core/ResourceManager.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleDataManager.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "support/LogCapture.h"

using testsupport::AssetRootScope;
using testsupport::SamplePack;
using rapidjson::Value;

namespace {

// Points file lookups at the compiled pack for the length of a test. The tests then load a file
// with the game's reader, parse the JSON source it was compiled from, and compare the two, so a
// change of format on only one side shows up here.
class PackReaders : public ::testing::Test {
protected:
    void SetUp() override {
        const SamplePack& pack = SamplePack::get();
        // The first compile error is added to the message when there is one. The check for an
        // empty list is needed because a pack can lack the compiled mark without any error text.
        ASSERT_TRUE(pack.compiled) << (pack.errors.empty() ? std::string() : pack.errors.front());
        root = std::make_unique<AssetRootScope>(pack.dir);
    }
    std::unique_ptr<AssetRootScope> root;
};

// Passing the length keeps text that contains a null character whole. The value must be a JSON
// string.
std::string text(const Value& v) { return std::string(v.GetString(), v.GetStringLength()); }

// A column states its kind as a number, which is returned as it is, or as a name. A name other
// than the three listed here counts as kind 4.
int kindNumber(const Value& v) {
    if (v.IsInt()) return v.GetInt();
    const std::string name = text(v);
    return name == "text" ? 0 : name == "int" ? 1 : name == "pair" ? 2 : 4;
}

// Reads the bytes unaltered, so that two files can be compared exactly. A file that cannot be
// opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(PackReaders, EveryPackFileIsBuiltAndTheBuildTreeHoldsTheSamePack) {
    const SamplePack& pack = SamplePack::get();
    // Each file is looked for twice: in the compiler's list of outputs and through the file lookup
    // the game uses, so a file that is listed but cannot be found fails as well.
    for (const char* file : {"startupConfig.json", "resourceConfig.json", "data/puz.json", "data/levels.json",
                             "gamedata.bin", "Scene/questvar.bin", "Scene/scene.config", "Scene/music.bin", "Scene/flyer.bin", "ParticleEx/particle.bin", "teachData.bin", "gameaction.bin", "i18n/i18n.bin",
                             "i18n/en/data.bin", "plist/imgs.plist", "plist/imgs.png", "flag/flag.plist",
                             "flag/flag.png", "plist/targets.plist", "plist/targets.png", "plist/bubbles.plist",
                             "plist/bubbles.png", "EFFECT/atlas.map", "EFFECT/loading.json", "EFFECT/loading.atlas",
                             "EFFECT/loading.png", "EFFECT/block_dead.json", "EFFECT/effects.atlas", "EFFECT/effects.png",
                             "ANIMATION/loading.sp", "ANIMATION/block_dead.sp", "ANIMATION/reward_effect.actor",
                             "vfs/panel.png", "vfs/glow.png", "vfs/glow_gold.png", "vfs/spark.png"}) {
        EXPECT_NE(std::find(pack.outputs.begin(), pack.outputs.end(), file), pack.outputs.end()) << file;
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(file)) << file;
    }
    // Sources and notes stay out of the pack.
    for (const std::string& out : pack.outputs) {
        EXPECT_EQ(out.find(".src.json"), std::string::npos) << out;
        EXPECT_EQ(out.find("README"), std::string::npos) << out;
    }
    // The pack the build made for the runner is this one.
    const std::string manifest = readFile(pack.dir + "/" + assetc::AssetCompiler::kManifestName);
    // Without this check two unreadable manifests would both be empty and compare as equal.
    EXPECT_FALSE(manifest.empty());
    EXPECT_EQ(readFile(std::string(TEST_BINARY_DIR) + "/assets/" + assetc::AssetCompiler::kManifestName), manifest);
    EXPECT_EQ(readFile(std::string(TEST_BINARY_DIR) + "/assets/gamedata.bin"), readFile(pack.dir + "/gamedata.bin"));
}

TEST_F(PackReaders, DesignerTablesHoldEveryValueAndLinkOfTheSource) {
    kx::EditorDataManager data;
    // The capture begins before the load, so the check for an empty log at the end covers the
    // reading itself.
    testsupport::LogCapture log;
    ASSERT_TRUE(data.initGameDataWithFile("gamedata.bin"));
    auto doc = SamplePack::source("gamedata.src.json");
    ASSERT_FALSE(doc->HasParseError());
    std::set<int> types;
    for (const Value& table : (*doc)["tables"].GetArray()) {
        const int type = table["type"].GetInt();
        types.insert(type);
        const auto* def = data.getDataType(type);
        ASSERT_NE(def, nullptr) << type;
        EXPECT_EQ(def->name, text(table["name"]));
        const Value& columns = table["columns"];
        // The counts of columns and rows are asserted because the loops below use the source's
        // sizes to index the loaded table.
        ASSERT_EQ(def->columns.size(), columns.Size()) << type;
        const Value& rows = table["rows"];
        ASSERT_EQ(data.getDataCountByType(type), static_cast<int>(rows.Size())) << type;
        for (rapidjson::SizeType r = 0; r < rows.Size(); ++r) {
            // A source row is either a plain array of values or an object that holds the values
            // and, optionally, links.
            const bool withLinks = rows[r].IsObject();
            const Value& values = withLinks ? rows[r]["values"] : rows[r];
            for (rapidjson::SizeType c = 0; c < columns.Size(); ++c) {
                const int kind = kindNumber(columns[c]);
                const int col = static_cast<int>(c), row = static_cast<int>(r);
                EXPECT_EQ(def->columns[c], kind);
                // The kind decides which getter applies: 0 is text, 2 and 3 are two integers, and
                // the remaining kinds are read as one integer.
                if (kind == 0) {
                    EXPECT_EQ(data.getString(type, row, col), text(values[c])) << type << "/" << r << "/" << c;
                } else if (kind == 2 || kind == 3) {
                    EXPECT_EQ(data.getVector<int>(type, row, col),
                              (std::vector<int>{values[c][0].GetInt(), values[c][1].GetInt()}))
                        << type << "/" << r << "/" << c;
                } else {
                    EXPECT_EQ(data.getValue<int>(type, row, col), values[c].GetInt()) << type << "/" << r << "/" << c;
                }
            }
            const int row = static_cast<int>(r);
            // The order of the two conditions matters, because RapidJSON allows a member lookup
            // only on an object. Either way, a row without links must report a count of 0.
            if (!withLinks || !rows[r].HasMember("links")) {
                EXPECT_EQ(data.getLinkDataCount(type, row), 0);
                continue;
            }
            const Value& links = rows[r]["links"];
            ASSERT_EQ(data.getLinkDataCount(type, row), static_cast<int>(links.Size()));
            for (rapidjson::SizeType l = 0; l < links.Size(); ++l) {
                const int link = static_cast<int>(l);
                // A source link is an array of type, index and up to two values, where a value
                // left out must be loaded as 0. A link [3, 1, 9] therefore gives type 3, index 1
                // and the values 9 and 0.
                EXPECT_EQ(data.getLinkDataType(type, row, link), links[l][0].GetInt());
                EXPECT_EQ(data.getLinkDataIndex(type, row, link), links[l][1].GetInt());
                EXPECT_EQ(data.getLinkDataValue1(type, row, link), links[l].Size() > 2 ? links[l][2].GetInt() : 0);
                EXPECT_EQ(data.getLinkDataValue2(type, row, link), links[l].Size() > 3 ? links[l][3].GetInt() : 0);
            }
        }
    }
    // Type numbers the source skips are empty tables.
    EXPECT_EQ(data.getTypeCount(), *types.rbegin() + 1);
    // The set is ordered, so its last element is the highest type. With types 0, 1 and 4 in the
    // source, the count must be 5 and this loop checks that 2 and 3 have no rows.
    for (int type = 0; type < data.getTypeCount(); ++type)
        if (!types.count(type)) {
            EXPECT_EQ(data.getDataCountByType(type), 0) << type;
        }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PackReaders, SystemVariablesAndSceneConfiguration) {
    kx::EditorDataManager data;
    ASSERT_TRUE(data.initSystemVariatesAndQuestVarWithFile("Scene/questvar.bin"));
    auto vars = SamplePack::source("Scene/questvar.src.json");
    const Value& list = (*vars)["variables"];
    ASSERT_EQ(data.getSystemVariateCount(), static_cast<int>(list.Size()));
    for (const Value& v : list.GetArray())
        EXPECT_EQ(data.getSystemVariateScope(v["index"].GetInt()), v["scope"].GetInt()) << v["index"].GetInt();

    kx::SceneCommonDataManager scene;
    ASSERT_TRUE(scene.initWithFile("Scene/scene.config"));
    auto config = SamplePack::source("Scene/scene.src.json");
    const Value& classes = (*config)["classes"];
    ASSERT_EQ(scene.getActorClassCount(), static_cast<int>(classes.Size()));
    // Counts the flagged classes met so far, which is also the index at which the next one must be
    // found.
    int flagged = 0;
    for (rapidjson::SizeType i = 0; i < classes.Size(); ++i) {
        const int id = static_cast<int>(i);
        EXPECT_EQ(scene.getAniFileNameByClassID(id), text(classes[i]["name"]));
        // The lookup has to work in both directions. Two classes with the same name would fail
        // here, since one name cannot lead to both ids.
        EXPECT_EQ(scene.getClassIDByAniFileName(text(classes[i]["name"])), id);
        EXPECT_EQ(scene.getActorClass(id)->resType, classes[i]["resType"].GetInt());
        if (classes[i].HasMember("flag") && classes[i]["flag"].GetBool()) {
            // Flagged classes are numbered in the order of the class list. With flags on classes 2
            // and 5, index 0 must give 2 and index 1 must give 5.
            EXPECT_EQ(scene.getFlaggedClassID(flagged++), id);
        }
    }
    // The counter now stands one past the last flagged class, where the answer must be -1. This
    // shows that no further class was marked.
    EXPECT_EQ(scene.getFlaggedClassID(flagged), -1);
    // The source lists bare image names, while the lookup takes the path with its folder in front.
    for (const Value& image : (*config)["images"].GetArray())
        EXPECT_EQ(scene.isImageNeedBlendAdditive("vfs/" + text(image["name"])), image["additive"].GetBool())
            << text(image["name"]);
}

TEST_F(PackReaders, SoundList) {
    kx::SoundManager sound;
    ASSERT_TRUE(sound.initWithFile("Scene/music.bin"));
    auto source = SamplePack::source("Scene/music.src.json");
    std::vector<std::string> expected;
    // The source leaves out the folder that the loaded list contains. The vectors are compared
    // element by element, so the order of the sounds must match too.
    for (const Value& name : (*source)["sounds"].GetArray()) expected.push_back("sounds/" + text(name));
    // Keeps the comparison from passing on two empty lists.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(sound.getSoundList(), expected);
}

TEST_F(PackReaders, ParticleEffectsAndTheFlyerTable) {
    kx::ExtendParticleDataManager particles;
    particles.initWithFile("ParticleEx/particle.bin");
    auto source = SamplePack::source("ParticleEx/particle.src.json");
    for (const Value& effect : (*source)["effects"].GetArray()) {
        const std::string name = text(effect["name"]);
        ASSERT_NE(particles.getParticleGroupEditorData(name), nullptr) << name;
        for (const Value& layer : effect["layers"].GetArray())
            for (const Value& emitter : layer["emitters"].GetArray()) {
                // An emitter is addressed by effect, layer and emitter name joined with
                // backslashes. Each is written twice here because of the C++ escape.
                const std::string path = name + "\\" + text(layer["name"]) + "\\" + text(emitter["name"]);
                EXPECT_NE(particles.getParticleDataByNamePath(path), nullptr) << path;
            }
    }
    // This emitter lies one level deeper, below another emitter. The loops above stop at the
    // emitters directly in a layer, so it is asked for by its full path.
    EXPECT_NE(particles.getParticleDataByNamePath("star_burst\\main\\stars\\trail"), nullptr);
    EXPECT_FALSE(particles.getPathData("rise").points.empty());

    kx::ParticleDataManager flyer;
    flyer.initWithFile("Scene/flyer.bin");
    auto flyerSource = SamplePack::source("Scene/flyer.src.json");
    ASSERT_EQ(flyer.getGroups().size(), (*flyerSource)["groups"].Size());
    EXPECT_EQ(flyer.getGroupCount(), static_cast<int>((*flyerSource)["groups"].Size()));
    // Compares the name of the first entry of the first group as a sample; of the other groups
    // only the number is checked.
    EXPECT_EQ(text((*flyerSource)["groups"][0][0]["name"]), flyer.getGroups()[0][0].name);
}

TEST_F(PackReaders, ActionData) {
    kx::VantaActionDataManager actions;
    testsupport::LogCapture log;
    actions.initWithFile("gameaction.bin");
    EXPECT_TRUE(log.lines().empty());
    auto source = SamplePack::source("gameaction.src.json");
    const auto& types = (*source)["types"].GetArray();
    ASSERT_EQ(actions.getActionTypes().size(), types.Size());
    for (rapidjson::SizeType t = 0; t < types.Size(); ++t)
        EXPECT_EQ(actions.getActionTypes()[t].name, text(types[t]["name"])) << t;
    // An entry is the next id, or the id it states; the ids passed over run nothing.
    const auto& entries = (*source)["actions"].GetArray();
    const auto& ids = actions.getControlActions();
    // The lowest id that no entry has accounted for yet.
    size_t next = 0;
    for (rapidjson::SizeType i = 0; i < entries.Size(); ++i) {
        // Take three entries where only the second states an id, 5. They land on 0, 5 and 6, and
        // the loop below requires ids 1 to 4 to have neither initial data nor an action. The list
        // must then hold exactly 7 ids.
        const size_t at = entries[i].HasMember("id") ? size_t(entries[i]["id"].GetInt()) : next;
        ASSERT_LT(at, ids.size());
        for (; next < at; ++next) EXPECT_TRUE(!ids[next].hasInitData && ids[next].action.type < 0) << next;
        // Both parts of an entry are optional in the source, and the loaded id must show which of
        // them were given: the initial data by its flag, the action by a type that is not
        // negative.
        EXPECT_EQ(ids[at].hasInitData, entries[i].HasMember("initial")) << at;
        EXPECT_EQ(ids[at].action.type >= 0, entries[i].HasMember("action")) << at;
        next = at + 1;
    }
    // No ids may follow the last entry.
    EXPECT_EQ(ids.size(), next);
    // The first popup entrance starts transparent at 80 %.
    const kx::ControlActionData& enter = actions.getControlActions()[0];
    EXPECT_FLOAT_EQ(enter.scaleX, 0.8f);
    EXPECT_EQ(enter.color.a, 0);
    EXPECT_EQ(enter.color.r, 255);
}

TEST_F(PackReaders, TutorialsHoldEveryStepAndValueOfTheSource) {
    kx::TeachDataManager teach;
    testsupport::LogCapture log;
    ASSERT_TRUE(teach.initWithFile("teachData.bin"));
    auto doc = SamplePack::source("teachData.src.json");
    ASSERT_FALSE(doc->HasParseError());
    const Value& types = (*doc)["types"];
    ASSERT_EQ(teach.getSourceTeachTypes().size(), types.Size());
    const Value& teaches = (*doc)["teaches"];
    ASSERT_EQ(teach.getTeachDataCount(), static_cast<int>(teaches.Size()));
    for (rapidjson::SizeType t = 0; t < teaches.Size(); ++t) {
        const int ti = static_cast<int>(t);
        ASSERT_EQ(teach.getTeachDataCountByIndex(ti), static_cast<int>(teaches[t].Size()));
        for (rapidjson::SizeType i = 0; i < teaches[t].Size(); ++i) {
            const int si = static_cast<int>(i);
            // The type is an index into the list of types, whose kinds describe the step's values
            // one by one.
            const int type = teaches[t][i]["type"].GetInt();
            EXPECT_EQ(teach.getTeachDataSourceTypeByIndex(ti, si), type);
            const Value& kinds = types[type]["kinds"];
            const Value& values = teaches[t][i]["values"];
            for (rapidjson::SizeType p = 0; p < values.Size(); ++p) {
                const int pi = static_cast<int>(p);
                const Value& v = values[p];
                // Names the tutorial, the step and the value by index, because a failure inside
                // the switch would not tell them.
                SCOPED_TRACE(std::to_string(t) + "/" + std::to_string(i) + "/" + std::to_string(p));
                // Each kind has its own getter, so a value is asked for in the form it was stored
                // in: 3 is a rectangle of four floats, 5 a pair of integers and 7 a vector of two
                // floats.
                switch (kinds[p].GetInt()) {
                    case 1: EXPECT_EQ(teach.getTeachIntDataBy(ti, si, pi), v.GetInt()); break;
                    case 2: EXPECT_EQ(teach.getTeachStringDataBy(ti, si, pi), text(v)); break;
                    case 3:
                        EXPECT_EQ(teach.getTeachRectDataBy(ti, si, pi),
                                  engine::Rect(v[0].GetFloat(), v[1].GetFloat(), v[2].GetFloat(), v[3].GetFloat()));
                        break;
                    case 4: EXPECT_FLOAT_EQ(teach.getTeachFloatDataBy(ti, si, pi), v.GetFloat()); break;
                    case 5:
                        EXPECT_EQ(teach.getTeachAniDataBy(ti, si, pi),
                                  (std::vector<int>{v[0].GetInt(), v[1].GetInt()}));
                        break;
                    case 6: EXPECT_EQ(teach.getTeachListDataBy(ti, si, pi), v.GetInt()); break;
                    case 7:
                        EXPECT_FLOAT_EQ(teach.getTeachVec2DataBy(ti, si, pi).x, v[0].GetFloat());
                        EXPECT_FLOAT_EQ(teach.getTeachVec2DataBy(ti, si, pi).y, v[1].GetFloat());
                        break;
                    case 8: EXPECT_EQ(teach.getTeachActionDataBy(ti, si, pi), v.GetInt()); break;
                    default: break;
                }
            }
        }
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PackReaders, EveryTextInEnglishAndTheKeysInTheBaseLanguage) {
    kx::MultiLanguageManager language;
    language.initWithFile("i18n/i18n.bin");
    auto doc = SamplePack::source("i18n/i18n.src.json");
    std::vector<std::string> tags;
    // The order of the tags is compared as well, since a language is also known by its index:
    // English is expected at 1 further down.
    for (const Value& t : (*doc)["languages"].GetArray()) tags.push_back(text(t));
    EXPECT_EQ(language.getExistLanguageTag(), tags);
    EXPECT_EQ(language.getBaseLanguageTag(), "zh");

    const Value& texts = (*doc)["texts"];
    ASSERT_GT(texts.Size(), 0u);
    for (const Value& t : texts.GetArray()) {
        // A text without a stated kind belongs to kind 1. The same default is used again for the
        // English pass.
        const int kind = t.HasMember("kind") ? t["kind"].GetInt() : 1;
        EXPECT_TRUE(language.isStringExists(text(t["key"])));
        // In the base language a key is its own text, so looking it up must return the key
        // unchanged.
        EXPECT_EQ(language.getString(text(t["key"]), kind, false), text(t["key"]));
    }
    // The start-up language: every key has its English text, in its own kind.
    ASSERT_TRUE(language.initAnotherLanguageDataWithTag("en"));
    // The language's data is loaded before the switch, and the index asserted next proves that the
    // switch took place. Otherwise the comparisons below could run against the base language.
    language.changeLanguageByTag("en");
    ASSERT_EQ(language.getCurrentLanguageIndex(), 1);
    for (const Value& t : texts.GetArray()) {
        const int kind = t.HasMember("kind") ? t["kind"].GetInt() : 1;
        EXPECT_EQ(language.getString(text(t["key"]), kind, false), text(t["en"])) << text(t["key"]);
    }
}

TEST_F(PackReaders, StartUpSizesResourceListsAndLevels) {
    StartupConfig config;
    config.initStartupConfig();
    EXPECT_EQ(config.getDesignSize().width, 720.f);
    EXPECT_EQ(config.getDesignSize().height, 1280.f);

    // Every listed resource is in the pack.
    ResourceManager resources;
    ASSERT_TRUE(resources.loadResourceConfig("resourceConfig.json"));
    // Counts over all kinds, so that a configuration whose lists are all empty cannot pass without
    // a single file being looked up.
    int listed = 0;
    for (int kind = 0; kind < ResourceManager::kKindCount; ++kind) {
        for (const std::string& path : resources.getResources(kind)) {
            EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path)) << path;
            ++listed;
        }
    }
    EXPECT_GT(listed, 0);

    // Starts after the resource checks, so only messages from loading the levels are counted.
    testsupport::LogCapture log;
    ChallengeGameMode::LevelGameData levels;
    levels.load("data/levels.json");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();  // parsed, and no rule below its target
    // Checks a fixed choice of levels. Each must exist and have a page of 10 rows with 10 entries.
    for (int id : {1, 2, 3, 6, 7, 32}) {
        const auto* level = levels.findLevel(id);
        ASSERT_NE(level, nullptr) << id;
        ASSERT_EQ(level->page.size(), 10u) << id;
        for (const auto& row : level->page) EXPECT_EQ(row.size(), 10u) << id;
        EXPECT_FALSE(level->targets.empty()) << id;
        for (const auto& target : level->targets) {
            // The id and the amount are read by index next, so both must be present.
            ASSERT_GE(target.size(), 2u) << id;
            // A gem id has its lowest bit set: kind 3 is stored as 7, and 7 & 1 is 1. An even id
            // fails here.
            EXPECT_EQ(target[0] & 1, 1) << id;  // a gem id: kind * 2 + 1
            EXPECT_GT(target[1], 0) << id;
        }
    }
}
