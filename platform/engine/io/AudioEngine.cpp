/*
 * Models a sound player as bookkeeping: a map from id to instance, a set of cached paths and a
 * bounded record of calls, all in one shared state. play2d() adds an instance when the file exists
 * and its profile has room; the other operations look instances up by id and change, report or
 * remove them. An unknown id is harmless, as lookups give null and erasing does nothing. The state
 * has no lock, so calls must come from one thread at a time.
 */
#include "engine/io/AudioEngine.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/BoundedRecord.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// One started sound. It exists from play2d() until it is removed, so presence in the map is what
// counts as playing or paused.
struct Instance {
    std::string path;
    bool loop = false;
    float volume = 1.f;
    bool paused = false;
    std::string profile;
    std::function<void(int, const std::string&)> onFinish;
};

struct State {
    std::map<int, Instance> instances;
    std::set<std::string> cache;
    BoundedRecord<AudioEngine::Call> calls;
    int nextId = 1;
};

// Built on first use, so it is ready even for a call made during static initialisation.
State& state() {
    static State s;
    return s;
}

float clampVolume(float v) {
    // The test is written as a negation because every comparison with NaN is false; a plain v < 0
    // would let NaN through.
    if (!(v >= 0.f)) return 0.f;  // NaN too
    return v > 1.f ? 1.f : v;
}

// Keeps the arguments as the caller gave them: a volume of 3 is recorded as 3, while the instance
// gets 1.
void record(const char* op, int id = AudioEngine::INVALID_AUDIO_ID, const std::string& path = std::string(),
            bool loop = false, float volume = 0.f, const std::string& profile = std::string()) {
    AudioEngine::Call c;
    c.op = op;
    c.audioID = id;
    c.path = path;
    c.loop = loop;
    c.volume = volume;
    c.profile = profile;
    state().calls.push(std::move(c));
}

// The pointer stays valid while other instances come and go, but not once this one is erased.
Instance* find(int id) {
    auto& m = state().instances;
    auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile* profile) {
    State& s = state();
    std::string profileName = profile ? profile->name : std::string();
    int id = INVALID_AUDIO_ID;
    bool allowed = !filePath.empty() && FileUtils::getInstance()->isFileExist(filePath);
    if (allowed && profile && profile->maxInstances > 0) {
        // Paused instances count too. With a limit of 2 and two instances present, 2 < 2 fails and
        // the sound is refused; after one is stopped, 1 < 2 lets the next one in.
        auto n = std::count_if(s.instances.begin(), s.instances.end(),
                               [&](const auto& kv) { return kv.second.profile == profileName; });
        allowed = static_cast<unsigned int>(n) < profile->maxInstances;
    }
    if (allowed) {
        // Only a successful start uses up an id, and ids are not reused until end() resets the
        // counter.
        id = s.nextId++;
        Instance inst;
        inst.path = filePath;
        inst.loop = loop;
        inst.volume = clampVolume(volume);
        inst.profile = profileName;
        s.instances.emplace(id, std::move(inst));
        s.cache.insert(filePath);
    }
    // Recorded last, because the id is known only now; a refused start is recorded too, with
    // INVALID_AUDIO_ID.
    record("play2d", id, filePath, loop, volume, profileName);
    return id;
}

void AudioEngine::stop(int audioID) {
    record("stop", audioID);
    // Erasing drops the finish callback without running it; only finish() runs callbacks.
    state().instances.erase(audioID);
}

void AudioEngine::stopAll() {
    record("stopAll");
    state().instances.clear();
}

void AudioEngine::pause(int audioID) {
    record("pause", audioID);
    if (Instance* i = find(audioID)) i->paused = true;
}

void AudioEngine::pauseAll() {
    record("pauseAll");
    for (auto& [id, i] : state().instances) i.paused = true;
}

void AudioEngine::resume(int audioID) {
    record("resume", audioID);
    if (Instance* i = find(audioID)) i->paused = false;
}

void AudioEngine::resumeAll() {
    record("resumeAll");
    for (auto& [id, i] : state().instances) i.paused = false;
}

void AudioEngine::setVolume(int audioID, float volume) {
    record("setVolume", audioID, std::string(), false, volume);
    if (Instance* i = find(audioID)) i->volume = clampVolume(volume);
}

float AudioEngine::getVolume(int audioID) {
    Instance* i = find(audioID);
    return i ? i->volume : 0.f;
}

void AudioEngine::setLoop(int audioID, bool loop) {
    record("setLoop", audioID, std::string(), loop);
    if (Instance* i = find(audioID)) i->loop = loop;
}

bool AudioEngine::isLoop(int audioID) {
    Instance* i = find(audioID);
    return i && i->loop;
}

// INITIALIZING is not returned, as an instance counts as playing from the moment it is added.
AudioEngine::AudioState AudioEngine::getState(int audioID) {
    Instance* i = find(audioID);
    if (!i) return AudioState::ERROR;
    return i->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

// Replaces any earlier callback. Unlike the other setters, this leaves no entry in the call
// record.
void AudioEngine::setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback) {
    if (Instance* i = find(audioID)) i->onFinish = callback;
}

void AudioEngine::preload(const std::string& filePath) {
    record("preload", INVALID_AUDIO_ID, filePath);
    if (!filePath.empty() && FileUtils::getInstance()->isFileExist(filePath)) state().cache.insert(filePath);
}

void AudioEngine::uncache(const std::string& filePath) {
    record("uncache", INVALID_AUDIO_ID, filePath);
    State& s = state();
    // Matches the path text exactly as it was given to play2d(), and removes the instances without
    // their finish callbacks.
    std::erase_if(s.instances, [&](const auto& kv) { return kv.second.path == filePath; });
    s.cache.erase(filePath);
}

void AudioEngine::uncacheAll() {
    record("uncacheAll");
    state().instances.clear();
    state().cache.clear();
}

int AudioEngine::getPlayingAudioCount() { return static_cast<int>(state().instances.size()); }

bool AudioEngine::isPreloaded(const std::string& filePath) { return state().cache.count(filePath) > 0; }

const std::vector<AudioEngine::Call>& AudioEngine::getCalls() { return state().calls.view(); }

void AudioEngine::clearCalls() { state().calls.clear(); }

void AudioEngine::finish(int audioID) {
    Instance* i = find(audioID);
    if (!i) return;
    // Callback and path are taken out before the erase destroys the instance. The callback runs
    // last, so it already finds the sound gone and may itself start another, even under a profile
    // limit of 1.
    auto callback = std::move(i->onFinish);
    std::string path = i->path;
    state().instances.erase(audioID);
    if (callback) callback(audioID, path);
}

void AudioEngine::end() {
    State& s = state();
    s.instances.clear();
    s.cache.clear();
    s.calls.clear();
    s.nextId = 1;
}

}  // namespace engine
