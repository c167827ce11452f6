#pragma once

// What the play scene's back key needs of the daily-challenge display
// ("newbattle", UIFormChallenge): leaving the challenge for the endless game
// once the player confirmed it.
class BackKeyChallengeDisplay {
public:
    virtual ~BackKeyChallengeDisplay() = default;
    virtual void backToNormalGame() = 0;
};
