/*
 * A set of stateless helpers for the game's screens: calendar and version comparisons, random
 * orders and list containment, and shortcuts for buttons, pop-ups and effects. The button helpers
 * build on each other: the lookup by control name passes its result to the click binding, which
 * also binds the push sound. The effect helpers only forward to the engine's own factories.
 */
#include "foundation/STools.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/base/Clock.h"
#include "engine/scene/Node.h"
#include "foundation/Tools.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

const std::vector<std::string> STools::MonthNameMapping = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

namespace {

// The day number of the Monday that starts the date's week. Weeks are plain
// calendar weeks, worked out from the date alone: a conversion through the
// local clock would read the wrong weekday back in zones whose standard time
// carries the daylight-saving flag (Europe/Dublin in winter), and make
// weeks run from Tuesday to Monday there.
int64_t weekStart(const GameDate& date) {
    // 1 January of year 1 (day 1) was a Monday.
    const int64_t serial = uiData::daySerial(date);
    // Serial 10 gives 9 % 7 = 2 and a week start of 8, which is a Monday like day 1. In C++ the
    // remainder takes the sign of the dividend, so serial 0 gives -1; adding 7 makes it 6 and the
    // start -6, the Monday before day 1.
    int64_t sinceMonday = (serial - 1) % 7;
    if (sinceMonday < 0) sinceMonday += 7;
    return serial - sinceMonday;
}

}  // namespace

bool STools::isSameDay(const GameDate& a, const GameDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool STools::isSameMonth(const GameDate& a, const GameDate& b) { return a.year == b.year && a.month == b.month; }

bool STools::isSameYear(const GameDate& a, const GameDate& b) { return a.year == b.year; }

// Comparing week starts rather than week numbers keeps a week whole when it runs across a month or
// year end.
bool STools::isSameWeek(const GameDate& a, const GameDate& b) {
    return isSameDay(a, b) || weekStart(a) == weekStart(b);
}

// Months count from 0 here, so 0 is JAN and 11 is DEC; anything outside gives an empty text.
std::string STools::GetMonthName(int month) {
    if (month < 0 || static_cast<size_t>(month) >= MonthNameMapping.size()) return std::string();
    return MonthNameMapping[static_cast<size_t>(month)];
}

// Gives 1 when a is newer, -1 when b is newer. Parts compare as numbers from the left, so "1.10.0"
// beats "1.9.5" because 10 > 9. The 0 result means equal, but also that either text did not split
// into three parts, so callers cannot tell the two apart.
int STools::EqualsVersion(const std::string& a, const std::string& b) {
    const std::vector<std::string> partsA = Tools::split(a, ".");
    const std::vector<std::string> partsB = Tools::split(b, ".");
    if (partsA.size() != 3 || partsB.size() != 3) return 0;
    for (size_t i = 0; i < 3; ++i) {
        // strtoll saturates where a plain atoi would overflow.
        const long long x = std::strtoll(partsA[i].c_str(), nullptr, 10);
        const long long y = std::strtoll(partsB[i].c_str(), nullptr, 10);
        if (x > y) return 1;
        if (x < y) return -1;
    }
    return 0;
}

// Gives the numbers 0 to n-1 in random order, each exactly once, by drawing from the numbers left.
// For n = 3 a first pick of 1 leaves {0, 2}. The order follows std::rand and so its seed; the
// erase makes the cost grow with the square of n.
std::vector<int> STools::RandomToVector(int n) {
    std::vector<int> left, order;
    if (n <= 0) return order;
    left.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) left.push_back(i);
    order.reserve(left.size());
    while (!left.empty()) {
        const size_t pick = static_cast<size_t>(std::rand()) % left.size();
        order.push_back(left[pick]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return order;
}

// Counts duplicates: {1, 2} does not contain {1, 1}, because each match is removed from the copy
// and can serve only once. An empty b is contained in every list.
bool STools::IsContain(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() < b.size()) return false;
    std::vector<int> left = a;
    for (int x : b) {
        auto it = std::find(left.begin(), left.end(), x);
        if (it == left.end()) return false;
        left.erase(it);
    }
    return true;
}

void STools::ButtonBindCallback(kx::UIBase* button, std::function<void()> fn, int intervalMs) {
    if (!button || !fn) return;
    // The time of the last accepted click, shared by the copies the button
    // makes of the callback.
    auto last = std::make_shared<int64_t>(0);
    // Tells a first click apart from one at time 0, so the first is taken even when the clock
    // reads less than intervalMs.
    auto accepted = std::make_shared<bool>(false);
    button->setTouchEndCallback([fn = std::move(fn), intervalMs, last, accepted](kx::UIBase*) {
        const int64_t now = engine::Clock::nowMicros() / 1000;
        // A clock set back behind the last click must not lock the button.
        if (*accepted && now >= *last && now - *last < intervalMs) return;
        *accepted = true;
        *last = now;
        // The time is stored before fn runs, so a click arriving from inside fn is already held
        // back. Ignored clicks do not move the time: with an interval of 300, clicks at 1000, 1200
        // and 1350 run fn at 1000 and 1350.
        fn();
    });
    ButtonBindSound(button, kButtonPushSound);
}

kx::UIBase* STools::ButtonBindCallback(kx::UIBase* form, const std::string& controlName, std::function<void()> fn,
                                       int intervalMs) {
    if (!form) return nullptr;
    kx::UIBase* button = form->findChildByName(form->getFormName(), controlName);
    // A control that is not found stays null; the overload then binds nothing, and the caller gets
    // the null back.
    ButtonBindCallback(button, std::move(fn), intervalMs);
    return button;
}

void STools::ButtonBindSound(kx::UIBase* button, const std::string& soundPath) {
    if (!button) return;
    button->setTouchEnterCallback([soundPath](kx::UIBase*) {
        kx::SingletonT<kx::SoundManager>::getInstance()->playSound(soundPath, false, 1.0f, nullptr);
    });
}

void STools::PopFormRunOutAction(const std::string& formName) {
    for (kx::UIBase* popUp : kx::SingletonT<kx::UIManager>::getInstance()->getPopUpForms()) {
        if (popUp->getFormName() == formName) {
            popUp->runOutAction();
            // Only the first form with the name is run out, and leaving at once means the loop
            // does not go on over a list that the action may have changed.
            return;
        }
    }
}

void STools::RemoveChildByNameIfExist(engine::Node* node, const std::string& name) {
    if (node && node->getChildByName(name)) node->removeChildByName(name, true);
}

kx::AniPlayer* STools::CreateAniPlayer(const kx::AnimationID& id) { return kx::AniPlayer::create(id); }

kx::Spine* STools::CreateSpine(const std::string& skeletonName) { return kx::Spine::create(skeletonName, ""); }

kx::ParticleGroup* STools::CreateParticle(const std::string& effectName) {
    return kx::SingletonT<kx::ExtendParticleDataManager>::getInstance()->createParticleGroupByName(effectName);
}
