#pragma once
// Each test of this folder's end-of-game popups starts on a running play
// scene (orvel::GameScene, endless mode) at 28 May 2026 12:00 UTC (a fake
// clock), with a captured log, an empty settings store, fresh user data and
// game-mode records, an empty audio engine, a scripted Java side (remote
// settings answered by `remoteInts`, every other call recorded) and the
// game's form classes registered over the default widgets.
//
// Form data ("continue", "lose", "sure", "rate_us", "player_id" and the display forms
// "battle" and "newbattle", which stay plain forms here): every "bt" is a
// button, every "tb" a label (bitmap font for "tb2", TrueType otherwise),
// every "or" an animation box. The locked tip "or14" of "battle" (with its
// label "tb7") comes in with game action 9; panels "or1" come in with
// action 0 and go with action 1. The nickname entry's field "tb1" has the
// placeholder key kPlaceholderKey; its tip "tb5" sits under "tpl", an
// element without a control.
//
// Languages "zh" (the base) and "en" (current): kPlaceholderKey and
// kNickNameKey have English texts.
//
// Labels: "tb2" in a bitmap font of digits, the others TrueType in the
// system font.
//
// Game actions: 0 fade in over 0.1 s; 1 fade out over 0.1 s, then the popup
// closes; 5 fade out over 0.3 s; 9 fade in 0.1 s, hold 1.5 s, fade out
// 0.2 s (ends at opacity 0); 101 fade in 0.1 s, hold 0.3 s, fade out 0.1 s.
//
// The skeleton "dailybt_chain" (animations "lock_stand" 1 s and
// "unlock_show" 0.5 s) is in the in-memory assets unless a test removes it
// (then call clearSkeletonCache()).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "jni/InProcessJava.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "support/DirectorHarness.h"
#include "support/FakeClockScope.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"
#include "support/TempSettingsFile.h"

namespace screens_test {

inline constexpr const char* kPlaceholderKey = "请输入昵称";
inline constexpr const char* kPlaceholderText = "Enter a nickname";
inline constexpr const char* kNickNameKey = "玩家";
inline constexpr const char* kNickNameText = "Player";

// Microseconds of a UTC date and time.
int64_t utcMicros(int year, int month, int day, int hour = 12);

class EndPopUpsTest : public ::testing::Test {
protected:
    EndPopUpsTest();
    ~EndPopUpsTest() override;

    // Opens the popup as the game does (popUpFormByName, no blur).
    template <class T>
    T* popUp(const std::string& name) {
        return dynamic_cast<T*>(ui->popUpFormByName(name, false));
    }
    kx::UIBase* child(kx::UIBase* form, const std::string& name) const {
        return form ? form->findChildByName(form->getFormName(), name) : nullptr;
    }
    // The centre of an element in GL space (where a tap hits it).
    engine::Vec2 centreOf(kx::UIBase* element) const;
    // A real tap on the element's centre: down, a frame, up, a frame.
    void tap(kx::UIBase* element);
    // Moves the clock and the frames on by `seconds` (whole frames).
    void wait(float seconds);
    // The audio engine's plays since the test began, by path.
    std::vector<std::string> soundsPlayed() const;
    // The Java calls of that method name.
    size_t javaCallCount(const std::string& method) const;
    // Forgets the loaded skeletons (after changing the assets).
    static void clearSkeletonCache();
    // Today's date again from the clock (after moving it).
    static void readToday();

    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    testsupport::FakeClockScope clock;
    testsupport::TempSettingsFile settings;
    engine::InProcessJava java;
    std::map<std::string, int> remoteInts;
    kx::UIManager* ui;
    orvel::GameScene* scene = nullptr;

private:
    int savedMode = 0;
    int savedIntoState = 0;
    int savedLevel = 0;
};

}  // namespace screens_test
