/*
 * Turns the daily level file into LevelMeta records keyed by id and answers the mode's questions
 * about the selected one. load() parses the text, lets each array element fill its own LevelMeta
 * through fromJson() and the nested read() methods, then runs checkValid(), which only logs. The
 * getters for the selected level go through getSelectedData(), so they share its fallback and
 * return empty results when nothing is loaded. Gem ids in the file hold the kind above their
 * lowest bit, hence the shifts by one. The static LevelData and SelectLevel are defined here.
 */
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "modes/ChallengeGameMode.h"

namespace Json = rapidjson::Utils;
using LevelGameData = ChallengeGameMode::LevelGameData;

ChallengeGameMode::LevelGameData ChallengeGameMode::LevelData;
int ChallengeGameMode::SelectLevel = 0;

namespace {

// A range member of an object: only an array is read; anything else leaves
// the range as it is.
void readRange(const rapidjson::Value& object, const char* name, LevelGameData::Range& range) {
    if (!object.IsObject()) return;
    auto it = object.FindMember(name);
    if (it != object.MemberEnd() && it->value.IsArray()) range.read(it->value);
}

// Null, arrays and objects are records; other values end a list of them.
bool isRecordValue(const rapidjson::Value& value) {
    // Null counts as a record, so a null list entry keeps its defaults instead of failing the
    // read.
    return value.IsNull() || value.IsArray() || value.IsObject();
}

// Guards against short target arrays: an index past the end gives 0.
int valueAt(const std::vector<int>& values, size_t index) { return index < values.size() ? values[index] : 0; }

}  // namespace

bool LevelGameData::Range::read(const rapidjson::Value& value) {
    if (!value.IsArray()) return false;
    // The locals start at 0 and both fields are assigned, so values from an earlier read do not
    // survive: [2, 5] gives min 2 and max 5, while [2] gives min 2 and max 0.
    int first = 0;
    int second = 0;
    if (value.Size() > 0) Json::read(value[0], first);
    if (value.Size() > 1) Json::read(value[1], second);
    min = first;
    max = second;
    return true;
}

bool LevelGameData::SingleJewelRuleMeta::read(const rapidjson::Value& value) {
    if (!isRecordValue(value)) return false;
    Json::read(value, "id", id);
    Json::read(value, "probability", probability);
    Json::read(value, "total", total);
    Json::read(value, "interval", interval);
    readRange(value, "range", range);
    readRange(value, "coexistence", coexistence);
    return true;
}

bool LevelGameData::JewelRuleMeta::read(const rapidjson::Value& value) {
    if (!isRecordValue(value)) return false;
    readRange(value, "range", range);
    // An array or null passes the record test above but has no members, so children are looked up
    // only in an object.
    if (value.IsObject()) Json::read(value, "children", children);
    return true;
}

void LevelGameData::LevelMeta::fromJson(const rapidjson::Value& value) {
    if (!value.IsObject()) return;
    Json::read(value, "page", page);
    Json::read(value, "targets", targets);
    std::vector<JewelRuleMeta> newborns;
    Json::read(value, "newborns", newborns);
    // Only the first entry of "newborns" is used; with an empty or absent list the level keeps its
    // default rule, which has no children.
    if (!newborns.empty()) {
        newborn.range = newborns.front().range;
        newborn.children = std::move(newborns.front().children);
    }
    Json::read(value, "id", id);
    auto it = value.FindMember("pieces");
    if (it != value.MemberEnd() && it->value.IsArray()) Json::read(it->value, pieces);
}

int8_t LevelGameData::LevelMeta::pageAt(int row, int col) const {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= page.size()) return 0;
    const std::vector<int8_t>& entries = page[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < entries.size() ? entries[static_cast<size_t>(col)] : 0;
}

void LevelGameData::load(const std::string& path) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    rapidjson::Document document;
    if (!Json::read(text, document)) {
        engine::log("Error ChallengeGameMode::LevelGameData::load: doc parse fail");
        return;
    }
    if (!document.IsArray()) {
        engine::log("Error ChallengeGameMode::LevelGameData::load: doc not is array");
        return;
    }
    for (const rapidjson::Value& element : document.GetArray()) {
        LevelMeta level;
        level.fromJson(element);
        const int id = level.id;
        // A level without an id lands under 0, and a repeated id replaces the earlier level.
        // Levels from a previous load stay unless the new file holds the same id.
        _levels[id] = std::move(level);
    }
    checkValid();
}

void LevelGameData::checkValid() const {
    for (const auto& [id, level] : _levels) {
        const std::map<int, int> targets = getTarget(level.targets);
        for (const SingleJewelRuleMeta& rule : level.newborn.children) {
            // The rule's id becomes a gem kind to match the target map, so id 7 looks up kind 3.
            // Rules for kinds that are not targets are skipped.
            auto it = targets.find(rule.id >> 1);
            if (it != targets.end() && rule.total < it->second)
                engine::log("ChallengeGameMode::LevelGameData::checkValid: level %d gem %d total %d below target %d",
                            id, it->first, rule.total, it->second);
        }
    }
}

LevelGameData::LevelMeta* LevelGameData::getSelectedData() {
    auto it = _levels.find(ChallengeGameMode::SelectLevel);
    if (it != _levels.end()) return &it->second;
    if (_levels.empty()) return nullptr;
    // The map is ordered by id, so begin() is the smallest one. The pointer refers into _levels,
    // so the caller does not own it.
    return &_levels.begin()->second;
}

const LevelGameData::LevelMeta* LevelGameData::findLevel(int id) const {
    auto it = _levels.find(id);
    return it == _levels.end() ? nullptr : &it->second;
}

std::map<int, int> LevelGameData::getTarget(const std::vector<std::vector<int>>& targets) {
    std::map<int, int> result;
    // A target [7, 20] becomes kind 3 with count 20.
    for (const std::vector<int>& target : targets) result[valueAt(target, 0) >> 1] = valueAt(target, 1);
    return result;
}

std::map<int, int> LevelGameData::getSelectedTarget() {
    const LevelMeta* level = getSelectedData();
    return level ? getTarget(level->targets) : std::map<int, int>();
}

std::vector<LevelGameData::Target> LevelGameData::getUnsortSelectedTarget() {
    std::vector<Target> result;
    const LevelMeta* level = getSelectedData();
    if (!level) return result;
    for (const std::vector<int>& target : level->targets)
        result.emplace_back(valueAt(target, 0) >> 1, valueAt(target, 1));
    return result;
}

std::vector<int> LevelGameData::getPieces() {
    const LevelMeta* level = getSelectedData();
    return level ? level->pieces : std::vector<int>();
}

int LevelGameData::getBlockCountFromPage(const std::vector<std::vector<int8_t>>& page, int) {
    int count = 0;
    for (const std::vector<int8_t>& row : page)
        for (int8_t entry : row)
            if (entry & 1) ++count;
    return count;
}

// Entry bits: 0 is occupied, 1 to 5 the gem kind, 6 and up the chain level. The colour is inserted
// at bit 1, moving the kind to bit 5 and the chain to bit 10. Entry 71 (occupied, kind 3, chain 1)
// in colour 2 gives 1 + 4 + 96 + 1024 = 1125. The colour is not masked, so it must stay within 0
// to 15 or it would spill into the kind bits.
int LevelGameData::pageCellId(int8_t entry, int colour) {
    if (entry <= 0) return 0;
    const uint32_t e = static_cast<uint32_t>(entry);
    const uint32_t id = (e & 1u) | static_cast<uint32_t>(colour) << 1 | ((e >> 1) & 31u) << 5 | ((e >> 6) & 3u) << 10;
    return static_cast<int>(id);
}
