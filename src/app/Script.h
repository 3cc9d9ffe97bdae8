// Scripted sessions for `orvalis --script FILE`: one command a line, in window pixels with the
// origin at the top left. Blank lines and lines starting with '#' are skipped.
//
//   wait FRAMES               let frames pass
//   waitfor NAME FRAMES       let frames pass until a node of that name is shown, at most FRAMES
//   tap X Y                   press, and release on the next frame
//   drag X1 Y1 X2 Y2 FRAMES   press at the start, move over FRAMES frames, release at the end
//   press X Y                 put the finger down (and keep it there)
//   move X Y FRAMES           move the finger that is down to X Y over FRAMES frames
//   release X Y               lift the finger at X Y
//   wheel X Y STEPS           one wheel step a frame (positive zooms in, negative out)
//   key NAME                  press and release a key (Escape, Enter, Backspace, Space, a..z…)
//   text "…"                  type text ("\"" and "\\" escape)
//   shot FILE.png             save the next drawn frame
//   dump FILE.json            write what the screen shows after this frame (see Dump.h)
//   event TYPE                post a game event of that type (e.g. 49 opens the shop)
//   suspend SECONDS           go to the background, move the game's wall clock on by SECONDS
//                             (up to 1000000), deliver what is due then, and come back
//   quit                      end the session
#pragma once

#include "engine/Backend.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitFor,
        Tap,
        Drag,
        Press,
        Move,
        Release,
        Wheel,
        Key,
        Text,
        Shot,
        Dump,
        Suspend,
        Event,
        Quit
    };
    Kind kind = Kind::Wait;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // window pixels
    int count = 0;    // frames (wait, drag), steps (wheel), event type or s (suspend)
    int key = 0;      // eng::KeyCode
    std::string text; // typed text, screenshot or dump file, node name (waitfor)
    int line = 0;     // line in the script file
};

// Parses a script; on a bad line returns false with "LINE: message" in error.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
// The key code for a script key name; KEY_NONE when unknown.
int keyFromName(const std::string& name);

// Plays a parsed script one frame at a time.
class ScriptRunner {
public:
    // Answers whether a node of that name is shown now (for waitfor).
    using ShownTest = std::function<bool(const std::string& name)>;

    explicit ScriptRunner(std::vector<ScriptCommand> commands, ShownTest shown = {})
        : commands_(std::move(commands)), shown_(std::move(shown)) {}

    // Runs what this frame holds: input events go to `events`, a requested screenshot path
    // to `shot` and a requested dump path to `dump` (empty when none). Returns false once a
    // quit command ran.
    bool frame(std::vector<eng::InputEvent>& events, std::string& shot, std::string& dump);
    bool finished() const { return next_ >= commands_.size() && phase_ == 0; }
    // More commands to play after those given so far (a script read as it comes).
    void append(const std::vector<ScriptCommand>& more) {
        commands_.insert(commands_.end(), more.begin(), more.end());
    }
    // The seconds of a suspend this frame holds (before its input and update); 0 when none.
    int suspendSeconds() const { return suspend_; }

private:
    std::vector<ScriptCommand> commands_;
    ShownTest shown_; // empty: waitfor waits its whole count
    size_t next_ = 0; // next command to start
    int suspend_ = 0; // s of this frame's suspend
    int phase_ = 0;   // frames still owed to the current command
    ScriptCommand current_;
    int step_ = 0;      // frames done of the current command
    float fingerX_ = 0; // where the last press or move left the finger
    float fingerY_ = 0;
    float moveFromX_ = 0; // where the current move started
    float moveFromY_ = 0;
};

} // namespace app
