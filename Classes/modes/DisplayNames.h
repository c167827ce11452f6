#pragma once

// The names the play layer and the modes send to the in-game display, with
// their parameter keys and the priorities the displays register.
namespace DisplayNames {

// Animations (AnimationPlayBuffer).
inline constexpr const char* ComboText = "ComboText";              // "pos", "comboCount"
inline constexpr const char* MultipleDisTips = "MultipleDisTips";  // "multipleDisCount"
inline constexpr const char* BreakHistoryTips = "BreakHistoryTips";  // "breakIndex"
inline constexpr const char* HistoryTips = "HistoryTips";
inline constexpr const char* AllRemove = "AllRemove";

// Priorities on the endless display ("battle") and the challenge display
// ("newbattle"; it registers only the first two, both at -1).
inline constexpr int ComboTextPriority = -1;
inline constexpr int MultipleDisTipsPriority = 1;
inline constexpr int MultipleDisTipsChallengePriority = -1;
inline constexpr int BreakHistoryTipsPriority = 2;
inline constexpr int HistoryTipsPriority = -1;
inline constexpr int AllRemovePriority = -1;

// Display functions (CallFunctionBuffer), registered by the endless display.
inline constexpr const char* SetRotateTipsVisible = "setRotateTipsVisible";        // "index", "isVisible"
inline constexpr const char* SetAllRotateTipsVisible = "setAllRotateTipsVisible";  // "isVisibles"
inline constexpr const char* SetAllBombTipsVisible = "setAllBombTipsVisible";      // "isVisibles"
inline constexpr const char* RefreshRotatePropCount = "refreshRotatePropCount";
inline constexpr const char* SetBombTipsVisible = "setBombTipsVisible";
inline constexpr const char* RefreshBombPropCount = "refreshBombPropCount";

// Parameter keys.
inline constexpr const char* Pos = "pos";
inline constexpr const char* ComboCount = "comboCount";
inline constexpr const char* MultipleDisCount = "multipleDisCount";
inline constexpr const char* BreakIndex = "breakIndex";
inline constexpr const char* Index = "index";
inline constexpr const char* IsVisible = "isVisible";
inline constexpr const char* IsVisibles = "isVisibles";

}  // namespace DisplayNames
