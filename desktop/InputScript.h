#pragma once
// The runner's scripted input (--script FILE): a plain text file, one command a line, each
// starting with the number of the frame (counted from 0) before which it acts. Frame numbers
// never go backwards; several lines may share one. A '#' at the start of a line or after a
// blank starts a comment (except in the text of `type`, which runs to the end of the line).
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
//
// Coordinates are screen pixels (origin top left), as the GL view receives them; points outside
// the frame are passed on as they are.

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct ScriptCommand {
    enum class Type { DOWN, MOVE, UP, KEY, RETURN, TYPE, BACKGROUND, FOREGROUND, SHOT, QUIT };
    Type type = Type::QUIT;
    long frame = 0;
    int line = 0;       // the script line it came from
    intptr_t id = 0;    // pointer id of touches
    float x = 0, y = 0;
    int keyCode = 0;
    std::string text;   // typed text, or the shot's file

    bool operator==(const ScriptCommand& o) const {
        return type == o.type && frame == o.frame && line == o.line && id == o.id && x == o.x && y == o.y &&
               keyCode == o.keyCode && text == o.text;
    }
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;  // in acting order (by frame, then line)
    int errorLine = 0;                    // 0: no error
    std::string error;                    // "unknown command 'jump'", ...
    bool ok() const { return errorLine == 0; }
};

// Lines longer than this, or scripts of more lines, are refused.
constexpr std::size_t kMaxScriptLineLength = 4096;
constexpr std::size_t kMaxScriptLines = 1000000;
// A drag of more frames than this is refused (it would expand into that many moves).
constexpr long kMaxDragFrames = 100000;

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
    };

    explicit InputScript(std::vector<ScriptCommand> commands) : _commands(std::move(commands)) {}

    // Runs the commands of `frame` (and of earlier frames not yet run). False once a quit has
    // been run: the run ends after this frame.
    bool actBefore(long frame, Hooks& hooks);
    bool hasQuit() const { return _quit; }
    bool isDone() const { return _next >= _commands.size(); }

private:
    void run(const ScriptCommand& c, Hooks& hooks);

    std::vector<ScriptCommand> _commands;
    std::size_t _next = 0;
    bool _quit = false;
};

}  // namespace desktop
