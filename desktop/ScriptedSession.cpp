/*
 * Drives a run from its options: preview, pictures and input script. prepare must come first and
 * returns 0, or 2 for input it refuses. Around each frame, beforeFrame lets the script act and
 * afterFrame handles pictures and reports a preview error; shouldStop tells when to end, and
 * finish turns the outcome into the exit status 0 or 1. Log lines gathered by noteLog feed the
 * script's log checks.
 */
#include "desktop/ScriptedSession.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "desktop/ScreenSummary.h"
#include "desktop/preview/PreviewScene.h"
#include "engine/base/Log.h"
#include "engine/io/Application.h"
#include "screens/PreloadScene.h"

namespace desktop {

// Lets the script act on the session. It holds nothing but a reference, so a new one is made for
// each frame.
struct ScriptedSession::Hooks : InputScript::Hooks {
    explicit Hooks(ScriptedSession& s) : session(s) {}
    void background() override {
        if (!session._app) return;
        engine::log("blockpuzzle: to the background (script)");
        session._app->enterBackground();
    }
    void foreground() override {
        if (!session._app) return;
        engine::log("blockpuzzle: back to the foreground (script)");
        session._app->enterForeground();
    }
    void shot(long frame, const std::string& file) override { session._shots.add(frame, file); }
    void play(ScriptedPlayer::Step step, int line) override { session._player.act(step, line); }
    bool formOnScreen(const std::string& name) override {
        for (const std::string& shown : formsOnScreen())
            if (shown == name) return true;
        return false;
    }
    bool logged(const std::string& text, bool passIt) override {
        std::lock_guard<std::mutex> lock(session._logMutex);
        auto& lines = session._unreadLog;
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            if (it->find(text) == std::string::npos) continue;
            // Passing a line also drops those before it: with A, B, C unread, passing B leaves
            // only C, so the next search looks at later output. Without passIt the list is
            // unchanged.
            if (passIt) lines.erase(lines.begin(), it + 1);
            return true;
        }
        return false;
    }
    ScriptedSession& session;
};

ScriptedSession::~ScriptedSession() {
    // The callback captures this and must not outlive the session. _previewKind is set only when
    // prepare installed one.
    if (_previewKind) orvel::PreloadScene::setSceneAfterLoading(nullptr);
}

int ScriptedSession::prepare(const RunnerOptions& options) {
    _options = options;
    // --preview KIND:NAME: an unknown kind is refused before anything starts; the name is
    // looked up once the loading steps have loaded the pack.
    if (!options.preview.empty()) {
        std::string kind;
        splitPreviewSpec(options.preview, kind, _previewName);
        _previewKind = PreviewRegistry::getInstance().find(kind);
        if (!_previewKind) {
            std::fprintf(stderr, "blockpuzzle: unknown preview kind '%s'; the kinds are:\n%s", kind.c_str(),
                         PreviewRegistry::getInstance().describe().c_str());
            return 2;
        }
        // Runs after loading, long after prepare has returned, so it cannot refuse the options any
        // more. It leaves its error in _previewError, which stops the run and makes the exit
        // status 1.
        orvel::PreloadScene::setSceneAfterLoading([this]() -> engine::Scene* {
            PreviewScene* scene = PreviewScene::create();
            if (!scene) {
                _previewError = "the preview scene could not be made";
                return nullptr;
            }
            _previewError = scene->show(*_previewKind, _previewName);
            return _previewError.empty() ? scene : nullptr;
        });
    }
    for (const ShotRequest& shot : options.shots) _shots.add(shot.frame, shot.file);

    if (!options.scriptFile.empty()) {
        std::ifstream in(options.scriptFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "blockpuzzle: cannot read the script %s\n", options.scriptFile.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        ScriptParseResult parsed = parseInputScript(text.str());
        if (!parsed.ok()) {
            std::fprintf(stderr, "blockpuzzle: %s line %d: %s\n", options.scriptFile.c_str(), parsed.errorLine,
                         parsed.error.c_str());
            return 2;
        }
        _script = std::make_unique<InputScript>(std::move(parsed.commands));
    }
    return 0;
}

void ScriptedSession::beforeFrame(long frame, engine::Application* app) {
    _app = app;
    if (_script) {
        Hooks hooks(*this);
        // The script goes first, so a picture it requests for this same frame is already listed
        // when _shots gets its turn.
        _script->actBefore(frame, hooks);
    }
    _shots.beforeFrame(frame);
}

void ScriptedSession::afterFrame(long frame) {
    _shots.afterFrame(frame);
    // The flag keeps the message to one print, however many frames follow.
    if (!_previewError.empty() && !_previewReported) {
        std::fprintf(stderr, "blockpuzzle: cannot preview %s: %s\n", _options.preview.c_str(), _previewError.c_str());
        _previewReported = true;
    }
}

bool ScriptedSession::shouldStop() const {
    if (!_previewError.empty()) return true;
    if (!_script) return false;
    // Quitting or failing ends the run at once. A script that is merely done ends it only when no
    // frame count was given and no picture is pending; with frames at 600, the run goes on after
    // the last command.
    return _script->hasQuit() || _script->hasFailed() ||
           (_options.frames < 0 && _script->isDone() && _shots.pendingCount() == 0);
}

void ScriptedSession::noteLog(const std::string& line) {
    // Only the script reads these lines, so without one they are not stored.
    if (!_script) return;
    std::lock_guard<std::mutex> lock(_logMutex);
    _unreadLog.push_back(line);
}

int ScriptedSession::finish(long framesRun) {
    int status = _previewError.empty() ? 0 : 1;
    // Called even after a preview error, so the pictures are closed off either way; status can
    // only go from 0 to 1.
    if (!_shots.finish(framesRun)) status = 1;
    if (_script) {
        // Comes before the failure check so that a failure noted at the end of the run still
        // counts.
        _script->runEnded(framesRun);
        if (_script->hasFailed()) {
            std::fprintf(stderr, "blockpuzzle: %s line %d: %s\n", _options.scriptFile.c_str(),
                         _script->failure().line, _script->failure().message.c_str());
            status = 1;
        }
    }
    return status;
}

}  // namespace desktop
