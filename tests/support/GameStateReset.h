#pragma once
// The process-wide state of the game that outlives a test: flags kept in
// statics, managers reached through kx::SingletonT (which live until the
// process ends) and what they had scheduled on the director. Puts them back
// in the state a fresh process starts with, so that a test passes the same
// whichever tests ran before it in the same process. DirectorHarness and the
// journeys' runs call it right after each reset of the director.

namespace testsupport {

void resetGameState();

}  // namespace testsupport
