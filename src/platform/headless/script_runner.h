#pragma once
// Scenario scripts: plain lines that drive a headless run like a player would, and check
// what the game shows and stores. The whole script is read and checked before it runs, so a
// typo on line 40 fails before line 1 runs. Every failure reads
//   FILE:LINE: <line text>: <why>
// The lines themselves are listed in scriptHelpText().

#include "platform/headless/headless_loop.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kerbside {

class Object;
class Scene;

// One word of a line; a "quoted string" (with \" and \\ escapes) is one word.
struct ScriptWord {
    std::string text;
    bool quoted = false;
};

// Splits a line into words; false with `error` set for an unclosed quote or a bad escape.
bool splitScriptWords(std::string_view line, std::vector<ScriptWord>& out, std::string& error);

enum class ScriptVerb {
    Scene,
    Frames,
    Seconds,
    Tap,
    TapText,
    Slider,
    Toggle,
    Dropdown,
    Text,
    Hold,
    Release,
    Place,
    Call,
    Set,
    Expect,
    ExpectText,
    ExpectNoText,
    ExpectActive,
    ExpectInactive,
    ExpectCount,
    ExpectScene,
    ExpectLog,
    Restart,
    Log,
};

enum class StoreKind { Int, Float, String };

// One checked line. Which members are used depends on the verb.
struct ScriptCommand {
    int line = 0;
    std::string source; // the line as written, for messages
    ScriptVerb verb = ScriptVerb::Log;
    std::string target; // PATH, or the scene NAME
    std::string name;   // "Type.Operation", a store KEY, a driving input
    std::string text;   // TEXT, a store value, a call's argument
    bool hasText = false;
    StoreKind kind = StoreKind::Int;
    int count = 0;                // frames, dropdown index, int value
    float number = 0.0f;          // slider, hold, float value
    float pose[4] = {0, 0, 0, 0}; // place X Y Z YAW
    bool hasYaw = false;
};

struct Script {
    std::string file; // as named in messages
    std::vector<ScriptCommand> commands;
};

// Reads a script; false with `error` set ("FILE:LINE: <line>: <why>") at the first bad line.
bool parseScript(const std::string& file, std::string_view source, Script& out, std::string& error);
bool loadScript(const std::filesystem::path& file, Script& out, std::string& error);

// Why runUntilFrames stopped.
enum class ScriptPause { Frames, End, Failed };

// Runs scripts against a host, at a fixed step (headless), or between a window's frames.
class ScriptRunner {
public:
    ScriptRunner(HeadlessHost& host, float step);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs every line in order. Stops at the first failure (false, `error` set) or when the
    // game asks to quit (true; quitRequested() tells).
    bool run(const Script& script, std::string& error);
    // Runs lines from `next` on until one asks for frames (Frames, their count in `frames`;
    // the caller runs them), the script ends or the game quits (End), or a line fails
    // (Failed, `error` set). `next` moves past every line run. A window drives a script this
    // way, so its frames are drawn.
    ScriptPause runUntilFrames(const Script& script, std::size_t& next, int& frames,
                               std::string& error);
    bool quitRequested() const;

private:
    // Runs one line; false with `why` set when it failed.
    bool execute(const ScriptCommand& c, std::string& why);
    Object* find(const std::string& path, std::string& why) const;
    Scene& scene() const;

    HeadlessHost& host_;
    float step_;
    std::vector<std::string> logLines_;
    int logSink_ = 0;
};

// The script lines, as --help shows them.
std::string scriptHelpText();

} // namespace kerbside
