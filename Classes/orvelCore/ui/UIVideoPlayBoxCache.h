#pragma once

#include <cstddef>
#include <unordered_map>

#include "orvelCore/core/SingletonT.h"

namespace kx {

class UIVideoPlayBox;

// The live video boxes, so that the app pauses every playing video when it
// leaves the foreground and resumes those it paused when it comes back.
// Boxes record themselves when built and leave when destroyed; the form
// system forgets them all when it sets up a new scene's form layers.
//
// Reached through kx::SingletonT<kx::UIVideoPlayBoxCache>; engine thread only.
class UIVideoPlayBoxCache {
public:
    UIVideoPlayBoxCache() = default;
    UIVideoPlayBoxCache(const UIVideoPlayBoxCache&) = delete;
    UIVideoPlayBoxCache& operator=(const UIVideoPlayBoxCache&) = delete;

    // Recorded as playing.
    void add(UIVideoPlayBox* box);
    void remove(UIVideoPlayBox* box);
    // Pauses every recorded box's player and marks the box paused.
    void pauseAllVideoBoxPlayingStatus();
    // Resumes the players of the boxes marked paused and clears the marks.
    void resumeAllVideoBoxStatus();
    void clear();

    bool contains(const UIVideoPlayBox* box) const;
    bool isPausedByCache(const UIVideoPlayBox* box) const;
    std::size_t size() const { return _boxes.size(); }

private:
    enum Mark : int {
        Playing = 0,
        PausedByCache = 1,
    };
    std::unordered_map<UIVideoPlayBox*, int> _boxes;
};

}  // namespace kx
