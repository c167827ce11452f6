#pragma once
// The desktop runner's Java side: a plausible app SDK registered with the
// in-process Java side. It answers the configuration items, the remote
// settings (the game's own defaults unless --remote KEY=VALUE gives
// another), always has ads, reports an interstitial or the banner as shown
// and grants a rewarded video after a short delay (from a Java thread of its
// own, through the SDK class's natives, as the phone's SDK does), and prints
// analytics events and the other requests to the log.
//
// With the runner's frame clock the delay is that clock's time and the results
// are handed over between frames (deliverDue), so a scripted run meets them
// at the same frame every time.

#include <jni.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/RunnerOptions.h"
#include "jni/InProcessJava.h"

namespace desktop {

class ScriptedJavaSide {
public:
    // Registers the SDK and installs it as the Java side JniHelper talks to.
    explicit ScriptedJavaSide(const RunnerOptions& options);
    ~ScriptedJavaSide();
    ScriptedJavaSide(const ScriptedJavaSide&) = delete;
    ScriptedJavaSide& operator=(const ScriptedJavaSide&) = delete;

    engine::InProcessJava& java() { return java_; }

    // How long after a request the Java side reports its result (default
    // 300 ms).
    void setResultDelay(std::chrono::milliseconds delay);
    // Results asked for but not yet handed to the natives.
    size_t pendingResults() const;
    // With the frame clock: hands every result that is due by the engine clock's now to the
    // natives, on the Java thread, and returns once they all have been. Called between frames.
    void deliverDue();

private:
    using Task = std::function<void(JNIEnv* env, jclass sdk)>;
    void registerSdk();
    void later(Task task);
    void runJavaThread();

    engine::InProcessJava java_;
    std::map<std::string, std::string> remote_;  // --remote overrides

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<std::chrono::steady_clock::time_point, Task> tasks_;
    const bool paced_;                         // the delay is the engine clock's (frame clock)
    std::multimap<int64_t, Task> pacedTasks_;  // by the engine clock's microseconds
    int running_ = 0;                          // tasks the Java thread is running
    std::condition_variable delivered_;
    std::chrono::milliseconds delay_{300};
    bool stopping_ = false;
    std::thread thread_;
};

// What the runner calls before the game starts: the scripted Java side for
// the options, installed (it stays the Java side until it is destroyed).
std::unique_ptr<ScriptedJavaSide> installScriptedJavaSide(const RunnerOptions& options);

}  // namespace desktop
