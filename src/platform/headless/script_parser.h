#pragma once
// Scenario scripts as text: a script is plain lines, read and checked as a whole before any
// of it runs, so a typo on line 40 fails before line 1 runs. Every failure reads
//   FILE:LINE: <line text>: <why>
// The lines themselves are listed in scriptHelpText().

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kerbside {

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
    Walk,
    Look,
    Press,
    Fuel,
    Call,
    Set,
    Expect,
    ExpectText,
    ExpectNoText,
    ExpectActive,
    ExpectInactive,
    ExpectCount,
    ExpectNear,
    ExpectScene,
    ExpectLog,
    Restart,
    Log,
    Ads,
    Axis,
    Key,
    Mouse,
    Touch,
    ExpectPose,
};

enum class StoreKind { Int, Float, String };

// One checked line. Which members are used depends on the verb.
struct ScriptCommand {
    int line = 0;
    std::string source; // the line as written, for messages
    ScriptVerb verb = ScriptVerb::Log;
    std::string target;            // PATH, or the scene NAME
    std::string name;              // "Type.Operation", a store KEY, a driving input
    std::string text;              // TEXT, a store value, a call's first argument
    std::vector<std::string> args; // a call's arguments, in order
    bool hasText = false;
    StoreKind kind = StoreKind::Int;
    int count = 0;                // frames, dropdown index, int value
    float number = 0.0f;          // slider, hold, float value
    float pose[4] = {0, 0, 0, 0}; // place X Y Z YAW, expect-near X Y Z
    bool hasYaw = false;
    float capacity = 0.0f; // fuel CONTENT [CAPACITY]
    bool hasCapacity = false;
};

struct Script {
    std::string file; // as named in messages
    std::vector<ScriptCommand> commands;
};

// Reads a script; false with `error` set ("FILE:LINE: <line>: <why>") at the first bad line.
bool parseScript(const std::string& file, std::string_view source, Script& out, std::string& error);
// A script is a regular file of at most kScriptSizeLimit bytes; a folder, a device, a pipe or
// a bigger file is refused with `notAScript` set (the caller treats it as a bad option).
constexpr std::size_t kScriptSizeLimit = 16 * 1024 * 1024;
bool loadScript(const std::filesystem::path& file, Script& out, std::string& error,
                bool* notAScript = nullptr);

// The script lines, as --help shows them.
std::string scriptHelpText();

} // namespace kerbside
