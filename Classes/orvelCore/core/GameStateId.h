#pragma once

// Scene ids of the scene registry.
struct GameStateId {
    enum : int {
        Cover = 2,  // the title scene
        Game = 4,   // the play scene
    };
};
