#pragma once

#include <string>

#include "orvelCore/core/NullClass.h"

namespace kx {
class Spine;
class UIBase;
class UILabelTTF;
class UIProgressBar;
}  // namespace kx

class ProgressUpdateHelper;

// The month's trophy progress, shown on four controls of a form: the days
// of the current game month finished so far (counted towards the trophy),
// the next milestone (5, 15 or 25), a bar of the count against that
// milestone and the month's trophy, the skeleton "daily_unlock" in the
// month's skin. The trophy has four stages, reached at 1, 5, 15 and 25 days.
//
// Animated, the display starts from the day before the newest one and fills
// the bar to it; reaching a milestone exactly plays the trophy's unlock, the
// effect "xzg_1" under the form's element "or6" and then opens the trophy
// collection "collect".
//
// A plain object kept by value by the form that uses it. Its deferred work
// checks the manager's and the form's life, so a manager or form that is gone
// by then is never touched. Controls missing from the form are skipped.
// Engine thread only.
class CollectProgressManager {
public:
    static constexpr const char* kTrophySkeleton = "daily_unlock";
    static constexpr const char* kUnlockEffect = "xzg_1";
    static constexpr const char* kEffectParentName = "or6";
    static constexpr const char* kCollectionForm = "collect";
    // The bar animator's speed factor.
    static constexpr float kBarSpeed = 2.f;
    // From the end of the unlock to the collection opening.
    static constexpr float kCollectionDelay = 0.5f;

    CollectProgressManager();
    ~CollectProgressManager();
    CollectProgressManager(const CollectProgressManager&) = delete;
    CollectProgressManager& operator=(const CollectProgressManager&) = delete;

    // Finds the controls among the form's elements (by the form's data
    // name), makes the bar animator on the form and shows the number of
    // finished days of the current game month.
    void init(kx::UIBase* form, const std::string& barName, const std::string& countLabelName,
              const std::string& milestoneLabelName, const std::string& trophyParentName, bool animated);
    // Shows `count` finished days. Not animated (or above 25): the count
    // capped at 25 against its milestone. Animated (1 to 25): count - 1
    // against the milestone of the day just finished, then the bar fills to
    // count and, at 5, 15 or 25, the trophy unlocks.
    void initUI(int count, bool animated);
    // The unlock of milestone 5, 15 or 25; any other value starts nothing.
    void playUnlock(int milestone);

    // The next milestone for a count: 5 below 5, 15 below 15, else 25.
    static int getLimit(int count);
    // The trophy's idle while working towards getLimit(count).
    static std::string getUnlockStandAnimName(int count);

    kx::Spine* getTrophy() const { return _trophy; }
    ProgressUpdateHelper* getBarAnimator() const { return _barAnimator; }

private:
    // The end of the bar's fill to f (the previous milestone m).
    void onBarFilled(int f, int milestone);
    void showTrophy(const std::string& idle);
    void setCount(int count);
    void setMilestone(int milestone);
    bool formAlive() const { return _form && !_formAlive.expired(); }

    kx::UIBase* _form = nullptr;
    kx::WeakLifeToken _formAlive;
    kx::UILabelTTF* _countLabel = nullptr;
    kx::UILabelTTF* _milestoneLabel = nullptr;
    kx::UIProgressBar* _bar = nullptr;
    kx::UIBase* _trophyParent = nullptr;
    kx::Spine* _trophy = nullptr;
    ProgressUpdateHelper* _barAnimator = nullptr;
    kx::LifeToken _alive;
};
