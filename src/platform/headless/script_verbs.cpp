/*
 * Holds the script language's verb table and the small helpers that go with it. One row ties
 * together a verb's spelling, its enum value, its help text and the ScriptRunner method that
 * carries it out, so parsing, running and help share a single source. Text from a script reaches a
 * row through findVerb, and code that already holds the enum value gets there through verbInfo.
 * The driving input names have a similar table that pairs each name with a DrivingInput field. The
 * remaining functions convert numbers and build message text, and scriptHelpText prints the verb
 * table in its own order. Nothing here changes after start-up, so calls may come in any order.
 */
#include "platform/headless/script_verbs.h"

#include "platform/data/parse_number.h"
#include "platform/headless/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace kerbside {

namespace script {

// The table sits inside this function because the handlers are private to ScriptRunner and only
// this function is its friend; at namespace scope, taking their addresses would not compile. A new
// verb needs an enum value, a handler and a row here. Usage may be an empty string, as for
// restart, but not null, since the help text reads its first character.
std::span<const VerbInfo> verbs() {
    using R = ScriptRunner;
    // In the order a script usually uses them, which --help keeps.
    static constexpr VerbInfo table[] = {
        {"scene", ScriptVerb::Scene, "NAME|INDEX", "load a scene of the build list now",
         &R::loadScene},
        {"frames", ScriptVerb::Frames, "N", "run N frames", &R::waitFrames},
        {"seconds", ScriptVerb::Seconds, "S", "run S seconds of frames", &R::waitSeconds},
        {"tap", ScriptVerb::Tap, "PATH", "click the button at PATH", &R::tap},
        {"tap-text", ScriptVerb::TapText, "\"TEXT\"", "click the visible button showing TEXT",
         &R::tapText},
        {"slider", ScriptVerb::Slider, "PATH VALUE", "set a slider (notifies its listeners)",
         &R::setSlider},
        {"toggle", ScriptVerb::Toggle, "PATH on|off", "switch a toggle", &R::setToggle},
        {"dropdown", ScriptVerb::Dropdown, "PATH INDEX", "choose a dropdown option (from 0)",
         &R::chooseOption},
        {"text", ScriptVerb::Text, "PATH \"TEXT\"", "type TEXT into an input field and finish",
         &R::typeText},
        {"hold", ScriptVerb::Hold, "throttle|brake|steer|handbrake VALUE",
         "hold a driving input (steer -1..1, the others 0..1) until released", &R::hold},
        {"release", ScriptVerb::Release, "throttle|brake|steer|handbrake|all",
         "let a driving input go", &R::release},
        {"place", ScriptVerb::Place, "PATH X Y Z [YAW]",
         "move an object (and its physics body) to a world position and heading", &R::place},
        {"walk", ScriptVerb::Walk, "X Y [run]",
         "hold the walking driver's stick (X right, Y forward, -1..1; run: running) until walk 0 0",
         &R::walk},
        {"look", ScriptVerb::Look, "YAW PITCH",
         "turn the walking driver's view by degrees on the next frame (right, up)", &R::look},
        {"press", ScriptVerb::Press, "enter-exit|jump",
         "press the enter/exit key (F) or jump (Space) for the next frame", &R::press},
        {"fuel", ScriptVerb::Fuel, "CONTENT [CAPACITY]",
         "set the player vehicle's tank content (and capacity), in tank units", &R::setFuel},
        {"call", ScriptVerb::Call, "PATH|* Component.Operation [ARG...]",
         "call a registered operation with its arguments, or set a property through its "
         "setter; * = the first active component of that type",
         &R::call},
        {"set", ScriptVerb::Set, "int|float|string KEY VALUE", "preset a store key", &R::setKey},
        {"expect", ScriptVerb::Expect, "int|float|string KEY VALUE", "expect a store key's value",
         &R::expectKey},
        {"expect-text", ScriptVerb::ExpectText, "\"TEXT\"", "expect a visible text equal to TEXT",
         &R::expectText},
        {"expect-no-text", ScriptVerb::ExpectNoText, "\"TEXT\"",
         "expect no visible text equal to TEXT", &R::expectNoText},
        {"expect-active", ScriptVerb::ExpectActive, "PATH",
         "expect the object to be active in the hierarchy", &R::expectActive},
        {"expect-inactive", ScriptVerb::ExpectInactive, "PATH",
         "expect the object to exist and be inactive", &R::expectInactive},
        {"expect-count", ScriptVerb::ExpectCount, "PATH|tag:TAG N",
         "expect N active objects at PATH (or tagged TAG)", &R::expectCount},
        {"expect-near", ScriptVerb::ExpectNear, "PATH X Y Z METRES",
         "expect the object within METRES of a world position", &R::expectNear},
        {"expect-pose", ScriptVerb::ExpectPose, "PATH x|y|z|yaw|pitch VALUE",
         "expect an object's world position (within 0.01) or heading or pitch in degrees "
         "(within 0.01, yaw taken round the circle)",
         &R::expectPose},
        {"expect-scene", ScriptVerb::ExpectScene, "NAME", "expect the loaded scene",
         &R::expectScene},
        {"expect-log", ScriptVerb::ExpectLog, "\"TEXT\"",
         "expect a log line containing TEXT so far", &R::expectLog},
        {"restart", ScriptVerb::Restart, "",
         "save, end the game and start it again on the same data, at the start scene", &R::restart},
        {"log", ScriptVerb::Log, "\"TEXT\"", "write TEXT to the log", &R::writeLog},
        {"axis", ScriptVerb::Axis, "NAME VALUE",
         "hold a named input axis (\"Mouse X\", \"Mouse ScrollWheel\") at VALUE until set again; "
         "0 lets it go",
         &R::holdAxis},
        {"key", ScriptVerb::Key, "NAME down|up|tap",
         "press, let go, or tap (one frame) a key or mouse button by name (\"mouse0\" is the "
         "left button)",
         &R::pressKey},
        {"mouse", ScriptVerb::Mouse, "left|right|middle down|up X Y | mouse move X Y",
         "press or let go a mouse button at X Y, or move the pointer there (pixels of the "
         "--display size, origin bottom left); the left button is also touch 0",
         &R::useMouse},
        {"touch", ScriptVerb::Touch, "INDEX down|move|up X Y",
         "put finger INDEX down, move it or lift it at X Y (pixels, origin bottom left); its "
         "time counts from its down line",
         &R::useTouch},
        {"ads", ScriptVerb::Ads, "fill|no-fill|fail-show",
         "from now on ads load and show, never load, or load but fail when shown", &R::setAds},
    };
    // The span only points at the rows. They are static, so it and any pointer or reference into
    // it stay valid for the whole run.
    return table;
}

// Compares the whole name, case included, so "tap" does not match "tap-text" and "Tap" matches
// nothing. An unknown name gives null, which the caller has to check before using the row.
const VerbInfo* findVerb(std::string_view name) {
    for (const VerbInfo& v : verbs())
        if (name == v.name) return &v;
    return nullptr;
}

// Returns a reference because a missing row is a programming mistake, not bad script input. The
// compiler does not notice an enum value without a row; it shows up here as an exception on the
// first lookup.
const VerbInfo& verbInfo(ScriptVerb verb) {
    for (const VerbInfo& v : verbs())
        if (v.verb == verb) return v;
    // The message gives the enum's number, since the name would have come from the row that was
    // not found.
    throw std::logic_error("script verb " + std::to_string(static_cast<int>(verb)) +
                           " has no entry in the verb table");
}

namespace {

// Pointers to members let one list serve both the name check and the access to the field. The word
// "all", which release accepts, is no row here, so it needs its own handling before a lookup.
constexpr struct {
    const char* name;
    float DrivingInput::*value;
} drivingInputs[] = {{"throttle", &DrivingInput::throttle},
                     {"brake", &DrivingInput::brake},
                     {"steer", &DrivingInput::steer},
                     {"handbrake", &DrivingInput::handbrake}};

} // namespace

// Gives a pointer into d itself, so writing through it changes that input: "steer" matches the
// third row and yields &d.steer. It is valid only as long as d lives, and null for an unknown
// name. No range is applied here.
float* drivingValue(DrivingInput& d, const std::string& name) {
    for (const auto& input : drivingInputs)
        if (name == input.name) return &(d.*input.value);
    return nullptr;
}

// Answers from the name alone, for callers that have no DrivingInput at hand.
bool isDrivingInput(const std::string& name) {
    return std::any_of(std::begin(drivingInputs), std::end(drivingInputs),
                       [&](const auto& input) { return name == input.name; });
}

// The type of out selects the kind of number parsed, here and in toFloat; the result tells whether
// out may be used.
bool toInt(const std::string& s, int& out) {
    return parseNumber(s, out);
}

bool toFloat(const std::string& s, float& out) {
    return parseNumber(s, out);
}

// Adds the outer quotes only; a quote or backslash inside s is left as it is.
std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f gives "0.1" and not a long tail of digits. It also ignores the locale, so the decimal mark
// is always a point.
std::string formatFloat(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string must be built from the range up to end.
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
    for (const script::VerbInfo& v : script::verbs()) {
        // The space is added only when there is a usage, so frames prints as "  frames N" and
        // restart has no trailing blank.
        out += std::string("  ") + v.name + (*v.usage ? std::string(" ") + v.usage : "") + "\n";
        out += std::string("      ") + v.help + "\n";
    }
    out += "A failed line prints FILE:LINE: <line>: <why> and the run exits with status 1.\n"
           "Controls are refused when hidden, disabled or not interactable, and while a\n"
           "full-screen ad is up (tap AdOverlay/Close to close it).\n";
    return out;
}

} // namespace kerbside
