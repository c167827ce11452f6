/*
 * Turns each playback request into a log entry and a change of state. Play, stop, pause and resume
 * go through onPlayEvent(), which the platform calls too and which alone sets _isPlaying and
 * _isPaused and tells the listener. An explicit request is logged before its effect is decided, so
 * one that changes nothing still shows up. _inLifeCycle tells pause and resume calls made while
 * entering or leaving the scene from explicit ones.
 */
#include "engine/ui/VideoPlayer.h"

#include <cmath>
#include <cstdio>

namespace engine::ui {

VideoPlayer* VideoPlayer::create() {
    auto* v = new VideoPlayer();
    if (v->init()) {
        v->autorelease();
        return v;
    }
    v->release();
    return nullptr;
}

void VideoPlayer::setFileName(const std::string& videoPath) {
    record("setFileName " + videoPath);
    // File name and URL share this field and _videoSource tells them apart, so the later call
    // wins. The playing state is left alone.
    _videoURL = videoPath;
    _videoSource = 0;
}

void VideoPlayer::setURL(const std::string& videoURL) {
    record("setURL " + videoURL);
    _videoURL = videoURL;
    _videoSource = 1;
}

void VideoPlayer::setLooping(bool looping) {
    record(std::string("setLooping ") + (looping ? "1" : "0"));
    _looping = looping;
}

void VideoPlayer::setKeepAspectRatioEnabled(bool enabled) {
    record(std::string("setKeepAspectRatioEnabled ") + (enabled ? "1" : "0"));
    _keepAspectRatioEnabled = enabled;
}

void VideoPlayer::setFullScreenEnabled(bool enabled) {
    record(std::string("setFullScreenEnabled ") + (enabled ? "1" : "0"));
    _fullScreenEnabled = enabled;
}

void VideoPlayer::play() {
    record("play");
    if (_videoURL.empty()) return;
    onPlayEvent(int(EventType::PLAYING));
}

void VideoPlayer::stop() {
    record("stop");
    // A player that is neither playing nor paused logs the request and resets the seek time, but
    // reports no STOPPED.
    const bool active = _isPlaying || _isPaused;
    _seekTime = 0.f;
    if (active) onPlayEvent(int(EventType::STOPPED));
}

void VideoPlayer::seekTo(float sec) {
    // The negated comparison catches not-a-number; infinity passes it and needs the second test.
    if (!(sec >= 0.f) || !std::isfinite(sec)) sec = 0.f;
    char buf[48];
    // %g drops trailing zeros: 12.5 is logged as "seekTo 12.5" and 3 as "seekTo 3".
    std::snprintf(buf, sizeof buf, "seekTo %g", double(sec));
    record(buf);
    _seekTime = sec;
}

void VideoPlayer::pause() {
    // Runs in either case, because the node has to pause with its scene; what follows is for
    // explicit requests.
    Widget::pause();
    if (_inLifeCycle) return;
    record("pause");
    if (_isPlaying) onPlayEvent(int(EventType::PAUSED));
}

void VideoPlayer::resume() {
    Widget::resume();
    if (_inLifeCycle) return;
    record("resume");
    // Only a paused video continues; a stopped one needs play().
    if (_isPaused) onPlayEvent(int(EventType::PLAYING));
}

void VideoPlayer::onPlayEvent(int event) {
    // The number is checked before the cast. Afterwards at most one flag is true: 0 sets
    // _isPlaying, 1 sets _isPaused, and 2 to 4 clear both.
    if (event < int(EventType::PLAYING) || event > int(EventType::ERROR)) return;
    const auto e = EventType(event);
    _isPlaying = e == EventType::PLAYING;
    _isPaused = e == EventType::PAUSED;
    if (!_eventCallback) return;
    retain();
    _eventCallback(this, e);
    release();
}

void VideoPlayer::onEnter() {
    _inLifeCycle = true;
    Widget::onEnter();
    _inLifeCycle = false;
}

void VideoPlayer::onExit() {
    _inLifeCycle = true;
    Widget::onExit();
    _inLifeCycle = false;
}

Widget* VideoPlayer::createCloneInstance() { return VideoPlayer::create(); }

void VideoPlayer::copySpecialProperties(Widget* model) {
    auto* v = dynamic_cast<VideoPlayer*>(model);
    if (!v) return;
    // Assigned without the setters, so the copy's request log stays empty; its playing state is
    // not taken over.
    _videoURL = v->_videoURL;
    _videoSource = v->_videoSource;
    _looping = v->_looping;
    _userInputEnabled = v->_userInputEnabled;
    _keepAspectRatioEnabled = v->_keepAspectRatioEnabled;
    _fullScreenEnabled = v->_fullScreenEnabled;
    _style = v->_style;
    _eventCallback = v->_eventCallback;
}

}  // namespace engine::ui
