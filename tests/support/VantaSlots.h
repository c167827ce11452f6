#pragma once
// Empties every callback slot of VantaSDK, so that a test starts and ends
// without the game's or another test's handlers.

namespace testsupport {

void clearVantaSlots();

}  // namespace testsupport
