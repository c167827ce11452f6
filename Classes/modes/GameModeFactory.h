#pragma once

class BaseGameMode;

// The mode object of a game-mode number (0 endless, 1 daily challenge,
// 2 fill-the-shape, 3 endless tutorial, 4 challenge tutorial), new, with its
// start values; null for a number no mode class answers. Each mode adds its
// case here.
BaseGameMode* createGameMode(int mode);
