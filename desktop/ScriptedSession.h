#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "desktop/FrameShots.h"
#include "desktop/InputScript.h"
#include "desktop/RunnerOptions.h"
#include "desktop/preview/PreviewRegistry.h"

namespace engine {
class Application;
}

namespace desktop {

// What the runner does around the frames besides stepping them: the preview that replaces the
// title scene, the script's input and the pictures of frames. Used by runGame:
//   prepare() before the launch (a bad preview kind or script stops the run there),
//   beforeFrame() / afterFrame() around each frame, finish() at the end;
//   noteLog() with every line of the engine log (from any thread), for the script's log lines.
class ScriptedSession {
public:
    ScriptedSession() = default;
    ~ScriptedSession();
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;

    // 0, or the exit status when the run must not start (the reason is on stderr).
    int prepare(const RunnerOptions& options);
    // Before frame `frame` (counted from 0) runs: the script's commands of the frame act.
    void beforeFrame(long frame, engine::Application* app);
    void afterFrame(long frame);
    // After a frame: whether the run ends here (the script quit, or without --frames its last
    // command has acted, or the preview failed).
    bool shouldStop() const;
    // Whether the script has failed (an await timed out, an expect did not hold): the run ends
    // at once.
    bool scriptFailed() const { return _script && _script->hasFailed(); }
    void noteLog(const std::string& line);
    // At the end: reports what went wrong; the exit status (0 when everything was done).
    int finish(long framesRun);

private:
    struct Hooks;

    RunnerOptions _options;
    const PreviewRegistry::Kind* _previewKind = nullptr;
    std::string _previewName;
    std::string _previewError;
    bool _previewReported = false;
    FrameShots _shots;
    std::unique_ptr<InputScript> _script;
    ScriptedPlayer _player;
    engine::Application* _app = nullptr;

    // The log lines after the one that met the script's last await-log (only while a script
    // runs).
    std::mutex _logMutex;
    std::vector<std::string> _unreadLog;
};

}  // namespace desktop
