#pragma once
// A video player stand-in: it records what it was asked (file or URL, play, stop, seek, pause,
// resume, looping, aspect ratio, full screen) and keeps the playing state, but shows nothing.
// The platform side (tests, the desktop runner) reports what the player did with
// onPlayEvent(), on the engine thread; play, pause, resume and stop report their own event at
// once. Pause and resume are the node's as well (they also stop and start its schedules); the
// calls made by the scene's life cycle are not recorded and do not change the video's state.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class VideoPlayer : public Widget {
public:
    enum class EventType { PLAYING = 0, PAUSED, STOPPED, COMPLETED, ERROR };
    enum class StyleType { DEFAULT, NONE };
    using ccVideoPlayerCallback = std::function<void(Ref*, EventType)>;

    static VideoPlayer* create();

    void setFileName(const std::string& videoPath);
    const std::string& getFileName() const { return _videoURL; }
    void setURL(const std::string& videoURL);
    const std::string& getURL() const { return _videoURL; }
    // 0 for a file name, 1 for a URL.
    int getSourceType() const { return _videoSource; }

    void setLooping(bool looping);
    bool isLooping() const { return _looping; }
    void setUserInputEnabled(bool enabled) { _userInputEnabled = enabled; }
    bool isUserInputEnabled() const { return _userInputEnabled; }
    void setStyle(StyleType style) { _style = style; }
    StyleType getStyle() const { return _style; }
    void setKeepAspectRatioEnabled(bool enabled);
    bool isKeepAspectRatioEnabled() const { return _keepAspectRatioEnabled; }
    void setFullScreenEnabled(bool enabled);
    bool isFullScreenEnabled() const { return _fullScreenEnabled; }

    // Without a source nothing plays (the request is still recorded).
    virtual void play();
    virtual void stop();
    // Negative or not-a-number times seek to 0.
    virtual void seekTo(float sec);
    void pause() override;
    void resume() override;
    bool isPlaying() const { return _isPlaying; }
    // The time of the last seek (0 after a stop).
    float getSeekTime() const { return _seekTime; }

    void addEventListener(const ccVideoPlayerCallback& callback) { _eventCallback = callback; }
    // The platform reports an event (a number of EventType; others are ignored).
    virtual void onPlayEvent(int event);

    // Every request in order: "setFileName <path>", "setURL <url>", "play", "stop",
    // "seekTo <seconds>", "pause", "resume", "setLooping 0|1", "setKeepAspectRatioEnabled 0|1",
    // "setFullScreenEnabled 0|1".
    const std::vector<std::string>& getRequests() const { return _requests; }
    void clearRequests() { _requests.clear(); }

    void onEnter() override;
    void onExit() override;

protected:
    VideoPlayer() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void record(const std::string& request) { _requests.push_back(request); }

    std::string _videoURL;
    int _videoSource = 0;
    bool _looping = false;
    bool _userInputEnabled = true;
    bool _keepAspectRatioEnabled = false;
    bool _fullScreenEnabled = false;
    StyleType _style = StyleType::DEFAULT;
    bool _isPlaying = false;
    bool _isPaused = false;
    bool _inLifeCycle = false;
    float _seekTime = 0.f;
    std::vector<std::string> _requests;
    ccVideoPlayerCallback _eventCallback;
};

}  // namespace engine::ui
