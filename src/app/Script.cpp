/*
 * Reads a text script into commands and plays them as input events, one frame per call.
 * parseScript checks the whole text first and stops at the first bad line, so mistakes show before
 * anything runs. ScriptRunner::frame then either continues the command that still owes frames or
 * takes new commands until one uses up the frame. current_, phase_ (frames still owed) and step_
 * (owed frames already begun) carry a command from call to call. Commands that take no frame, such
 * as key and text, share the call with the command after them.
 */
#include "app/Script.h"

#include "core/EventDispatcher.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

namespace app {

using eng::InputEvent;
using eng::InputType;

namespace {

// tolower is undefined for negative values other than EOF, hence the cast of each byte to unsigned
// char.
std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Each word must be a number to its last character, so "12px" is refused, and so are "nan" and
// "1e99", which is not finite as a float. On failure the values read before the bad one have
// already been stored.
bool readNumbers(std::istringstream& in, float* values, int n) {
    for (int i = 0; i < n; ++i) {
        std::string word;
        if (!(in >> word))
            return false;
        char* end = nullptr;
        values[i] = std::strtof(word.c_str(), &end);
        if (!end || *end != '\0' || !std::isfinite(values[i]))
            return false;
    }
    return true;
}

// Takes whole decimal numbers only: "3.5" stops at the point and is refused. The bound of one
// million makes the cast to int exact and also catches overflow, where strtol returns the largest
// or smallest long. out is changed only on success.
bool readCount(std::istringstream& in, int& out, bool allowNegative) {
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (!end || *end != '\0' || (!allowNegative && v < 0) || v > 1000000 || v < -1000000)
        return false;
    out = static_cast<int>(v);
    return true;
}

// Makes extra words an error instead of ignoring them; a comment after a command, as in "wait 5 #
// pause", is refused too.
bool nothingLeft(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

bool readQuoted(const std::string& rest, std::string& out) {
    size_t i = rest.find_first_not_of(" \t");
    if (i == std::string::npos || rest[i] != '"')
        return false;
    out.clear();
    for (++i; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '\\' && i + 1 < rest.size()) {
            out += rest[++i];
        } else if (c == '"') {
            return rest.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        } else {
            out += c;
        }
    }
    return false;
}

} // namespace

// Upper and lower case are the same. Names in the table come first; a single letter or digit then
// stands for its own lower-case character code, so "C" gives 'c', the key GroundScene listens for.
// Anything else gives KEY_NONE, which parseScript reports as an unknown key.
int keyFromName(const std::string& name) {
    static const std::pair<const char*, int> named[] = {
        {"escape", eng::KEY_BACK},   {"esc", eng::KEY_BACK},
        {"back", eng::KEY_BACK},     {"backspace", eng::KEY_BACKSPACE},
        {"enter", eng::KEY_ENTER},   {"return", eng::KEY_ENTER},
        {"tab", eng::KEY_TAB},       {"space", eng::KEY_SPACE},
        {"left", eng::KEY_LEFT},     {"right", eng::KEY_RIGHT},
        {"up", eng::KEY_UP},         {"down", eng::KEY_DOWN},
        {"delete", eng::KEY_DELETE},
    };
    std::string n = lower(name);
    for (const auto& [text, key] : named)
        if (n == text)
            return key;
    if (n.size() == 1 && (std::isalpha(static_cast<unsigned char>(n[0])) ||
                          std::isdigit(static_cast<unsigned char>(n[0]))))
        return n[0];
    return eng::KEY_NONE;
}

// On failure error starts with the line number and out holds the commands before the bad line. An
// empty text is a valid script without commands.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline removes only the line feed, so a script with Windows line ends would otherwise
        // keep a carriage return on each line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream in(line);
        std::string word;
        // Blank lines and comments are skipped after being counted, so the numbers in errors match
        // the file.
        if (!(in >> word) || word[0] == '#')
            continue;
        ScriptCommand c;
        c.line = number;
        // Returns false itself, so that a branch can set the message and leave in one statement.
        auto fail = [&](const std::string& usage) {
            error = std::to_string(number) + ": expected \"" + usage + "\"";
            return false;
        };
        float v[4];
        if (word == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!readCount(in, c.count, false) || !nothingLeft(in))
                return fail("wait FRAMES");
        } else if (word == "waitfor") {
            c.kind = ScriptCommand::Kind::WaitFor;
            // Zero is refused because frame turns the count into count - 1 frames owed, which
            // would be negative.
            if (!(in >> c.text) || !readCount(in, c.count, false) || c.count == 0 ||
                !nothingLeft(in))
                return fail("waitfor NAME FRAMES");
        } else if (word == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            if (!readNumbers(in, v, 2) || !nothingLeft(in))
                return fail("tap X Y");
            c.x1 = v[0];
            c.y1 = v[1];
        } else if (word == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            // Zero frames are allowed here: the press is then followed by the release in the next
            // frame, with no moves between.
            if (!readNumbers(in, v, 4) || !readCount(in, c.count, false) || !nothingLeft(in))
                return fail("drag X1 Y1 X2 Y2 FRAMES");
            c.x1 = v[0];
            c.y1 = v[1];
            c.x2 = v[2];
            c.y2 = v[3];
        } else if (word == "press" || word == "release") {
            c.kind = word == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Release;
            if (!readNumbers(in, v, 2) || !nothingLeft(in))
                return fail(word + " X Y");
            c.x1 = v[0];
            c.y1 = v[1];
        } else if (word == "move") {
            c.kind = ScriptCommand::Kind::Move;
            // Zero is refused because frame divides the distance by the count.
            if (!readNumbers(in, v, 2) || !readCount(in, c.count, false) || c.count == 0 ||
                !nothingLeft(in))
                return fail("move X Y FRAMES");
            c.x1 = v[0];
            c.y1 = v[1];
        } else if (word == "wheel") {
            c.kind = ScriptCommand::Kind::Wheel;
            // The sign is the direction and the size is the number of steps, so this is the one
            // count that may be negative.
            if (!readNumbers(in, v, 2) || !readCount(in, c.count, true) || !nothingLeft(in))
                return fail("wheel X Y STEPS");
            c.x1 = v[0];
            c.y1 = v[1];
        } else if (word == "key") {
            c.kind = ScriptCommand::Kind::Key;
            std::string name;
            if (!(in >> name) || !nothingLeft(in))
                return fail("key NAME");
            c.key = keyFromName(name);
            if (c.key == eng::KEY_NONE) {
                error = std::to_string(number) + ": unknown key \"" + name + "\"";
                return false;
            }
        } else if (word == "text") {
            c.kind = ScriptCommand::Kind::Text;
            std::string rest;
            // Takes the rest of the line as it stands; reading word by word would lose the spacing
            // inside the quotes.
            std::getline(in, rest);
            if (!readQuoted(rest, c.text))
                return fail("text \"...\"");
        } else if (word == "shot") {
            c.kind = ScriptCommand::Kind::Shot;
            // The file name is a single word, so a path with a space in it is refused.
            if (!(in >> c.text) || !nothingLeft(in))
                return fail("shot FILE.png");
        } else if (word == "dump") {
            c.kind = ScriptCommand::Kind::Dump;
            if (!(in >> c.text) || !nothingLeft(in))
                return fail("dump FILE.json");
        } else if (word == "suspend") {
            c.kind = ScriptCommand::Kind::Suspend;
            if (!readCount(in, c.count, false) || !nothingLeft(in))
                return fail("suspend SECONDS");
        } else if (word == "event") {
            c.kind = ScriptCommand::Kind::Event;
            if (!readCount(in, c.count, false) || !nothingLeft(in))
                return fail("event TYPE");
        } else if (word == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            if (!nothingLeft(in))
                return fail("quit");
        } else {
            error = std::to_string(number) + ": unknown command \"" + word + "\"";
            return false;
        }
        out.push_back(c);
    }
    return true;
}

// Fills events, and at most one of shot and dump, for the coming frame. Returns false only for
// quit; once the commands have run out it keeps returning true. The outputs and suspend_ are
// cleared first, so nothing from the last frame is handed out twice.
bool ScriptRunner::frame(std::vector<InputEvent>& events, std::string& shot, std::string& dump) {
    events.clear();
    shot.clear();
    dump.clear();
    suspend_ = 0;
    auto pointer = [&](InputType type, float x, float y) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        events.push_back(e);
    };
    while (true) {
        if (phase_ > 0) {
            // A command that spans frames owes this frame.
            ++step_;
            // Lowered before the switch, so a phase_ of 0 inside it means this is the command's
            // last frame.
            --phase_;
            const ScriptCommand& c = current_;
            switch (c.kind) {
            case ScriptCommand::Kind::WaitFor:
                // Once the node is shown the remaining frames are dropped and the next call takes
                // the next command. If it never shows, or shown_ is not set, the count runs out
                // and the script goes on without an error.
                if (shown_ && shown_(c.text))
                    phase_ = 0;
                break;
            case ScriptCommand::Kind::Tap:
                pointer(InputType::MouseUp, c.x1, c.y1);
                break;
            case ScriptCommand::Kind::Drag: {
                if (phase_ == 0) {
                    pointer(InputType::MouseUp, c.x2, c.y2);
                    break;
                }
                // With 4 frames from x 0 to 100, the calls after the press move to 25, 50, 75 and
                // 100, and a fifth releases at 100. The pointer is thus at the end point before it
                // is let go.
                float t = static_cast<float>(step_) / static_cast<float>(c.count);
                pointer(InputType::MouseMove, c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
                break;
            }
            case ScriptCommand::Kind::Move: {
                // The first step was made in the frame that took the command, hence the + 1: with
                // a count of 4 the owed frames run at 2/4, 3/4 and 4/4.
                float t = static_cast<float>(step_ + 1) / static_cast<float>(c.count);
                fingerX_ = moveFromX_ + (c.x1 - moveFromX_) * t;
                fingerY_ = moveFromY_ + (c.y1 - moveFromY_) * t;
                pointer(InputType::MouseMove, fingerX_, fingerY_);
                break;
            }
            case ScriptCommand::Kind::Wheel: {
                InputEvent e;
                e.type = InputType::Wheel;
                e.x = c.x1;
                e.y = c.y1;
                e.amount = c.count > 0 ? 1.0f : -1.0f;
                events.push_back(e);
                break;
            }
            default:
                break;
            }
            return true;
        }
        // Key and text events gathered earlier in this same call are still handed over.
        if (next_ >= commands_.size())
            return true;
        current_ = commands_[next_++];
        step_ = 0;
        const ScriptCommand& c = current_;
        switch (c.kind) {
        case ScriptCommand::Kind::Wait:
            if (c.count == 0)
                continue;
            // "wait 3" is this frame and two owed ones; "wait 0" takes no frame at all.
            phase_ = c.count - 1;
            return true; // this frame is the first waited one
        case ScriptCommand::Kind::WaitFor:
            // A node that is already shown costs no frame: the next command runs in this same
            // call.
            if (shown_ && shown_(c.text))
                continue;
            phase_ = c.count - 1;
            return true;
        case ScriptCommand::Kind::Tap:
            pointer(InputType::MouseDown, c.x1, c.y1);
            phase_ = 1;
            return true;
        case ScriptCommand::Kind::Drag:
            pointer(InputType::MouseDown, c.x1, c.y1);
            phase_ = c.count + 1; // the moves, then the release
            return true;
        case ScriptCommand::Kind::Press:
            // Remembered because a later move starts from here; its line gives only the target.
            fingerX_ = c.x1;
            fingerY_ = c.y1;
            pointer(InputType::MouseDown, c.x1, c.y1);
            return true;
        case ScriptCommand::Kind::Move:
            // The start is kept apart from the finger, which changes at each step. Every step is
            // worked out from this fixed start, so the last one lands on the target, and the
            // finger left there is the start of the next move.
            moveFromX_ = fingerX_;
            moveFromY_ = fingerY_;
            fingerX_ = moveFromX_ + (c.x1 - moveFromX_) / static_cast<float>(c.count);
            fingerY_ = moveFromY_ + (c.y1 - moveFromY_) / static_cast<float>(c.count);
            pointer(InputType::MouseMove, fingerX_, fingerY_);
            phase_ = c.count - 1;
            return true;
        case ScriptCommand::Kind::Release:
            pointer(InputType::MouseUp, c.x1, c.y1);
            return true;
        case ScriptCommand::Kind::Wheel:
            if (c.count == 0)
                continue;
            // One step is sent per frame: "wheel X Y -3" gives an event of -1 now and leaves two
            // owed.
            phase_ = std::abs(c.count);
            step_ = 0;
            // The first step happens now.
            --phase_;
            {
                InputEvent e;
                e.type = InputType::Wheel;
                e.x = c.x1;
                e.y = c.y1;
                e.amount = c.count > 0 ? 1.0f : -1.0f;
                events.push_back(e);
            }
            return true;
        case ScriptCommand::Kind::Key: {
            InputEvent down;
            down.type = InputType::KeyDown;
            down.key = c.key;
            events.push_back(down);
            InputEvent up = down;
            up.type = InputType::KeyUp;
            events.push_back(up);
            // Takes no frame, so several key and text commands in a row reach the game together,
            // in script order, along with the events of the command that ends the call.
            continue;
        }
        case ScriptCommand::Kind::Text: {
            InputEvent e;
            e.type = InputType::Text;
            e.text = c.text;
            events.push_back(e);
            continue;
        }
        case ScriptCommand::Kind::Shot:
            shot = c.text;
            return true; // one screenshot a frame
        case ScriptCommand::Kind::Dump:
            dump = c.text;
            return true; // one dump a frame
        case ScriptCommand::Kind::Suspend:
            suspend_ = c.count;
            return true; // the frame after it runs in the foreground again
        case ScriptCommand::Kind::Event:
            // Handed to the dispatcher during this call, so before the caller gets the input
            // events collected in it.
            bb::EventDispatcher::getInstance()->notify(c.count);
            continue;
        case ScriptCommand::Kind::Quit:
            return false;
        }
    }
}

} // namespace app
