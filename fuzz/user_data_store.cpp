// Any text as every stored text of the user data and the mode records, and
// the first bytes as their stored numbers, then the loads, the date update,
// the queries and a save.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "board/ModeRotate.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/NormalGameMode.h"

namespace {

// Reads the index-th 4-byte group in the machine's byte order, or gives 0 when the input ends
// before the group does. With 10 bytes, index 1 reads bytes 4 to 7, while index 2 would need 12
// bytes and gives 0. The memcpy avoids a misaligned read.
int intAt(const uint8_t* data, size_t size, size_t index) {
    int32_t v = 0;
    if (size >= (index + 1) * 4) std::memcpy(&v, data + index * 4, 4);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initializer runs once, and sets the file path before the first getInstance() call
    // below.
    static bool ready = [] {
        engine::setLogSink([](const std::string&) {});
        engine::UserDefault::setFilePath("/tmp/fuzz_user_data_store.json");
        return true;
    }();
    (void)ready;
    engine::UserDefault& store = *engine::UserDefault::getInstance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // All eight keys get the same whole input, including the leading bytes that also serve as
    // numbers.
    for (const char* key : {"GridData", "ModeData", "HistoryScore", "BreakHistoryScore", "ModeColors",
                            "ChallengeGridData", "ChallengeModeData", "Challenge"})
        store.setStringForKey(key, text);
    // The position in this list picks the bytes: "Day" takes bytes 0 to 3 and "RotatePropCount"
    // bytes 28 to 31. Groups 8, 9 and 10 are used further down, so reordering the list changes
    // what a saved input means.
    const char* numbers[] = {"Day", "FirstGameDay", "PopUpRateFormDay", "Year", "Month", "Week", "GameScore",
                             "RotatePropCount"};
    for (size_t i = 0; i < sizeof numbers / sizeof numbers[0]; ++i)
        store.setIntegerForKey(numbers[i], intAt(data, size, i));

    uiData user;
    user.loadUserData();
    user.updateGameDate();
    (void)user.canPopupRateForm(true);
    (void)user.canPopupRateFormOld();
    // The level number is taken unchecked from the input, so it may be negative or very large when
    // finish() runs.
    ChallengeGameMode::SelectLevel = intAt(data, size, 8);
    ChallengeGameMode::UserData.finish();
    (void)ChallengeGameMode::UserData.getMonthNoPassDayOrToday();
    (void)ChallengeGameMode::UserData.getMonthNoPassDay(intAt(data, size, 9));
    (void)ChallengeGameMode::UserData.getFristFinishYearMon();
    NormalGameMode::UserData.tryUpdateRankRedTipsState();
    ModeRotate::UserData.changeCount(intAt(data, size, 10));
    // Saving comes last, so it works on the state left by the date update, finish() and the count
    // change.
    user.saveUserData();
    NormalGameMode::UserData.save();
    ChallengeGameMode::UserData.save();
    return 0;
}
