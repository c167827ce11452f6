#pragma once

#include <vector>

#include "foundation/GameDate.h"

// The endless game mode.
class NormalGameMode {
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
};
