#pragma once
// Runs scenario scripts: the lines drive a headless run like a player would, and check what
// the game shows and stores. Reading and checking a script is in script_parser.h.

#include "platform/headless/headless_loop.h"
#include "platform/headless/script_parser.h"

#include <string>
#include <vector>

namespace kerbside {

class Object;
class Scene;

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
    bool adHoldsInput(const ScriptCommand& c, std::string& why) const;
    Scene& scene() const;

    HeadlessHost& host_;
    float step_;
    std::vector<std::string> logLines_;
    int logSink_ = 0;
};

} // namespace kerbside
