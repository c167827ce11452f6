#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/MapCheck.h"
#include "foundation/GameDate.h"
#include "modes/BaseGameMode.h"
#include "orvelCore/core/NullClass.h"

class UIFormBaseGame;
class UIFormGame;
namespace engine {
class Node;
}
namespace orvel {
struct HistoryScoreInfo;
}

// The endless game, game mode 0, on the endless display "battle": a fresh or
// resumed board, pieces from the generator, points for placements and clears,
// cleared lines dying outward from the dropped piece, the five period bests
// followed live and the daily-challenge unlock by score. At the end: the
// "no_move" animation, one revive for a rewarded video, then the game is
// counted and the daily invitation or the result popup opens, with the
// rating request or an interstitial.
//
// Every deferred step (the queued registration, the two refresh callbacks,
// skeleton completions, popup callbacks, delays on the layer) holds a weak
// reference to the mode's life token and does nothing once the mode or its
// layer is gone.
class NormalGameMode : public BaseGameMode {
public:
    // The endless mode's stored profile: the running game, the period bests,
    // and the counters and flags of the end-of-game popups. Kept in the
    // settings store under one key per field; `save` writes them all.
    struct UserGameData {
        static constexpr int kPeriodCount = 5;  // today, week, month, year, all time

        int gameScore = 0;                    // "GameScore"
        int gameTime = 0;                     // "GameTime": seconds played in the running game
        int gameCounterOneDay = 0;            // "GameCounterOneDay": games ended today
        int enterGameBattleCount = 0;         // "EnterGameBattleCount": games ended in all
        int todayPopDailyTipsCount = 0;       // "TodayPopDailyTipsCount"
        int breakHistoryScoreGameCount = 0;   // "BreakHistoryScoreGameCount"
        int rankRedTipsState = 0;             // "RankRedTipsState": 1 nothing new, 2 new best unseen, 3 seen
        int lastClickChallengeButtonDay = 0;  // "LastClickChallengeButtonDay"
        bool guideCompleted = false;          // "GuideCompleted"
        bool isContinueUsed = false;          // "IsContinueUsed"
        bool isOpenChallengeGameMode = false;  // "IsOpenChallengeGameMode"
        bool isHasClickChallengeButton = false;  // "IsHasClickChallengeButton"
        bool isLoseFormChallengeBtnUnlockAnimationPlayed = false;  // "IsLoseFormChallengeBtnUnlockAnimationPlayed"
        std::vector<int> gridData;            // "GridData": the running game's cells
        std::vector<int> modeData;            // "ModeData": the running game's pieces
        std::vector<int> historyScore;        // "HistoryScore": best per period
        std::vector<int> breakHistoryScore;   // "BreakHistoryScore": per period, its tip played this game
        std::vector<int> modeColors;          // "ModeColors": the running game's piece colours

        // Reads every key; missing keys give their defaults, and a best or
        // tips list of fewer than five values becomes five zeros.
        void load();
        // Writes every key.
        void save() const;
        // The date roll-over: each period (day, week, month, year) that
        // differs between the two dates restarts its best from the stored
        // game's score; a new day also zeroes the day counters and saves.
        void onUpdateDate(const GameDate& old, const GameDate& now);
        // The leaderboard red dot was seen: state 2 becomes 3 and is saved.
        void tryUpdateRankRedTipsState();
        // Opens the daily challenge once the all-time best reaches the
        // remote threshold, and saves.
        void tryUpdateChallengeOpenState();
        // The period best at index (0 today ... 4 all time); 0 when the list
        // lacks it.
        int getHistoryScore(int period) const;

        UserGameData clone() const { return *this; }
    };

    static UserGameData UserData;

    // The refresh events of the end of a game, registered on the display.
    static constexpr const char* kContinueEvent = "NormalGameContinue";
    static constexpr const char* kContinueCloseEvent = "NormalGameFormContinueClose";
    // Seconds between two idle shines, and the share of the blocks that shine.
    static constexpr float kLightEffectSeconds = 4.f;
    static constexpr float kLightEffectShare = 0.2f;

    // One cell's part of a line clear: it dies after `delay` seconds.
    struct CellDeath {
        int x = 0;
        int y = 0;
        float delay = 0.f;
        bool operator==(const CellDeath&) const = default;
    };

    NormalGameMode();
    ~NormalGameMode() override;

    // ---- BaseGameMode ----
    void init(GameLayer* layer) override;
    void initBoardAndBlockMap() override;
    bool isGameOver() override;
    bool isGameWin() override { return false; }
    void saveGameData(bool clear) override;
    void createMode(bool initial) override;
    bool isCanTouchMode(int) override { return true; }
    void handleCheckResult(const MapCheck::CheckResult& result) override;
    bool isGuideCompleted() override { return UserData.guideCompleted; }
    void addScore(int points) override;
    void setScore(int score) override;
    void onUpdate(float dt) override;
    void onInitPre(bool fresh) override;
    void onInitEnd(bool fresh) override;
    void onGameOver() override;
    void onBible(const std::string& event, int value) override;

    // ---- Play and scoring ----
    // The points of a clear: cells times the multiplier of the line count,
    // plus 10 per combo step from the second clearing drop on.
    static int clearPoints(int cells, int lines, int comboCount);
    static int lineMultiplier(int lines);
    // The sound of a clear: "sounds/combo_1.mp3" for more than two lines,
    // else "sounds/dead_N.mp3" with N = the combo count, 1 to 4.
    static std::string clearSound(int lines, int comboCount);
    // Every cleared line dying outward from the dropped piece's cell that
    // completed it (rows, then columns, then boxes), `step` seconds per cell
    // of distance. A cell of a full row and a full column is listed twice.
    static std::vector<CellDeath> deathSchedule(const MapCheck::CheckResult& result, float step);
    // The clear itself: deaths, "AllRemove" for an emptied board, the sound.
    void deleteBlock(const MapCheck::CheckResult& result, float step);
    // The score label, the live period bests, the all-time best's effects
    // and the best tips.
    void onUpdateScore();
    // Opens the daily challenge with its effect once the all-time best
    // reaches the remote threshold.
    void tryUpdateChallengeOpenState();
    // Every 4 s a fifth of the blocks (at least one) shine.
    void tryShowBlockLightEffect(float dt);
    // Every tray slot gets a piece of the type, in distinct game colours.
    void replaceAllMode(int type);
    void bibleCreateSoftHardMode();
    // Never called by the game: parts of the operations above alone.
    int calculateScore(const MapCheck::CheckResult& result) const;
    void tryUpdateGameTime(float dt);
    void replaceCantDownModes();
    void disRow(int n);

    // ---- Game over, revive and result ----
    // The revive video was granted ("NormalGameContinue"): the game comes
    // back. Ignored unless this game over's offer is open.
    void onReviveGranted();
    // The board change of a revive: type-0 pieces and the gravity drop.
    void onContinuePlayADSuccess();
    // The player asked for the revive video.
    void onContinueWatchClicked();
    // The game is over for good; counted once per game over.
    void onUIFormContinueClose();
    void showLoseForm();
    void onUIFormLoseClose();
    void onGameOverShowRateUsOrAD();
    bool isNeedShowRateForm();
    // The popups' callbacks.
    void onDailyTipsClosed();
    void onLoseFormClosed();
    void onLoseFormRestart();
    // The "no_move" animation ended (or could not play).
    void onNoMoveCompleted();
    // The "levelInfo" detail of the finished game.
    std::string levelInfoText() const;

    bool isContinueOfferOpen() const { return _continueOfferOpen; }

    UserGameData gameOverSnapshot;
    UIFormGame* gameForm = nullptr;
    bool gameOverStarted = false;
    bool allTimeBestBroken = false;
    int rateOrAdCount = 0;
    int recordIndex = -1;
    float lightEffectTimer = 0.f;
    float gameTimeAccumulator = 0.f;

protected:
    // ---- The screens, one step each (a test stands in for them) ----
    // The endless display's label and button operations; skipped without it.
    virtual void displayScore(int score, bool animate);
    virtual void displayHistoryScore(int period, bool animate);
    virtual void displayInitHistoryScore();
    virtual void displayChallengeButton(bool open, bool redDot, int requiredScore);
    // A control of the display form by name (null when missing).
    virtual engine::Node* displayControl(const std::string& name);
    // The popups: each opens its form, hands it what it shows and binds its
    // buttons to the mode's callbacks. False when it did not open (or is
    // not of its class).
    virtual bool openContinueOffer(int score);
    virtual bool openLoseForm(int score, const orvel::HistoryScoreInfo& record, bool* showsEffect);
    virtual bool openDailyTips();

    // Runs fn only while the mode and its layer are alive.
    std::function<void()> guarded(std::function<void()> fn);
    // fn after `seconds`, an action on the layer (gone with it).
    void runAfter(float seconds, std::function<void()> fn);
    bool isAlive() const;

private:
    // The display as the endless display; null for another one.
    static UIFormGame* asEndlessDisplay(UIFormBaseGame* form);
    void registerEndCallbacks();
    // "ModeColors" can colour a tray of that many slots.
    static bool hasModeColors(int slots);
    void drawModeColors();
    void playSound(const std::string& path);
    void trackLevelInfo();

    kx::LifeToken _alive;
    // This game over's revive offer is open: a granted video is taken.
    bool _continueOfferOpen = false;
    // This game over was counted (onUIFormContinueClose ran).
    bool _endCounted = false;
};
