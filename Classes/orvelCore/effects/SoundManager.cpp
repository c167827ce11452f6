/*
 * Starts, stops and mutes sound effects and one music track through AudioEngine, keeping the
 * returned ids so that later calls can reach what is playing. Effects go through the two playSound
 * overloads, which share the start counts that update empties each frame; loops started by path
 * are also kept in _loopSounds, where setSoundCanPlay finds them. The music track lives in
 * _musicId. During a cross-fade the outgoing track moves to _previousMusicId, where stepMix lowers
 * it and endMix stops it.
 */
#include "orvelCore/effects/SoundManager.h"

#include "engine/io/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/InputStream.h"

namespace kx {

using engine::AudioEngine;

namespace {
engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
}  // namespace

SoundManager::SoundManager() { scheduleFrameUpdate(); }

// The frame update and a running cross-fade are both scheduled with this object as target, so one
// call drops both before a callback could reach a destroyed manager.
SoundManager::~SoundManager() { scheduler()->unscheduleAllForTarget(this); }

void SoundManager::scheduleFrameUpdate() { scheduler()->scheduleUpdate(this, 0, false); }

bool SoundManager::initWithFile(const std::string& path) {
    InputStream stream(path);
    if (stream.invalid()) {
        _soundList.clear();
        DataFileReport::checkStream(path, stream);
        return false;
    }
    const bool read = init(stream);
    DataFileReport::checkStream(path, stream);
    return read;
}

bool SoundManager::init(InputStream& s) {
    _soundList.clear();
    const int n = s.ReadJInt16();
    for (int i = 0; i < n; ++i) {
        std::string name = s.ReadStringUTF8();
        // Tested before the entry is stored, so a name cut off by the end of the data does not
        // enter the list.
        if (s.overrun()) break;
        _soundList.push_back(kSoundFolder + name);
    }
    return !s.overrun();
}

int SoundManager::playSound(const std::string& path, bool loop, float volumeFactor,
                            const engine::AudioProfile* profile) {
    if (!_soundCanPlay && !loop) return AudioEngine::INVALID_AUDIO_ID;
    if (path.empty()) return AudioEngine::INVALID_AUDIO_ID;
    // The old loop is stopped before the limit is asked, so a refused start leaves the path silent
    // instead of keeping the old loop.
    if (loop) setLoopSoundStop(path);
    int id = AudioEngine::INVALID_AUDIO_ID;
    // The test itself counts a start, so it is made only while limiting is on.
    if (!_limitAudioCountPerFrame || isConformToAudioCountPerFrame(path))
        id = AudioEngine::play2d(path, loop, _soundVolume * volumeFactor, profile);
    if (loop) {
        if (!_soundCanPlay) {
            AudioEngine::setVolume(id, 0.f);
            AudioEngine::pause(id);
        }
        _loopSounds[path] = id;
    }
    return id;
}

void SoundManager::playSound(int index, bool loop) {
    if (index < 0 || index >= static_cast<int>(_soundList.size()) || !_soundCanPlay) return;
    const std::string& path = _soundList[static_cast<size_t>(index)];
    if (_limitAudioCountPerFrame && !isConformToAudioCountPerFrame(path)) return;
    AudioEngine::play2d(path, loop, _soundVolume);
}

void SoundManager::setLoopSoundStop(const std::string& path) {
    auto it = _loopSounds.find(path);
    if (it != _loopSounds.end()) AudioEngine::stop(it->second);
}

void SoundManager::setSoundStop(int audioId) { AudioEngine::stop(audioId); }
void SoundManager::setAllSoundStop() { AudioEngine::stopAll(); }
void SoundManager::pauseAll() { AudioEngine::pauseAll(); }
void SoundManager::resumeAll() { AudioEngine::resumeAll(); }

void SoundManager::preloadSound(const std::string& path) {
    if (!path.empty()) AudioEngine::preload(path);
}

void SoundManager::preloadMusic(const std::string& path) {
    if (!path.empty()) AudioEngine::preload(path);
}

void SoundManager::unloadEffect(const std::string& path) {
    if (!path.empty()) AudioEngine::uncache(path);
}

void SoundManager::preloadAllEditorSound() {
    for (const std::string& path : _soundList) preloadSound(path);
}

void SoundManager::unloadAllEffectFromEditor() {
    // This ends the music too, which plays through the same engine. It comes first so that no
    // sound is still playing when its data is uncached.
    AudioEngine::stopAll();
    for (const std::string& path : _soundList) unloadEffect(path);
}

void SoundManager::playMusic(const std::string& path, bool loop, float volumeFactor,
                             const engine::AudioProfile* profile, bool force) {
    if (path.empty()) return;
    // The path is kept after setMusicStop, so starting the same track again needs force.
    if (!force && path == _musicPath) return;
    _musicPath = path;
    _musicLoop = loop;
    _musicVolumeFactor = volumeFactor;
    if (profile)
        _musicProfile = *profile;
    else
        _musicProfile.reset();
    AudioEngine::stop(_musicId);
    _musicId = AudioEngine::play2d(path, loop, _musicCanPlay ? _musicVolume * volumeFactor : 0.f, musicProfile());
}

void SoundManager::playMusicMix(float seconds, const std::string& path, bool loop, float volumeFactor) {
    if (path.empty() || path == _musicPath) return;
    // A fade still running must end before _previousMusicId is overwritten below; otherwise the id
    // of its outgoing track would be lost and that track would not be stopped by endMix.
    endMix();
    _musicPath = path;
    _musicLoop = loop;
    _musicVolumeFactor = volumeFactor;
    _musicProfile.reset();
    _previousMusicId = _musicId;
    _musicId = AudioEngine::play2d(path, loop, _musicCanPlay ? _musicVolume * volumeFactor : 0.f);
    // Nothing to fade while music is off, for an old track that is not
    // playing, or for no time (a time that is not a number included).
    if (!_musicCanPlay || AudioEngine::getState(_previousMusicId) == AudioEngine::AudioState::ERROR ||
        !(seconds > 0.f)) {
        endMix();
        return;
    }
    _mixSeconds = seconds;
    _mixElapsed = 0.f;
    // The fade starts from the volume the engine reports and not from _musicVolume, because the
    // old track may have been started with a factor of its own.
    _mixStartVolume = AudioEngine::getVolume(_previousMusicId);
    scheduler()->schedule([this](float dt) { stepMix(dt); }, this, kMixStep, engine::Scheduler::REPEAT_FOREVER, 0.f,
                          false, kMixScheduleKey);
}

void SoundManager::stepMix(float dt) {
    _mixElapsed += dt;
    // Written as a negated less-than so that an elapsed time that is not a number ends the fade
    // instead of letting it run on.
    if (!(_mixElapsed < _mixSeconds)) {
        endMix();
        return;
    }
    // The fall is linear: from 0.4 over 2 s, 0.5 s in gives 0.4 x (1 - 0.25) = 0.3.
    AudioEngine::setVolume(_previousMusicId, _mixStartVolume * (1.f - _mixElapsed / _mixSeconds));
}

void SoundManager::endMix() {
    scheduler()->unschedule(kMixScheduleKey, this);
    if (_previousMusicId != 0) AudioEngine::stop(_previousMusicId);
    _previousMusicId = 0;
}

void SoundManager::setMusicStop() { AudioEngine::stop(_musicId); }

void SoundManager::setMusicPause() {
    if (!_musicCanPlay) return;
    endMix();
    AudioEngine::setVolume(_musicId, 0.f);
    AudioEngine::pause(_musicId);
}

void SoundManager::setMusicResume() {
    if (!_musicCanPlay) return;
    AudioEngine::setVolume(_musicId, _musicVolume);
    AudioEngine::resume(_musicId);
}

void SoundManager::setSoundCanPlay(bool on) {
    if (on == _soundCanPlay) return;
    _soundCanPlay = on;
    for (const auto& [path, id] : _loopSounds) {
        if (on) {
            AudioEngine::setVolume(id, _soundVolume);
            AudioEngine::resume(id);
        } else {
            AudioEngine::setVolume(id, 0.f);
            AudioEngine::pause(id);
        }
    }
}

void SoundManager::setMusicCanPlay(bool on) {
    if (on == _musicCanPlay) return;
    _musicCanPlay = on;
    if (on) {
        AudioEngine::setVolume(_musicId, _musicVolume);
        AudioEngine::resume(_musicId);
    } else {
        // Without this, stepMix would go on setting a volume on the outgoing track while music is
        // off.
        endMix();
        AudioEngine::setVolume(_musicId, 0.f);
        AudioEngine::pause(_musicId);
    }
}

void SoundManager::setSoundVolume(float volume) {
    // Sounds already playing keep their volume; registered loops take the new one when sound is
    // next switched on.
    if (_soundCanPlay) _soundVolume = volume;
}

void SoundManager::setMusicVolume(float volume) {
    if (!_musicCanPlay) return;
    _musicVolume = volume;
    AudioEngine::setVolume(_musicId, _musicVolume);
}

void SoundManager::update(float) { _audioCounts.clear(); }

bool SoundManager::isConformToAudioCountPerFrame(const std::string& path) {
    auto it = _audioCounts.find(path);
    // The first start is stored as 1, so with a limit of 5 four more pass and the sixth before the
    // next update is refused.
    if (it == _audioCounts.end()) {
        _audioCounts.emplace(path, 1);
        return true;
    }
    if (it->second < _audioCountPerFrame) {
        ++it->second;
        return true;
    }
    return false;
}

}  // namespace kx
