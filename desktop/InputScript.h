#pragma once
// The runner's scripted input (--script FILE): a plain text file, one command a line, each
// starting with the number of the frame (counted from 0) before which it acts. Frame numbers
// never go backwards; several lines may share one. A '#' at the start of a line or after a
// blank starts a comment (except in the TEXT of `type`, `await-log` and `expect-log`, which
// runs to the end of the line).
//
//   FRAME tap X Y                    down and up at X Y (pointer 0)
//   FRAME down ID X Y                a finger down; move and up likewise
//   FRAME move ID X Y
//   FRAME up ID X Y
//   FRAME drag X1 Y1 X2 Y2 FRAMES    down at X1 Y1, then one move per frame for FRAMES frames
//                                    in a straight line to X2 Y2, and up there (pointer 0)
//   FRAME key back | return | CODE   the back key (6); return ends the editing of the edit box
//                                    that has the keyboard; CODE any key code
//   FRAME type TEXT                  types TEXT into the edit box that has the keyboard
//   FRAME background | foreground    the app goes to the background, or comes back
//   FRAME shot FILE.png              the picture of this frame is saved as FILE.png
//   FRAME quit                       the run ends after this frame
//   FRAME play-fitting [MOVES]       plays MOVES moves (default 1), one every 110 frames: the
//                                    first tray piece that fits, at the first place the game's
//                                    fit analysis gives, dragged there by a finger (pointer 7);
//                                    a move with no piece that fits does nothing (and says so in
//                                    the log), so a game can be played out to its end
//
// Waiting for the game instead of counting frames:
//
//   FRAME await-form FRAMES NAME     from FRAME on, waits until the form NAME is on screen (a
//                                    running form, the play scene's display or a popup)
//   FRAME await-log FRAMES TEXT      waits until a log line holding TEXT has been printed
//   FRAME play-until-form FRAMES NAME  as await-form, playing fitting moves meanwhile (as
//                                    play-fitting, one every 110 frames): a game played out
//   FRAME await-no-form FRAMES NAME  waits until the form NAME is no longer on screen
//   FRAME expect-form NAME           the form NAME must be on screen at FRAME
//   FRAME expect-no-form NAME        the form NAME must not be on screen at FRAME
//   FRAME expect-log TEXT            a log line holding TEXT must have been printed by FRAME
//
// An await that is not met before FRAMES more frames have run fails the run, and so does an
// expect that does not hold; the runner names the script line and exits with status 1. A met
// await starts the count again: the frame at which it was met is frame 0 of the lines that
// follow it, so they may start again from 0 (and the await must come after every frame of the
// lines before it, a drag's moves included). The log is read in order: await-log and expect-log
// look at the lines printed after the one that met the last await-log (from the start of the run
// before the first), so a second `await-log TEXT` waits for another line.
//
// Coordinates are screen pixels (origin top left), as the GL view receives them; points outside
// the frame are passed on as they are.

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/ScriptedPlayer.h"

namespace desktop {

struct ScriptCommand {
    enum class Type {
        DOWN, MOVE, UP, KEY, RETURN, TYPE, BACKGROUND, FOREGROUND, SHOT, QUIT,
        AWAIT_FORM, AWAIT_LOG, EXPECT_FORM, EXPECT_LOG, PLAY
    };
    Type type = Type::QUIT;
    long frame = 0;     // counted from the last met await before it (or from the start)
    int line = 0;       // the script line it came from
    intptr_t id = 0;    // pointer id of touches
    float x = 0, y = 0;
    int keyCode = 0;
    long timeout = 0;   // frames an await may wait
    bool plays = false; // an await that plays fitting moves while it waits
    bool absent = false;  // a form's await or expect that asks for it not to be on screen
    ScriptedPlayer::Step step = ScriptedPlayer::Step::LIFT;  // of a play-fitting move
    std::string text;   // typed text, the shot's file, the awaited or expected form or log text

    bool isAwait() const { return type == Type::AWAIT_FORM || type == Type::AWAIT_LOG; }
    bool operator==(const ScriptCommand& o) const {
        return type == o.type && frame == o.frame && line == o.line && id == o.id && x == o.x && y == o.y &&
               keyCode == o.keyCode && timeout == o.timeout && plays == o.plays && absent == o.absent && step == o.step && text == o.text;
    }
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;  // in acting order (by await, then frame, then line)
    int errorLine = 0;                    // 0: no error
    std::string error;                    // "unknown command 'jump'", ...
    bool ok() const { return errorLine == 0; }
};

// Lines longer than this, or scripts of more lines, are refused.
constexpr std::size_t kMaxScriptLineLength = 4096;
constexpr std::size_t kMaxScriptLines = 1000000;
// A drag of more frames than this is refused (it would expand into that many moves).
constexpr long kMaxDragFrames = 100000;
// An await may wait at most this many frames (about a day at 60 frames a second).
constexpr long kMaxAwaitFrames = 5184000;
// play-fitting: the frames of one move (the lift takes 12, the drop and its clear settle in the
// rest), and the most moves one line plays.
constexpr long kPlayMoveFrames = 110;
constexpr long kMaxPlayMoves = 10000;

ScriptParseResult parseInputScript(const std::string& text);

// Plays parsed commands frame by frame: call actBefore(frame) before each frame runs.
class InputScript {
public:
    // What the script asks of the run that is not input (the runner supplies these).
    struct Hooks {
        virtual ~Hooks() = default;
        virtual void background() = 0;
        virtual void foreground() = 0;
        virtual void shot(long frame, const std::string& file) = 0;
        // A step of a play-fitting move.
        virtual void play(ScriptedPlayer::Step step, int line) = 0;
        // Whether the form of that data name is on screen now.
        virtual bool formOnScreen(const std::string& name) = 0;
        // Whether a log line holding `text` was printed after the line that met the last
        // await-log (or since the start). With `passIt`, that line and the ones before it no
        // longer count.
        virtual bool logged(const std::string& text, bool passIt) = 0;
    };

    // Why the script failed the run.
    struct Failure {
        int line = 0;         // 0: it did not fail
        std::string message;  // "await-form lose: not on screen after 600 frames"
    };

    explicit InputScript(std::vector<ScriptCommand> commands) : _commands(std::move(commands)) {}

    // Runs the commands of `frame` (frames count from 0 at the start of the run), and of
    // earlier frames not yet run, up to an await that is not met yet. False once a quit has
    // been run (the run ends after this frame) or the script has failed (the run ends before
    // this frame).
    bool actBefore(long frame, Hooks& hooks);
    bool hasQuit() const { return _quit; }
    bool hasFailed() const { return _failure.line != 0; }
    const Failure& failure() const { return _failure; }
    bool isDone() const { return _next >= _commands.size(); }
    // At the end of the run, after `framesRun` frames: an await still waiting fails the script.
    void runEnded(long framesRun);

private:
    void run(const ScriptCommand& c, Hooks& hooks);
    // Whether the await `c` is met before `frame`; fails the script when its time is up.
    bool awaitMet(const ScriptCommand& c, long frame, Hooks& hooks);
    void fail(const ScriptCommand& c, std::string why);

    std::vector<ScriptCommand> _commands;
    std::size_t _next = 0;
    long _base = 0;          // the frame that is the script's frame 0 since the last met await
    long _waitingSince = -1; // the frame at which the await at _next began to wait; -1: none
    bool _quit = false;
    Failure _failure;
};

}  // namespace desktop
