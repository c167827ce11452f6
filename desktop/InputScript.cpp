/*
 * Turns a script's text into a flat list of timed commands and plays that list against the frame
 * loop. parseInputScript reads line by line, expands a tap, drag or play-fitting into single
 * steps, and sorts them by section, a section being the lines up to and including an await.
 * actBefore then runs what is due before each frame and stops at an await until awaitMet says it
 * is met; from there the frames of the following lines count anew from _base. Touches and keys go
 * through ScreenInput, text through the edit box being edited, and the rest through the caller's
 * Hooks. The first bad line ends the parse.
 */
#include "desktop/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "desktop/ScreenInput.h"
#include "engine/base/Log.h"
#include "engine/ui/EditBox.h"

namespace desktop {

namespace {

using Type = ScriptCommand::Type;

// A carriage return counts as blank, so one left inside a line separates words instead of sticking
// to them.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        std::size_t j = i;
        while (j < s.size() && !isBlank(s[j])) ++j;
        // Trailing blanks leave i and j equal at the end of the line; without this test they would
        // add an empty word.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The line without its comment: from a '#' at the start or after a blank.
std::string withoutComment(const std::string& line) {
    // A '#' inside a word stays: "a#b" is one word, while "a #b" is cut after the blank.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

// Accepts the whole word or nothing. The first character must be a digit or '-', because strtol
// alone would also take a leading '+'; errno catches values too large for a long, and the test of
// *end refuses "12x". `out` is left alone on failure.
bool parseInteger(const std::string& s, long lo, long hi, long& out) {
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-')) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseCoordinate(const std::string& s, float& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // strtof also reads "inf" and "nan", which are no place on a screen, hence the isfinite test.
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The text of `type`, `await-log` and `expect-log`: what follows the first `words` words of the
// line and the one blank after them, to the end of the line.
std::string textAfterWords(const std::string& line, int words) {
    std::size_t at = 0;
    for (int w = 0; w < words; ++w) {
        while (at < line.size() && isBlank(line[at])) ++at;
        while (at < line.size() && !isBlank(line[at])) ++at;
    }
    // Only one blank is dropped, so further ones belong to the text: "10 type  ab" with two blanks
    // after the command yields " ab".
    if (at < line.size()) ++at;
    return at < line.size() ? line.substr(at) : std::string();
}

// The steps of a play-fitting move, by frames after its start: the lift has ended after 12.
constexpr std::pair<ScriptedPlayer::Step, long> kMoveSteps[] = {{ScriptedPlayer::Step::LIFT, 0},
                                                                 {ScriptedPlayer::Step::HALFWAY, 12},
                                                                 {ScriptedPlayer::Step::OVER_CELL, 13},
                                                                 {ScriptedPlayer::Step::DROP, 14}};
// Must equal the DROP entry of kMoveSteps: awaitMet uses it to tell whether the finger of a move
// is still down.
constexpr long kDropAfter = 14;

constexpr long kMaxFrame = 1000000000000L;
constexpr long kMaxPointerId = 1000000000L;
constexpr long kMaxKeyCode = 65535;

// One line being parsed. Its checks return false with `error` filled in, so callers chain them
// with || and the first failure is the one reported. coord and pointer index args without testing
// the range, so count has to come before them; timeout tests its index itself.
struct LineParser {
    int line;
    long frame;
    std::vector<std::string> args;  // after the command word
    std::string error;

    bool count(const char* command, std::size_t n, const char* what) {
        if (args.size() == n) return true;
        error = std::string(command) + (args.size() < n ? " needs " : " takes only ") + what;
        return false;
    }
    bool coord(std::size_t i, float& out) {
        if (parseCoordinate(args[i], out)) return true;
        error = "'" + args[i] + "' is not a coordinate";
        return false;
    }
    bool timeout(std::size_t i, const std::string& command, long& out) {
        if (i < args.size() && parseInteger(args[i], 1, kMaxAwaitFrames, out)) return true;
        error = command + " needs a time-out of 1 to " + std::to_string(kMaxAwaitFrames) + " frames" +
                (i < args.size() ? ", not '" + args[i] + "'" : std::string());
        return false;
    }
    bool pointer(std::size_t i, intptr_t& out) {
        long v = 0;
        if (!parseInteger(args[i], 0, kMaxPointerId, v)) {
            error = "'" + args[i] + "' is not a pointer id (0 or more)";
            return false;
        }
        out = static_cast<intptr_t>(v);
        return true;
    }
    // Each command carries the line number, so that a failure during the run can still name the
    // line it came from.
    ScriptCommand make(Type type) const {
        ScriptCommand c;
        c.type = type;
        c.frame = frame;
        c.line = line;
        return c;
    }
};

// Appends the commands of one line to `out`, possibly several for one word, or returns false with
// p.error set. The caller drops `out` on failure, so a half-filled list does no harm.
bool parseCommand(LineParser& p, const std::string& word, std::vector<ScriptCommand>& out) {
    if (word == "tap") {
        ScriptCommand c = p.make(Type::DOWN);
        if (!p.count("tap", 2, "X Y") || !p.coord(0, c.x) || !p.coord(1, c.y)) return false;
        // Both halves of a tap have the same frame; they stay in the order down, up because the
        // final sort breaks ties by order of insertion.
        out.push_back(c);
        c.type = Type::UP;
        out.push_back(c);
        return true;
    }
    if (word == "down" || word == "move" || word == "up") {
        ScriptCommand c = p.make(word == "down" ? Type::DOWN : word == "move" ? Type::MOVE : Type::UP);
        if (!p.count(word.c_str(), 3, "ID X Y") || !p.pointer(0, c.id) || !p.coord(1, c.x) || !p.coord(2, c.y))
            return false;
        out.push_back(c);
        return true;
    }
    if (word == "drag") {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        long frames = 0;
        if (!p.count("drag", 5, "X1 Y1 X2 Y2 FRAMES") || !p.coord(0, x1) || !p.coord(1, y1) || !p.coord(2, x2) ||
            !p.coord(3, y2))
            return false;
        if (!parseInteger(p.args[4], 1, kMaxDragFrames, frames)) {
            p.error = "drag needs a frame count from 1 to " + std::to_string(kMaxDragFrames) + ", not '" + p.args[4] + "'";
            return false;
        }
        ScriptCommand c = p.make(Type::DOWN);
        c.x = x1;
        c.y = y1;
        out.push_back(c);
        c.type = Type::MOVE;
        // Frames start at 1 because the DOWN already holds the start point. "10 drag 0 0 100 0 4"
        // goes down at frame 10, moves to x 25, 50, 75 and 100 at frames 11 to 14, and comes up at
        // 14. The lower limit of 1 on the count keeps the division from zero.
        for (long i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            c.frame = p.frame + i;
            c.x = x1 + (x2 - x1) * t;
            c.y = y1 + (y2 - y1) * t;
            out.push_back(c);
        }
        // The frame is still that of the last MOVE, so the release comes in the same frame, right
        // after it.
        c.type = Type::UP;
        c.x = x2;
        c.y = y2;
        out.push_back(c);
        return true;
    }
    if (word == "key") {
        if (!p.count("key", 1, "back, return or a key code")) return false;
        const std::string& k = p.args[0];
        if (k == "return") {
            out.push_back(p.make(Type::RETURN));
            return true;
        }
        ScriptCommand c = p.make(Type::KEY);
        long code = 0;
        if (k == "back") {
            code = ScreenInput::kBackKey;
        } else if (!parseInteger(k, 0, kMaxKeyCode, code)) {
            p.error = "'" + k + "' is not a key (back, return or a code from 0 to " + std::to_string(kMaxKeyCode) + ")";
            return false;
        }
        c.keyCode = static_cast<int>(code);
        out.push_back(c);
        return true;
    }
    if (word == "await-form" || word == "expect-form" || word == "play-until-form" || word == "await-no-form" ||
        word == "expect-no-form") {
        // The five words share one shape and differ by flags: only the expect- words test at once
        // and take no time-out, "-no-" turns the condition round, and play-until-form is an await
        // that also plays moves while it waits.
        const bool await = word.rfind("expect", 0) != 0;
        ScriptCommand c = p.make(await ? Type::AWAIT_FORM : Type::EXPECT_FORM);
        c.plays = word == "play-until-form";
        c.absent = word.find("-no-") != std::string::npos;
        // Checked before the word count, so a line without arguments is told about its time-out
        // first.
        if (await && !p.timeout(0, word, c.timeout)) return false;
        if (!p.count(word.c_str(), await ? 2 : 1, await ? "FRAMES NAME" : "a form NAME")) return false;
        // The count has just been checked, so the last argument is the form's name in both shapes
        // of the line.
        c.text = p.args.back();
        out.push_back(c);
        return true;
    }
    if (word == "play-fitting") {
        long moves = 1;
        if (p.args.size() > 1) {
            p.error = "play-fitting takes only a number of MOVES";
            return false;
        }
        if (p.args.size() == 1 && !parseInteger(p.args[0], 1, kMaxPlayMoves, moves)) {
            p.error = "play-fitting needs a number of moves from 1 to " + std::to_string(kMaxPlayMoves) + ", not '" +
                      p.args[0] + "'";
            return false;
        }
        // Moves start kPlayMoveFrames apart. At frame 100 the first lifts at 100, moves at 112 and
        // 113 and drops at 114; the second lifts at 100 + kPlayMoveFrames. No place is chosen
        // here: the hook gets only the step and the line.
        for (long m = 0; m < moves; ++m)
            for (const auto& [step, after] : kMoveSteps) {
                ScriptCommand c = p.make(Type::PLAY);
                c.frame = p.frame + m * kPlayMoveFrames + after;
                c.step = step;
                out.push_back(c);
            }
        return true;
    }
    if (word == "shot") {
        if (!p.count("shot", 1, "a FILE.png")) return false;
        const std::string& f = p.args[0];
        // Five characters at least, so that ".png" alone is refused; the length test also has to
        // come first, or size() - 4 would wrap for shorter names.
        if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) {
            p.error = "shot needs a file name ending in .png, not '" + f + "'";
            return false;
        }
        ScriptCommand c = p.make(Type::SHOT);
        c.text = f;
        out.push_back(c);
        return true;
    }
    const struct {
        const char* word;
        Type type;
    } bare[] = {{"background", Type::BACKGROUND}, {"foreground", Type::FOREGROUND}, {"quit", Type::QUIT}};
    for (const auto& b : bare) {
        if (word != b.word) continue;
        if (!p.count(b.word, 0, "no values")) return false;
        out.push_back(p.make(b.type));
        return true;
    }
    p.error = "unknown command '" + word + "'";
    return false;
}

}  // namespace

// Returns either the sorted commands or the number and reason of the first bad line, without any
// commands. Within a section the written frames may not go down, though a drag or play-fitting
// line may act past the lines that follow it.
ScriptParseResult parseInputScript(const std::string& text) {
    ScriptParseResult result;
    // Sort key of a command. Frames start again after each await, so a frame number alone would
    // mix commands from different sections.
    struct Sequenced {
        ScriptCommand c;
        int section;  // the number of awaits before it
        std::size_t order;
    };
    std::vector<Sequenced> all;
    int section = 0;
    // Both marks are -1 at the start of a section, below any legal frame, so its first line can
    // start at 0.
    long lastFrame = -1;   // of the lines since the last await
    long lastActing = -1;  // the last frame at which they act (a drag's up)
    int lineNo = 0;
    // lineNo is captured by reference, so the error names the line being read, counted from 1.
    auto fail = [&](const std::string& why) {
        result.commands.clear();
        result.errorLine = lineNo;
        result.error = why;
        return result;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(pos, nl - pos);
        // For a last line without a newline this lands one past the end, which still ends the
        // loop.
        pos = nl + 1;
        ++lineNo;
        // Blank and comment lines count towards the limit too.
        if (static_cast<std::size_t>(lineNo) > kMaxScriptLines) return fail("the script has too many lines");
        if (line.size() > kMaxScriptLineLength) return fail("the line is too long");
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find('\0') != std::string::npos) return fail("the line holds a NUL character");

        // The frame and the command word come before any comment.
        std::vector<std::string> head = splitWords(withoutComment(line));
        if (head.empty()) continue;
        LineParser p{lineNo, 0, {}, {}};
        if (!parseInteger(head[0], 0, kMaxFrame, p.frame))
            return fail("the line must start with a frame number (0 or more), not '" + head[0] + "'");
        if (p.frame < lastFrame)
            return fail("frame " + std::to_string(p.frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = p.frame;
        if (head.size() < 2) return fail("a command must follow the frame number");

        std::vector<ScriptCommand> made;
        const std::string& word = head[1];
        if (word == "type" || word == "expect-log") {
            // The text runs to the end of the line, after the blank that follows the command.
            ScriptCommand c = p.make(word == "type" ? Type::TYPE : Type::EXPECT_LOG);
            // Taken from the whole line, not from `head`, so a '#' in the text is kept: "5 type a
            // #b" gives "a #b".
            c.text = textAfterWords(line, 2);
            if (c.text.empty()) return fail(word + " needs a text");
            made.push_back(c);
        } else if (word == "await-log") {
            ScriptCommand c = p.make(Type::AWAIT_LOG);
            p.args.assign(head.begin() + 2, head.end());
            if (!p.timeout(0, word, c.timeout)) return fail(p.error);
            c.text = textAfterWords(line, 3);
            if (c.text.empty()) return fail("await-log needs FRAMES TEXT");
            made.push_back(c);
        } else {
            // The check for two words above makes begin() + 2 valid; with no arguments the range
            // is empty.
            p.args.assign(head.begin() + 2, head.end());
            if (!parseCommand(p, word, made)) return fail(p.error);
        }
        // An await has to close its section. After a drag from frame 10 over 5 frames the last
        // action is at 15, so an await at 12 is refused; one at 15 is allowed and sorts behind the
        // drag's UP by its later order.
        if (made.size() == 1 && made[0].isAwait()) {
            // Everything before the await acts before it; the lines after it count from the frame
            // at which it is met.
            if (p.frame < lastActing)
                return fail(word + " at frame " + std::to_string(p.frame) + " comes before frame " +
                            std::to_string(lastActing) + " of an earlier line");
            // Stored with the section it ends; only the lines after it get the next number.
            all.push_back({std::move(made[0]), section, all.size()});
            ++section;
            lastFrame = -1;
            lastActing = -1;
            continue;
        }
        for (auto& c : made) {
            lastActing = std::max(lastActing, c.frame);
            all.push_back({std::move(c), section, all.size()});
        }
    }
    // Needed because long lines overlap later ones: with a 20-frame drag at 10 and a key at 15,
    // the key goes between the drag's moves, after the move of frame 15, which was added earlier.
    std::stable_sort(all.begin(), all.end(), [](const Sequenced& a, const Sequenced& b) {
        if (a.section != b.section) return a.section < b.section;
        return a.c.frame != b.c.frame ? a.c.frame < b.c.frame : a.order < b.order;
    });
    for (auto& s : all) result.commands.push_back(std::move(s.c));
    return result;
}

// Runs every command due by `frame`, late ones included, and returns false once the script has
// quit or failed. Both are tested again before each command, so nothing after a quit runs, not
// even in the same frame.
bool InputScript::actBefore(long frame, Hooks& hooks) {
    while (!_quit && !hasFailed() && _next < _commands.size() && _base + _commands[_next].frame <= frame) {
        const ScriptCommand& c = _commands[_next];
        if (c.isAwait()) {
            // _next stays on an unmet await, so the next call asks again and no later command can
            // overtake it. Once it is met the loop goes on, and a following line at frame 0 acts
            // in this same call.
            if (!awaitMet(c, frame, hooks)) break;
            ++_next;
            continue;
        }
        // Moved on before the command runs, so each one acts once, whatever its outcome.
        ++_next;
        run(c, hooks);
    }
    return !_quit && !hasFailed();
}

namespace {
// The command word of an await, for its messages.
std::string awaitName(const ScriptCommand& c) {
    if (c.type == Type::AWAIT_LOG) return "await-log";
    if (c.plays) return "play-until-form";
    return c.absent ? "await-no-form" : "await-form";
}
}  // namespace

// Asks once whether the await is met and, if not, handles its time-out and its play. _waitingSince
// is -1 while no await is pending; the time-out counts from the first frame at which the await is
// asked, not from the frame written in the script.
bool InputScript::awaitMet(const ScriptCommand& c, long frame, Hooks& hooks) {
    if (_waitingSince < 0) _waitingSince = frame;
    // Comparing with `absent` serves both kinds: a form on screen meets await-form (true != false)
    // but not await-no-form (true != true).
    const bool met = c.type == Type::AWAIT_FORM ? hooks.formOnScreen(c.text) != c.absent : hooks.logged(c.text, true);
    // Where a play-until-form is in its current move.
    const long inMove = (frame - _waitingSince) % kPlayMoveFrames;
    // Tested before the time-out, so a condition that comes true at the very last frame still
    // counts. The steps of this frame are not yet sent: at 0 no finger is down, while at
    // kDropAfter the drop is still owed, hence > 0 and <=.
    if (met) {
        // A finger still down lets go.
        if (c.plays && inMove > 0 && inMove <= kDropAfter) hooks.play(ScriptedPlayer::Step::DROP, c.line);
        // New origin for the following lines: with an await met at frame 250, a line "10 tap ..."
        // acts at 260.
        _base = frame;
        _waitingSince = -1;
        return true;
    }
    // With a time-out of 5 and a wait begun at frame 100, the condition is tested at frames 100 to
    // 105, and the await fails at 105.
    if (frame - _waitingSince >= c.timeout) {
        fail(c, awaitName(c) + " " + c.text + ": " +
                    (c.type == Type::AWAIT_FORM ? (c.absent ? "still on screen" : "not on screen") : "not logged") +
                    " after " + std::to_string(c.timeout) + " frames");
        return false;
    }
    // The remainder starts again every kPlayMoveFrames, so one move follows another until the form
    // shows or the time runs out.
    if (c.plays)
        for (const auto& [step, after] : kMoveSteps)
            if (inMove == after) hooks.play(step, c.line);
    return false;
}

// Reports an await still pending when the frame loop stops. While one waits, _next points at it,
// so that is the command named; with no await pending this does nothing.
void InputScript::runEnded(long framesRun) {
    if (hasFailed() || _next >= _commands.size() || _waitingSince < 0) return;
    const ScriptCommand& c = _commands[_next];
    fail(c, awaitName(c) + " " + c.text +
                ": the run ended after " + std::to_string(framesRun) + " frames, " +
                std::to_string(framesRun - _waitingSince) + " of them waiting");
}

void InputScript::fail(const ScriptCommand& c, std::string why) {
    _failure.line = c.line;
    _failure.message = std::move(why);
}

// Carries out one due command at once. Only the two expect commands can fail the script here; a
// return or text with no edit box open is merely logged.
void InputScript::run(const ScriptCommand& c, Hooks& hooks) {
    switch (c.type) {
        case Type::DOWN: ScreenInput::touch(ScreenInput::Phase::BEGIN, engine::Vec2(c.x, c.y), c.id); break;
        case Type::MOVE: ScreenInput::touch(ScreenInput::Phase::MOVE, engine::Vec2(c.x, c.y), c.id); break;
        case Type::UP: ScreenInput::touch(ScreenInput::Phase::END, engine::Vec2(c.x, c.y), c.id); break;
        case Type::KEY: ScreenInput::pressKey(c.keyCode); break;
        case Type::RETURN:
            if (engine::ui::EditBox* box = engine::ui::EditBox::getEditingBox())
                box->sendReturn();
            else
                engine::log("blockpuzzle: script line %d: no edit box has the keyboard; return not sent", c.line);
            break;
        case Type::TYPE:
            if (engine::ui::EditBox* box = engine::ui::EditBox::getEditingBox())
                box->insertText(c.text);
            else
                engine::log("blockpuzzle: script line %d: no edit box has the keyboard; \"%s\" not typed", c.line,
                            c.text.c_str());
            break;
        case Type::BACKGROUND: hooks.background(); break;
        case Type::FOREGROUND: hooks.foreground(); break;
        // c.frame counts from the last await, so _base is added to give the hook the frame number
        // of the run.
        case Type::SHOT: hooks.shot(_base + c.frame, c.text); break;
        case Type::QUIT: _quit = true; break;
        case Type::EXPECT_FORM:
            // Equal means wrong: on screen though it should be absent (true, true), or missing
            // though it was expected (false, false).
            if (hooks.formOnScreen(c.text) == c.absent)
                fail(c, (c.absent ? "expect-no-form " : "expect-form ") + c.text + (c.absent ? ": on screen" : ": not on screen"));
            break;
        case Type::EXPECT_LOG:
            if (!hooks.logged(c.text, false)) fail(c, "expect-log " + c.text + ": not logged");
            break;
        case Type::PLAY: hooks.play(c.step, c.line); break;
        case Type::AWAIT_FORM:
        case Type::AWAIT_LOG: break;  // waited for in actBefore
    }
}

}  // namespace desktop
