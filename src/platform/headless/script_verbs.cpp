#include "platform/headless/script_verbs.h"

#include "platform/data/parse_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace kerbside {

namespace script {

// The one list of script lines: parsing, messages and --help all read it.
const std::map<std::string, VerbInfo, std::less<>>& verbs() {
    static const std::map<std::string, VerbInfo, std::less<>> table = {
        {"scene", {ScriptVerb::Scene, "NAME|INDEX", "load a scene of the build list now"}},
        {"frames", {ScriptVerb::Frames, "N", "run N frames"}},
        {"seconds", {ScriptVerb::Seconds, "S", "run S seconds of frames"}},
        {"tap", {ScriptVerb::Tap, "PATH", "click the button at PATH"}},
        {"tap-text", {ScriptVerb::TapText, "\"TEXT\"", "click the visible button showing TEXT"}},
        {"slider", {ScriptVerb::Slider, "PATH VALUE", "set a slider (notifies its listeners)"}},
        {"toggle", {ScriptVerb::Toggle, "PATH on|off", "switch a toggle"}},
        {"dropdown", {ScriptVerb::Dropdown, "PATH INDEX", "choose a dropdown option (from 0)"}},
        {"text", {ScriptVerb::Text, "PATH \"TEXT\"", "type TEXT into an input field and finish"}},
        {"hold",
         {ScriptVerb::Hold, "throttle|brake|steer|handbrake VALUE",
          "hold a driving input (steer -1..1, the others 0..1) until released"}},
        {"release",
         {ScriptVerb::Release, "throttle|brake|steer|handbrake|all", "let a driving input go"}},
        {"place",
         {ScriptVerb::Place, "PATH X Y Z [YAW]",
          "move an object (and its physics body) to a world position and heading"}},
        {"call",
         {ScriptVerb::Call, "PATH|* Component.Operation [ARG]",
          "call a registered operation; * = the first active component of that type"}},
        {"set", {ScriptVerb::Set, "int|float|string KEY VALUE", "preset a store key"}},
        {"expect",
         {ScriptVerb::Expect, "int|float|string KEY VALUE", "expect a store key's value"}},
        {"expect-text",
         {ScriptVerb::ExpectText, "\"TEXT\"", "expect a visible text equal to TEXT"}},
        {"expect-no-text",
         {ScriptVerb::ExpectNoText, "\"TEXT\"", "expect no visible text equal to TEXT"}},
        {"expect-active",
         {ScriptVerb::ExpectActive, "PATH", "expect the object to be active in the hierarchy"}},
        {"expect-inactive",
         {ScriptVerb::ExpectInactive, "PATH", "expect the object to exist and be inactive"}},
        {"expect-count",
         {ScriptVerb::ExpectCount, "PATH|tag:TAG N",
          "expect N active objects at PATH (or tagged TAG)"}},
        {"expect-scene", {ScriptVerb::ExpectScene, "NAME", "expect the loaded scene"}},
        {"expect-log",
         {ScriptVerb::ExpectLog, "\"TEXT\"", "expect a log line containing TEXT so far"}},
        {"restart",
         {ScriptVerb::Restart, "",
          "save, end the game and start it again on the same data, at the start scene"}},
        {"log", {ScriptVerb::Log, "\"TEXT\"", "write TEXT to the log"}},
        {"ads",
         {ScriptVerb::Ads, "fill|no-fill|fail-show",
          "from now on ads load and show, never load, or load but fail when shown"}},
    };
    return table;
}

namespace {

constexpr struct {
    const char* name;
    float DrivingInput::*value;
} drivingInputs[] = {{"throttle", &DrivingInput::throttle},
                     {"brake", &DrivingInput::brake},
                     {"steer", &DrivingInput::steer},
                     {"handbrake", &DrivingInput::handbrake}};

} // namespace

float* drivingValue(DrivingInput& d, const std::string& name) {
    for (const auto& input : drivingInputs)
        if (name == input.name) return &(d.*input.value);
    return nullptr;
}

bool isDrivingInput(const std::string& name) {
    return std::any_of(std::begin(drivingInputs), std::end(drivingInputs),
                       [&](const auto& input) { return name == input.name; });
}

bool toInt(const std::string& s, int& out) {
    return parseNumber(s, out);
}

bool toFloat(const std::string& s, float& out) {
    return parseNumber(s, out);
}

std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::string formatFloat(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

std::string lineError(const std::string& file, int line, const std::string& source,
                      const std::string& why) {
    return file + ":" + std::to_string(line) + ": " + source + ": " + why;
}

} // namespace script

std::string scriptHelpText() {
    std::string out =
        "Script lines (one per line; # starts a comment line; \"quoted text\" may hold\n"
        "spaces, \\\" and \\\\; a PATH is object names from the scene root joined by /,\n"
        "or tag:TAG for the first active object with that tag):\n";
    // In the order a script usually uses them.
    const char* order[] = {"scene",
                           "frames",
                           "seconds",
                           "tap",
                           "tap-text",
                           "slider",
                           "toggle",
                           "dropdown",
                           "text",
                           "hold",
                           "release",
                           "place",
                           "call",
                           "set",
                           "expect",
                           "expect-text",
                           "expect-no-text",
                           "expect-active",
                           "expect-inactive",
                           "expect-count",
                           "expect-scene",
                           "expect-log",
                           "restart",
                           "log",
                           "ads"};
    for (const char* name : order) {
        const script::VerbInfo& v = script::verbs().at(name);
        out += std::string("  ") + name + (*v.usage ? std::string(" ") + v.usage : "") + "\n";
        out += std::string("      ") + v.help + "\n";
    }
    out += "A failed line prints FILE:LINE: <line>: <why> and the run exits with status 1.\n"
           "Controls are refused when hidden, disabled or not interactable, and while a\n"
           "full-screen ad is up (tap AdOverlay/Close to close it).\n";
    return out;
}

} // namespace kerbside
