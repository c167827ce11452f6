#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/AudioProfile.h"

namespace kx {

class InputStream;

// The one entry point for sound effects and music, over the engine's audio
// engine (every sound is addressed by the audio id the engine hands out).
// On top of it: the sound list of "Scene/music.bin" (entries by index), the
// looping sounds by path, the user's sound switch and a music switch, volume
// factors, an optional limit on starts of one path per frame, and one music
// track at a time. Nothing is stored here: the user data keeps the sound
// switch and applies it.
//
// Reached through kx::SingletonT<kx::SoundManager>; engine thread only.
class SoundManager {
public:
    static constexpr const char* kSoundFolder = "sounds/";
    static constexpr const char* kMixScheduleKey = "MixWeaken";
    static constexpr float kMixStep = 0.01f;

    // Schedules the per-frame reset of the start counts (priority 0) on the
    // director's scheduler.
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Schedules the per-frame reset again (the constructor does it once; a
    // reset of the director drops it).
    void scheduleFrameUpdate();

    // Reads the sound list: a big-endian 16-bit count, then as many strings,
    // each entry becoming "sounds/" + the string. A file that cannot be read
    // leaves the list empty; a cut file keeps the entries read whole before
    // the cut. False unless the whole list was read.
    bool initWithFile(const std::string& path);
    bool init(InputStream& stream);
    const std::vector<std::string>& getSoundList() const { return _soundList; }

    // Plays a sound at sound volume x factor; returns the audio id, or -1
    // when sound is off and the sound does not loop, the path is empty, or the
    // per-frame limit refuses it. A loop first stops the loop started before
    // under the same path, is started even while sound is off (silent and
    // paused until sound comes on) and is remembered under its path (with -1
    // when its start was refused).
    int playSound(const std::string& path, bool loop, float volumeFactor,
                  const engine::AudioProfile* profile = nullptr);
    // Plays entry `index` of the sound list at the sound volume while sound
    // is on; an index outside the list plays nothing. Not remembered as a
    // loop.
    void playSound(int index, bool loop);

    // Stops the sound registered for the loop path; the entry stays.
    void setLoopSoundStop(const std::string& path);
    // The registered loops: path -> audio id of the latest start.
    const std::map<std::string, int>& getLoopSounds() const { return _loopSounds; }

    void setSoundStop(int audioId);
    void setAllSoundStop();
    void pauseAll();
    void resumeAll();

    // Preloading and uncaching of non-empty paths.
    void preloadSound(const std::string& path);
    void preloadMusic(const std::string& path);
    void unloadEffect(const std::string& path);
    void preloadAllEditorSound();
    // Stops everything, then uncaches every entry of the sound list.
    void unloadAllEffectFromEditor();

    // Starts a music track (stopping the current one) at music volume x
    // factor, or silent while music is off. An empty path does nothing, and
    // so does the current path unless forced.
    void playMusic(const std::string& path, bool loop, float volumeFactor,
                   const engine::AudioProfile* profile = nullptr, bool force = false);
    // The same as a cross-fade: the new track starts at once while the one
    // playing before is lowered every 0.01 s and stopped after `seconds`.
    // While music is off the new track starts silent and the old one stops
    // at once. A fade still running from an earlier call ends first (its
    // track stops).
    void playMusicMix(float seconds, const std::string& path, bool loop, float volumeFactor);
    // Stops the current track; its path stays the current path.
    void setMusicStop();
    // While music is on: volume 0 and paused / music volume and resumed.
    void setMusicPause();
    void setMusicResume();
    int getMusicID() const { return _musicId; }
    // The track being faded out by playMusicMix (0 when none).
    int getPreviousMusicID() const { return _previousMusicId; }
    const std::string& getMusicPath() const { return _musicPath; }

    bool isSoundCanPlay() const { return _soundCanPlay; }
    bool isMusicCanPlay() const { return _musicCanPlay; }
    // On a change only: off silences and pauses every registered loop, on
    // gives them the sound volume and resumes them. Other sounds are left.
    void setSoundCanPlay(bool on);
    // On a change only: the current track is resumed at the music volume,
    // or silenced and paused (a running cross-fade ends).
    void setMusicCanPlay(bool on);

    // Ignored while sound is off.
    void setSoundVolume(float volume);
    float getSoundVolume() const { return _soundVolume; }
    // Only while music is on; applied to the current track.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }

    // The per-frame limit: at most `limit` starts of one path between two
    // frames while limiting is on (5 and off when built).
    void setAudioCountPerFrame(int limit) { _audioCountPerFrame = limit; }
    int getAudioCountPerFrame() const { return _audioCountPerFrame; }
    void setLimitAudioCountPerFrame(bool on) { _limitAudioCountPerFrame = on; }
    bool isLimitAudioCountPerFrame() const { return _limitAudioCountPerFrame; }

    // Per-frame: forgets the start counts.
    void update(float dt);
    // Counts one start of the path; false (and nothing counted) once the
    // path has had `limit` starts since the last update.
    bool isConformToAudioCountPerFrame(const std::string& path);

private:
    void stepMix(float dt);
    // Stops the track of a running cross-fade and ends the fade.
    void endMix();
    const engine::AudioProfile* musicProfile() const { return _musicProfile ? &*_musicProfile : nullptr; }

    std::vector<std::string> _soundList;
    bool _soundCanPlay = true;
    bool _musicCanPlay = true;
    float _musicVolume = 0.3f;
    float _soundVolume = 0.3f;
    int _musicId = 0;
    int _previousMusicId = 0;
    std::map<std::string, int> _loopSounds;
    std::map<std::string, int> _audioCounts;
    int _audioCountPerFrame = 5;
    bool _limitAudioCountPerFrame = false;
    std::string _musicPath;
    bool _musicLoop = true;
    float _musicVolumeFactor = 1.f;
    std::optional<engine::AudioProfile> _musicProfile;

    // The running cross-fade.
    float _mixSeconds = 0.f;
    float _mixElapsed = 0.f;
    float _mixStartVolume = 0.f;
};

}  // namespace kx
