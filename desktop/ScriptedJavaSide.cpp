/*
 * Answers the game's static Java calls in-process and reports delayed results through the SDK
 * natives. A call that owes a result queues a task with later(). Without the frame clock the task
 * goes straight to the Java thread's queue, keyed by steady-clock time; with it the task waits in
 * a second queue until deliverDue moves it over and blocks until it has run. One mutex guards both
 * queues, the running count, the delay and the stop flag, and it is released while a task runs.
 */
#include "desktop/ScriptedJavaSide.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "foundation/VantaSDK.h"
#include "foundation/VantaSDKNatives.h"

using engine::JavaCall;
using engine::JavaValue;

namespace desktop {
namespace {

const char* const kSdk = VantaSDK::SDK_CLASS_NAME_;
const char* const kActivity = VantaSDK::ACTIVITY_CLASS_NAME_;
const char* const kS = "Ljava/lang/String;";

// Builds a JNI method signature: a string and an int with no result give "(Ljava/lang/String;I)V".
// Callers joining several kS wrap the first in std::string, since two char pointers cannot be
// added.
std::string sig(const std::string& params, const std::string& result) { return "(" + params + ")" + result; }

// The game's own values, as a freshly installed app gets them from the
// remote configuration service.
const std::map<std::string, std::string>& remoteDefaults() {
    static const std::map<std::string, std::string> values = {
        {"openDailyChallenge", "1000"}, {"interstitialNumber", "3"},  {"gameOverInChallenge", "1"},
        {"gameOverAds", "true"},        {"settingsRestartAds", "true"}, {"settingsHomeAds", "true"},
        {"unlockscreenAds", "true"},    {"dailyChallenge", "true"},     {"dailyChallengeExit", "true"},
        {"appOpenAds", "false"},        {"bombVideo", "false"},         {"pauseAds", "true"},
        {"homeAds", "true"},            {"new_version", "1.0.0"},       {"mode_policy", ""},
        {"deathMode", ""},
    };
    return values;
}

// Configuration items by number.
std::string configItem(int item) {
    switch (item) {
    case 1: return "blockpuzzle-desktop";  // app id
    case 3: return "1";                    // api
    case 6: return "en";                   // language
    case 7: return "US";                   // land
    case 9: return "1.0.0";                // version
    case 11: return "desktop-player";      // user id
    default: return "";
    }
}

// A whole decimal number, or 0 (what the remote service gives for a value
// that is not a number).
int64_t parseNumber(const std::string& text) {
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Text left over after the digits or a value out of range counts as no number: "1000" gives
    // 1000, but "1.0.0" stops at the first dot and gives 0.
    if (errno != 0 || *end != '\0') return 0;
    return v;
}

double parseDouble(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // As with whole numbers, the entire text must be used up: "1.5" gives 1.5, "1.5x" gives 0.
    return *end == '\0' ? v : 0.0;
}

bool parseBool(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may become.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true" || text == "1" || text == "yes" || text == "on";
}

}  // namespace

// The order matters: the overrides and the SDK calls are in place before the Java side is
// installed, and the thread starts last because it uses the members set up before it. Nothing
// writes remote_ after this, so it is read without the lock.
ScriptedJavaSide::ScriptedJavaSide(const RunnerOptions& options) : paced_(options.frameClock) {
    for (const auto& kv : options.remoteSettings) {
        size_t eq = kv.find('=');
        // Splits at the first '=', so "a=b=c" sets a to "b=c" and "a=" sets an empty text. Entries
        // without a key are skipped, and a repeated key keeps its last value.
        if (eq == std::string::npos || eq == 0) continue;
        remote_[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    registerSdk();
    java_.install();
    thread_ = std::thread([this] { runJavaThread(); });
}

ScriptedJavaSide::~ScriptedJavaSide() {
    {
        // Set under the lock so that the Java thread cannot test the flag, miss the notification
        // and then sleep for good. A task already running is finished before the join returns;
        // those still queued are dropped.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ScriptedJavaSide::setResultDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Applies to later requests only; queued tasks keep the due time they were given.
    delay_ = delay;
}

size_t ScriptedJavaSide::pendingResults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A running task has left its queue but is not yet handed over in full, so it is counted
    // apart.
    return tasks_.size() + pacedTasks_.size() + static_cast<size_t>(running_);
}

void ScriptedJavaSide::later(Task task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (paced_) {
            // The due time is fixed at the request: asked for at 1000000 microseconds with the 300
            // ms delay, the result is due at 1300000. The Java thread is not woken here, because
            // only deliverDue may release paced tasks.
            const int64_t due = engine::Clock::nowMicros() +
                                std::chrono::duration_cast<std::chrono::microseconds>(delay_).count();
            pacedTasks_.emplace(due, std::move(task));
            return;
        }
        tasks_.emplace(std::chrono::steady_clock::now() + delay_, std::move(task));
    }
    wake_.notify_all();
}

void ScriptedJavaSide::deliverDue() {
    // Held from picking the tasks to the wait below, which releases it; until then the Java thread
    // cannot take any of them.
    std::unique_lock<std::mutex> lock(mutex_);
    const int64_t now = engine::Clock::nowMicros();
    bool handed = false;
    while (!pacedTasks_.empty() && pacedTasks_.begin()->first <= now) {
        // Keyed by the present real time, the task is due at once. Equal keys in a multimap keep
        // their insertion order, so results run in order of due time and, within that, of request.
        tasks_.emplace(std::chrono::steady_clock::now(), std::move(pacedTasks_.begin()->second));
        pacedTasks_.erase(pacedTasks_.begin());
        handed = true;
    }
    if (!handed) return;
    wake_.notify_all();
    // Both conditions are needed, since the queue is already empty while the last task still runs.
    // A request made by one of these tasks goes to pacedTasks_, so it does not prolong this wait
    // and is met by a later call.
    delivered_.wait(lock, [this] { return stopping_ || (tasks_.empty() && running_ == 0); });
}

// Body of the Java thread. It attaches to the VM for its whole life, because the natives need a
// JNIEnv that belongs to the calling thread, and detaches before it ends.
void ScriptedJavaSide::runJavaThread() {
    JavaVM* vm = java_.javaVM();
    JNIEnv* env = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            // Every wake-up goes back to the top of the loop, which tests the stop flag and the
            // queue again; a spurious wake-up therefore does no harm.
            wake_.wait(lock);
            continue;
        }
        auto due = tasks_.begin()->first;
        if (std::chrono::steady_clock::now() < due) {
            // Waits for the earliest task but can be woken sooner, so that a newly queued task
            // with an earlier due time, possible after the delay was shortened, is taken first.
            wake_.wait_until(lock, due);
            continue;
        }
        Task task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
        ++running_;
        // The task runs unlocked: a native may lead the game to make another request, and later()
        // would then lock the same mutex on this thread.
        lock.unlock();
        // As the VM does for a native call: a class handle and argument
        // strings that live for the call.
        jclass sdk = java_.classHandle(env, kSdk);
        task(env, sdk);
        // The thread stays attached between tasks, so local references would pile up if each task
        // did not drop its own.
        env->DeleteLocalRef(sdk);
        lock.lock();
        --running_;
        delivered_.notify_all();
    }
    lock.unlock();
    vm->DetachCurrentThread();
}

void ScriptedJavaSide::registerSdk() {
    auto& j = java_;
    auto logCall = [](const JavaCall& c) {
        std::string args;
        for (size_t i = 0; i < c.args.size(); ++i) {
            if (i) args += " ";
            args += c.args[i].kind() == JavaValue::Kind::String ? c.args[i].asString() : c.args[i].toString();
        }
        engine::log("Java %s %s", c.name.c_str(), args.c_str());
    };
    auto logged = [logCall](const JavaCall& c) {
        logCall(c);
        return JavaValue();
    };
    // An override wins over the default even when it is empty, and an unknown key gives an empty
    // text. So bombVideo reads "false" and becomes false, while an override bombVideo=1 makes it
    // true.
    auto remoteText = [this](const std::string& key) -> std::string {
        auto it = remote_.find(key);
        if (it != remote_.end()) return it->second;
        auto d = remoteDefaults().find(key);
        return d == remoteDefaults().end() ? "" : d->second;
    };

    // Configuration and remote settings.
    j.defineStatic(kSdk, "getConfig", sig("I", kS),
                   [](const JavaCall& c) { return JavaValue(configItem(c.args[0].asInt())); });
    j.defineStatic(kSdk, "getRemoteConfigInt", sig(kS, "I"), [remoteText](const JavaCall& c) {
        return JavaValue(static_cast<int32_t>(parseNumber(remoteText(c.args[0].asString()))));
    });
    j.defineStatic(kSdk, "getRemoteConfigLong", sig(kS, "J"), [remoteText](const JavaCall& c) {
        return JavaValue(parseNumber(remoteText(c.args[0].asString())));
    });
    j.defineStatic(kSdk, "getRemoteConfigDouble", sig(kS, "D"), [remoteText](const JavaCall& c) {
        return JavaValue(parseDouble(remoteText(c.args[0].asString())));
    });
    j.defineStatic(kSdk, "getRemoteConfigBoolean", sig(kS, "Z"), [remoteText](const JavaCall& c) {
        return JavaValue(parseBool(remoteText(c.args[0].asString())));
    });
    j.defineStatic(kSdk, "getRemoteConfigString", sig(kS, kS),
                   [remoteText](const JavaCall& c) { return JavaValue(remoteText(c.args[0].asString())); });

    // Ads: always available.
    for (const char* name : {"hasRewardAd", "hasFull", "hasBanner"}) j.answer(kSdk, name, sig(kS, "Z"), true);
    j.defineStatic(kSdk, "showFullAd", sig(kS, "V"), [this, logCall](const JavaCall& c) {
        logCall(c);
        std::string placement = c.args[0].asString();
        // The placement is captured as a copy, because the call's arguments are not there to be
        // read when the task runs on the other thread.
        later([this, placement](JNIEnv* env, jclass sdk) {
            jstring p = java_.newString(env, placement);
            Java_com_android_client_Vanta_aws(env, sdk, 1, p);  // interstitial shown
            Java_com_android_client_Vanta_awd(env, sdk, 1, p);  // and closed
            env->DeleteLocalRef(p);
        });
        return JavaValue();
    });
    j.defineStatic(kSdk, "showRewardAd", sig(std::string(kS) + "I", "V"), [this, logCall](const JavaCall& c) {
        logCall(c);
        int rewardId = c.args[1].asInt();
        // Reports success with the id from the request, which lets the game match the reward to
        // what it asked for.
        later([rewardId](JNIEnv* env, jclass sdk) { Java_com_android_client_Vanta_rr(env, sdk, JNI_TRUE, rewardId); });
        return JavaValue();
    });
    j.defineStatic(kSdk, "showBanner", "(I)V", [this, logCall](const JavaCall& c) {
        logCall(c);
        later([this](JNIEnv* env, jclass sdk) {
            jstring p = java_.newString(env, "banner");
            Java_com_android_client_Vanta_aws(env, sdk, 3, p);  // banner shown
            env->DeleteLocalRef(p);
        });
        return JavaValue();
    });
    // Social login is not offered on the desktop: the login fails.
    j.defineStatic(kSdk, "login", "()V", [this, logCall](const JavaCall& c) {
        logCall(c);
        later([](JNIEnv* env, jclass sdk) { Java_com_android_client_Vanta_sns(env, sdk, 1, JNI_FALSE, 0); });
        return JavaValue();
    });

    // Requests that only show up in the log (analytics events among them).
    const std::pair<const char*, std::string> requests[] = {
        {"trackEvent", sig(std::string(kS) + kS, "V")},
        {"setUserProperty", sig(std::string(kS) + kS, "V")},
        {"toast", sig(kS, "V")},
        {"getApp", sig(kS, "V")},
        {"copyText", sig(kS, "V")},
        {"cancelLocalMessage", sig(kS, "V")},
        {"pushLocalMessage", sig(std::string(kS) + kS + kS + "IIZ" + kS + kS, "V")},
        {"onQuit", "()V"},
        {"rate", "()V"},
        {"closeBanner", "()V"},
        {"logout", "()V"},
        {"like", "()V"},
        {"invite", "()V"},
        {"share", "()V"},
        {"checkUpdate", "()V"},
    };
    for (const auto& [name, signature] : requests) j.defineStatic(kSdk, name, signature, logged);

    j.answer(kSdk, "isNetworkConnected", "()Z", true);
    j.answer(kSdk, "isLogin", "()Z", false);
    for (const char* name : {"me", "friends", "getExtraData"}) j.answer(kSdk, name, sig("", kS), "");
    j.defineStatic(kSdk, "cacheUrl", sig(kS, kS), [logCall](const JavaCall& c) {
        logCall(c);
        return JavaValue("{}");
    });

    j.defineStatic(kActivity, "PostEmail", sig(std::string(kS) + kS, "V"), logged);
    j.answer(kActivity, "isPad", "()Z", false);
}

std::unique_ptr<ScriptedJavaSide> installScriptedJavaSide(const RunnerOptions& options) {
    // Held by pointer because the Java thread and the registered calls capture this, so the object
    // must keep its address.
    return std::make_unique<ScriptedJavaSide>(options);
}

}  // namespace desktop
