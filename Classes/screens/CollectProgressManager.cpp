/*
 * Shows a month's finished days as a count, a bar and a trophy, and celebrates when a milestone is
 * reached. The controls are looked up once, then the count decides between a still picture and an
 * animated step from the day before. In the animated case control passes through callbacks: the
 * bar's end updates the labels and may start the unlock, whose end plays an effect and opens the
 * collection after a delay. Life tokens taken at the start guard the callbacks that could outlast
 * the manager or the form.
 */
#include "screens/CollectProgressManager.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/ProgressUpdateHelper.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIProgressBar.h"
#include "screens/UIFormCollect.h"

namespace {

constexpr int kFullCount = 25;

// Null for a missing form, a missing element and an element of another type alike, so callers need
// a single test.
template <class T>
T* findIn(kx::UIBase* form, const std::string& name) {
    return form ? dynamic_cast<T*>(form->findChildByName(form->getFormName(), name)) : nullptr;
}

// The unlock animation of a milestone and the idle that follows it.
const char* unlockAnimation(int milestone) {
    switch (milestone) {
        case 5:
            return "show1_2";
        case 15:
            return "show2_3";
        case 25:
            return "show3_4";
        default:
            return nullptr;
    }
}

// The default stands for 25 here: playUnlock has already turned away values without an unlock
// animation.
const char* unlockedIdle(int milestone) {
    switch (milestone) {
        case 5:
            return "stand2";
        case 15:
            return "stand3";
        default:
            return "stand4";
    }
}

// The collection after an unlock; the form takes touches again whether the
// collection could be built or not.
void openCollection(kx::UIBase* form) {
    kx::UIBase* popUp = kx::SingletonT<kx::UIManager>::getInstance()->popUpFormByName(
        CollectProgressManager::kCollectionForm, false);
    if (auto* collect = dynamic_cast<UIFormCollect*>(popUp)) collect->initUI(true);
    // Gives back the touches that playUnlock's listener took away before the delay.
    form->setTouchEnable(true);
}

}  // namespace

CollectProgressManager::CollectProgressManager() : _alive(kx::makeLifeToken()) {}

// The bar animator may outlive the manager on its form; its callback checks
// the manager's token first.
CollectProgressManager::~CollectProgressManager() = default;

// A count that sits on a milestone already works towards the next one: 4 gives 5, 5 gives 15, 15
// gives 25. From 25 on the limit stays 25.
int CollectProgressManager::getLimit(int count) {
    if (count >= 15) return 25;
    if (count < 5) return 5;
    return 15;
}

std::string CollectProgressManager::getUnlockStandAnimName(int count) {
    if (count >= 15) return "stand3_4";
    if (count < 5) return "stand1_2";
    return "stand2_3";
}

void CollectProgressManager::init(kx::UIBase* form, const std::string& barName, const std::string& countLabelName,
                                  const std::string& milestoneLabelName, const std::string& trophyParentName,
                                  bool animated) {
    _form = form;
    _formAlive = form ? form->getLifeToken() : kx::WeakLifeToken();
    _bar = findIn<kx::UIProgressBar>(form, barName);
    _countLabel = findIn<kx::UILabelTTF>(form, countLabelName);
    _milestoneLabel = findIn<kx::UILabelTTF>(form, milestoneLabelName);
    _trophyParent = findIn<kx::UIBase>(form, trophyParentName);
    // The animator has to exist before initUI, which may start it straight away.
    _barAnimator = ProgressUpdateHelper::Create(form, _bar);
    initUI(ChallengeGameMode::UserData.getMonthFinishCount(), animated);
}

void CollectProgressManager::setCount(int count) {
    if (_countLabel) _countLabel->setString(count);
}

void CollectProgressManager::setMilestone(int milestone) {
    if (_milestoneLabel) _milestoneLabel->setString(milestone);
}

void CollectProgressManager::initUI(int count, bool animated) {
    // Only the shown value is capped; the uncapped count is still needed below, where anything
    // above 25 is shown without animation.
    const int f = std::clamp(count, 0, kFullCount);
    std::string idle;
    if (f == 0) {
        setCount(0);
        setMilestone(5);
        if (_bar) _bar->setPercent(0.f, false);
        idle = "stand1_2";
    } else if (!animated || count > kFullCount) {
        const int milestone = getLimit(f);
        setCount(f);
        setMilestone(milestone);
        if (f == kFullCount) {
            if (_bar) _bar->setPercent(100.f, false);
            idle = "stand4";
        } else {
            if (_bar) _bar->setPercent(static_cast<float>(f), static_cast<float>(milestone), false);
            idle = getUnlockStandAnimName(f);
        }
    } else {
        // The state before the day just finished: a count that has just
        // reached a milestone still shows that milestone.
        const int milestone = getLimit(f - 1);
        // For a fifth day the limit of 4 is 5, so the label shows 4 and the bar runs from 4 to 5
        // of 5. For a sixth day the limit of 5 is 15 and the bar runs from 5 to 6 of 15.
        setCount(f - 1);
        setMilestone(milestone);
        if (_barAnimator) {
            kx::WeakLifeToken alive = _alive;
            // The weak token travels beside `this` and is tested first, so the pointer is not used
            // once the manager is gone.
            _barAnimator->setOnFinishCallback([this, alive, f, milestone] {
                if (!alive.expired()) onBarFilled(f, milestone);
            });
            _barAnimator->start(static_cast<float>(f - 1), static_cast<float>(f), static_cast<float>(milestone),
                                kBarSpeed);
        }
        idle = getUnlockStandAnimName(f - 1);
    }
    showTrophy(idle);
}

void CollectProgressManager::showTrophy(const std::string& idle) {
    if (!_trophyParent) return;
    kx::Spine* trophy = kx::Spine::create(kTrophySkeleton, "");
    if (!trophy) return;
    const GameDate date = kx::SingletonT<uiData>::getInstance()->getCurrentGameDate();
    // The skins are named by the plain month number, without a leading zero: March is "3".
    trophy->setSkin(std::to_string(date.month));
    trophy->setAnimation(0, idle, true);
    _trophyParent->addChild(trophy);
    _trophy = trophy;
}

void CollectProgressManager::onBarFilled(int f, int milestone) {
    if (!formAlive()) return;
    // Cleared before the bar may be started again below, so that the second fill does not come
    // back here and repeat the unlock.
    _barAnimator->setOnFinishCallback(nullptr);
    setCount(f);
    if (f != milestone) return;
    // After the fifth day the milestone becomes 15 and the bar refills from 0 to 5 of 15 while the
    // trophy unlocks. At 25 there is no next milestone, so the bar stays full.
    if (milestone < kFullCount) {
        const int next = getLimit(milestone);
        setMilestone(next);
        _barAnimator->start(0.f, static_cast<float>(f), static_cast<float>(next), kBarSpeed);
    }
    playUnlock(f);
}

void CollectProgressManager::playUnlock(int milestone) {
    const char* animation = unlockAnimation(milestone);
    if (!animation || !_trophy || !formAlive()) return;
    kx::Spine* trophy = _trophy;
    // Without a running animation there would be no end to wait for, so no listener is set and the
    // collection stays closed.
    if (!trophy->setAnimation(0, animation, false)) return;
    kx::UIBase* form = _form;
    kx::WeakLifeToken formAlive = _formAlive;
    const std::string idle = unlockedIdle(milestone);
    // Runs only while the trophy exists.
    trophy->setCompleteListener(
        [trophy, form, formAlive, idle](spine::TrackEntry*) {
            trophy->setAnimation(0, idle, true);
            trophy->setCompleteListener(nullptr, nullptr);
            if (formAlive.expired()) return;
            // The effect is optional: a missing parent element or particle group skips only the
            // effect, and the collection still opens.
            if (kx::UIBase* parent = findIn<kx::UIBase>(form, kEffectParentName)) {
                if (kx::ParticleGroup* effect =
                        kx::SingletonT<kx::ExtendParticleDataManager>::getInstance()->createParticleGroupByName(
                            kUnlockEffect)) {
                    effect->setPosition(0.f, 0.f);
                    parent->addChild(effect);
                }
            }
            // Touches stay off through the delay, so the player cannot press anything on the form
            // before the collection appears.
            form->setTouchEnable(false);
            // An action of the form: dropped when the form goes first.
            form->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kCollectionDelay), engine::CallFunc::create([form] { openCollection(form); })}));
        },
        nullptr);
}
