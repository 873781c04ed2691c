#pragma once
// Runs scenario scripts: the lines drive a headless run like a player would, and check what
// the game shows and stores. Reading and checking a script is in script_parser.h.

#include "platform/headless/headless_loop.h"
#include "platform/headless/script_parser.h"
#include "platform/headless/script_verbs.h"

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
    // The verb table names the handlers below.
    friend std::span<const script::VerbInfo> script::verbs();

    // Runs one line by its verb's handler; false with `why` set when it failed.
    bool execute(const ScriptCommand& c, std::string& why);

    // One handler per verb, in the order of --help.
    bool loadScene(const ScriptCommand& c, std::string& why);
    bool waitFrames(const ScriptCommand& c, std::string& why);
    bool waitSeconds(const ScriptCommand& c, std::string& why);
    bool tap(const ScriptCommand& c, std::string& why);
    bool tapText(const ScriptCommand& c, std::string& why);
    bool setSlider(const ScriptCommand& c, std::string& why);
    bool setToggle(const ScriptCommand& c, std::string& why);
    bool chooseOption(const ScriptCommand& c, std::string& why);
    bool typeText(const ScriptCommand& c, std::string& why);
    bool hold(const ScriptCommand& c, std::string& why);
    bool release(const ScriptCommand& c, std::string& why);
    bool walk(const ScriptCommand& c, std::string& why);
    bool look(const ScriptCommand& c, std::string& why);
    bool press(const ScriptCommand& c, std::string& why);
    bool place(const ScriptCommand& c, std::string& why);
    bool setFuel(const ScriptCommand& c, std::string& why);
    bool call(const ScriptCommand& c, std::string& why);
    bool setKey(const ScriptCommand& c, std::string& why);
    bool expectKey(const ScriptCommand& c, std::string& why);
    std::vector<std::string> textsOnScreen();
    bool expectText(const ScriptCommand& c, std::string& why);
    bool expectNoText(const ScriptCommand& c, std::string& why);
    bool expectActive(const ScriptCommand& c, std::string& why);
    bool expectNear(const ScriptCommand& c, std::string& why);
    bool expectInactive(const ScriptCommand& c, std::string& why);
    bool expectCount(const ScriptCommand& c, std::string& why);
    bool expectPose(const ScriptCommand& c, std::string& why);
    bool expectScene(const ScriptCommand& c, std::string& why);
    bool expectLog(const ScriptCommand& c, std::string& why);
    bool restart(const ScriptCommand& c, std::string& why);
    bool writeLog(const ScriptCommand& c, std::string& why);
    bool setAds(const ScriptCommand& c, std::string& why);
    bool holdAxis(const ScriptCommand& c, std::string& why);
    bool pressKey(const ScriptCommand& c, std::string& why);
    bool useMouse(const ScriptCommand& c, std::string& why);
    bool useTouch(const ScriptCommand& c, std::string& why);

    Object* find(const std::string& path, std::string& why) const;
    bool adHoldsInput(const ScriptCommand& c, std::string& why) const;
    bool adShown(const ScriptCommand& c, bool wanted, std::string& why) const;
    Scene& scene() const;

    HeadlessHost& host_;
    float step_;
    std::vector<std::string> logLines_;
    int logSink_ = 0;
    int framesAsked_ = 0; // by the line just run: frames the caller runs next
};

} // namespace kerbside
