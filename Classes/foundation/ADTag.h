#pragma once
// Reasons of an interstitial request (and the banner), as the ad pacing and
// the remote ad switches know them.

enum class ADTag : int {
    None = 0,
    Banner = 1,
    GameOver = 2,            // after an endless game ends
    SettingsRestart = 3,     // restart from the options form
    SettingsHome = 4,        // home from the options form
    UnlockScreen = 5,        // return to the app
    DailyChallenge = 6,      // a daily-challenge game won or lost
    DailyChallengeExit = 7,  // leaving a daily challenge
};
