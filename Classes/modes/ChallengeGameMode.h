#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameDate.h"
#include "foundation/RapidJsonUtils.h"
#include "engine/base/Vec2.h"
#include "foundation/DailyControlRow.h"
#include "foundation/Tools.h"
#include "modes/BaseGameMode.h"

class BlockMap;
class GameLayer;
class ObjJewel;
class ObjMode;

// The daily challenge, game mode 1: one prepared level per day. The level's
// board in one drawn colour, its forced piece types mixed into the
// generator's deals, gems put on dealt pieces by the level's rules, chained
// cells laid by the month's progress; clearing lines collects the gems
// towards the level's targets. No score, no revive.
class ChallengeGameMode : public BaseGameMode {
public:
    // All daily levels by id, read once at start from the level file.
    class LevelGameData {
    public:
        // A closed interval [min, max], read from a JSON array [min, max].
        struct Range : public rapidjson::Utils::Serialize {
            int max = 0;  // element 1
            int min = 0;  // element 0

            ~Range() override = default;
            // Missing or non-int elements read as 0; false for a value that
            // is not an array (nothing changes then).
            bool read(const rapidjson::Value& value) override;
        };

        // One rule that puts gems on dealt pieces.
        struct SingleJewelRuleMeta : public rapidjson::Utils::Serialize {
            int id = 0;           // gem id: gem kind * 2 + 1
            int probability = 0;  // weight of the rule in a draw
            int total = 0;        // eligible while no more of its gems were made this game
            int interval = 0;
            Range range;          // gems put on pieces per pick
            Range coexistence;    // min: picked without a draw below it; max: limit on the board

            ~SingleJewelRuleMeta() override = default;
            // Null keeps the defaults; an object fills the fields it holds;
            // false for a string, number or bool.
            bool read(const rapidjson::Value& value) override;
        };

        // The gem rule of a level.
        struct JewelRuleMeta : public rapidjson::Utils::Serialize {
            Range range;  // gems per deal of three pieces
            std::vector<SingleJewelRuleMeta> children;

            ~JewelRuleMeta() override = default;
            bool read(const rapidjson::Value& value) override;
        };

        // One level.
        struct LevelMeta {
            int id = 0;  // day of the month; 32 for the tutorial level
            std::vector<std::vector<int>> targets;  // [gem id, count, ...]
            JewelRuleMeta newborn;
            std::vector<std::vector<int8_t>> page;  // board rows from the top
            std::vector<int> pieces;                // forced piece types; -1 leaves one to the generator

            // Fills the level from a JSON object; another value leaves it as
            // it is. A member of the wrong type stops its own reading only.
            void fromJson(const rapidjson::Value& value);
            // The page entry of a cell; 0 (empty) for a cell the page lacks.
            int8_t pageAt(int row, int col) const;
        };

        using Target = std::pair<int, int>;  // gem kind, count

        // Reads the level file; on failure logs and keeps what it held.
        void load(const std::string& path);
        // Logs each gem rule whose total is below its level's target count.
        void checkValid() const;

        // The level whose id is SelectLevel, else the one with the smallest
        // id; null when no level is loaded.
        LevelMeta* getSelectedData();
        const LevelMeta* findLevel(int id) const;
        const std::map<int, LevelMeta>& getLevels() const { return _levels; }

        // Gem kind to count; a later target of the same kind replaces the
        // earlier count. A target's missing numbers read as 0.
        static std::map<int, int> getTarget(const std::vector<std::vector<int>>& targets);
        std::map<int, int> getSelectedTarget();
        // The selected level's targets in file order, duplicates kept.
        std::vector<Target> getUnsortSelectedTarget();
        std::vector<int> getPieces();
        // Page entries with the occupied bit set.
        static int getBlockCountFromPage(const std::vector<std::vector<int8_t>>& page, int unused);
        // The board's packed cell id for a page entry filled in the game's
        // colour: occupied bit, colour, gem kind and chain level; 0 (an empty
        // cell) for an entry of 0 or less.
        static int pageCellId(int8_t entry, int colour);

    private:
        std::map<int, LevelMeta> _levels;
    };

    // The stored progress of the daily challenge.
    struct UserGameData {
        bool guideCompleted = false;      // "ChallengeGuideCompleted"
        bool exitGuideCompleted = false;  // "ChallengeExitGuideCompleted"
        int todayStartCount = 0;          // "ChallengeTodayStartCount"
        std::vector<int> gridData;        // "ChallengeGridData": a saved board
        std::map<int, std::string> modeData;  // "ChallengeModeData": a saved tray
        Tools::DateMap finishData;        // "Challenge": year -> month -> day -> 1

        void load();
        void save() const;
        // Marks the selected level as won in the current game month; true
        // when it was not marked before. Does not save.
        bool finish();
        // The won days (day -> 1) of the current game month.
        std::map<int, int> getMonthFinishData() const;
        std::map<int, int> getMonthFinishData(int, int) const;
        int getMonthFinishCount() const;
        Tools::DateMap getAllFinishData() const { return finishData; }
        // The latest day up to today that is not won yet. When every day up
        // to today is won: `day`, unless it is the selected level; then the
        // day after it while that is not past today, else day 1.
        int getMonthNoPassDay(int day) const;
        int getMonthNoPassDayOrToday() const;
        // A new day empties the saved board and tray and today's count.
        void onUpdateDate(const GameDate& previous, const GameDate& now);
        bool isTodayFinish() const;
        bool hasFinishData() const { return !finishData.empty(); }
        // "year_month" of the earliest stored month; empty when none.
        std::string getFristFinishYearMon() const;
    };

    // The C generator's next number; every draw of the mode goes through it
    // (tests script it). Null (the default) is std::rand.
    using RandSource = int (*)();
    static void setRandSource(RandSource source);
    static int Rand();

    ~ChallengeGameMode() override = default;

    void initBoardAndBlockMap() override;
    bool isGameOver() override;
    bool isGameWin() override;
    void saveGameData(bool clear) override;
    void createMode(bool initial) override;
    void handleCheckResult(const MapCheck::CheckResult& result) override;
    void onUpdate(float dt) override;
    void onInitPre(bool fresh) override;
    void onInitEnd(bool fresh) override;
    void onGameOver() override;
    void onBible(const std::string& event, int value) override;

    // The board tiles: one image, or a checkerboard of 3 x 3 boxes on a 9 x 9 board.
    static void layTiles(GameLayer& layer);
    // The level's prepared board in one colour: every cell whose page entry
    // is positive takes the entry's occupied bit, the colour, its gem kind
    // and its chain level; the other cells are left as they are.
    static void fillFromPage(BlockMap& map, const LevelGameData::LevelMeta& level, int colour);

    // Puts the deal's gems on the newly dealt pieces by the level's rules.
    void attachCollectJewel(const std::vector<ObjMode*>& pieces);
    // Gem kind -> number of occupied cells carrying it.
    std::map<int, int> getMapJewelCount() const;
    // Lays the chained cells the month's finished days ask for.
    void attachChain();
    // The one-time spotlight on the leave button.
    void showExitGuide();

    // The clear: every cell of the full lines dies outward from the dropped
    // piece, gems are collected and fly to their targets.
    void deleteBlock(const MapCheck::CheckResult& result);
    // Lowers the kind's target by n, never below 0; the new value.
    int collect(int kind, int n);
    // The same on any targets map (an absent kind starts at 0).
    static int lowerTarget(std::map<int, int>& targets, int kind, int n);
    // Every target at 0 or below (also when there is none).
    static bool allCollected(const std::map<int, int>& targets);
    void flyToTarget(ObjJewel* cell, int n);
    bool isCollectFinished();
    void onGameWin();
    void tryShowBlockLightEffect(float dt);

    bool isOver = false;
    bool isWin = false;
    std::map<int, int> createdJewels;    // gem id -> gems of that rule dealt this game
    std::map<int, int> collectTargets;   // gem kind -> number still to collect
    std::vector<int> levelModes;         // the level's forced piece types
    int levelModeIndex = 0;              // pieces dealt so far: the next forced type
    float lightEffectTime = 0.f;         // seconds since the last idle shine
    std::vector<int> jewelColors;        // the four colours of this game

protected:
    // The generator's types for the next deal (one per slot).
    virtual std::vector<int> generatorTypes();
    // The daily-control row of the month's finished days.
    virtual DailyControlRow chainRow();

private:
    // Refills the tray from the stored "ChallengeModeData".
    void restoreTray();
    // The end of the entry wave: the targets popup, then touch (and, once,
    // the exit guide).
    void onWaveEnd();
    // The world position of a display element; the design centre without it.
    engine::Vec2 displayAnchor(const char* name) const;
    // A gem's flight is over; the last one after the last target starts the win.
    void onGemGone();
    void showLose();
    void showWin(bool first);

    bool _clearing = false;  // inside deleteBlock
    int _gemsInFlight = 0;

public:
    static LevelGameData LevelData;
    static UserGameData UserData;
    // The level being played: a day of the month, 32 for the tutorial level.
    static int SelectLevel;
};
