/*
 * Keeps a mark beside each box pointer so that a resume reaches just the boxes an earlier pause
 * marked. The pointers are not owned.
 */
#include "orvelCore/ui/UIVideoPlayBoxCache.h"

#include "engine/ui/VideoPlayer.h"
#include "orvelCore/ui/UIVideoPlayBox.h"

namespace kx {

void UIVideoPlayBoxCache::add(UIVideoPlayBox* box) {
    // Adding a box again resets its mark to Playing, so the next resume passes over it.
    if (box) _boxes[box] = Playing;
}

void UIVideoPlayBoxCache::remove(UIVideoPlayBox* box) { _boxes.erase(box); }

void UIVideoPlayBoxCache::pauseAllVideoBoxPlayingStatus() {
    for (auto& [box, mark] : _boxes) {
        if (engine::ui::VideoPlayer* player = box->getPlayer()) player->pause();
        mark = PausedByCache;
    }
}

void UIVideoPlayBoxCache::resumeAllVideoBoxStatus() {
    for (auto& [box, mark] : _boxes) {
        // A box added after the pause still carries Playing and is left alone here.
        if (mark != PausedByCache) continue;
        if (engine::ui::VideoPlayer* player = box->getPlayer()) player->resume();
        mark = Playing;
    }
}

void UIVideoPlayBoxCache::clear() { _boxes.clear(); }

bool UIVideoPlayBoxCache::contains(const UIVideoPlayBox* box) const {
    return _boxes.count(const_cast<UIVideoPlayBox*>(box)) != 0;
}

bool UIVideoPlayBoxCache::isPausedByCache(const UIVideoPlayBox* box) const {
    auto it = _boxes.find(const_cast<UIVideoPlayBox*>(box));
    return it != _boxes.end() && it->second == PausedByCache;
}

}  // namespace kx
