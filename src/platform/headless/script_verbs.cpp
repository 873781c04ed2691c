/*
 * Holds the table that ties each script word to its usage text, its argument rule and the
 * ScriptRunner handler that carries it out. findVerb picks a row by the written word, verbInfo by
 * the enum value, and scriptHelpText prints the same rows, so a verb is added by one row with its
 * rule and handler. A rule checks the words without touching the game and stores them in the
 * general members of ScriptCommand. Its handler reads those same members and relies on the limits
 * the rule has set, so the two must change together. Helpers for numbers, quoting and messages,
 * shared with the runner, close the file.
 */
#include "platform/headless/script_verbs.h"

#include "platform/ads/ad_types.h"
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

namespace {

// --- argument rules: one a verb, or one shared by verbs that take the same words ----------------

// A whole number, 0 or more, into c.count.
bool count(const std::string& word, ScriptCommand& c, const char* what, std::string& why) {
    // `what` is the subject of the message, so each caller names its own value. "-1" reads as a
    // number and is refused by the second test.
    if (toInt(word, c.count) && c.count >= 0) return true;
    why = std::string(what) + " must be a whole number, 0 or more";
    return false;
}

// Sets no range. The word is quoted in the message because the rules that use this often read
// several numbers from one line, and the reader needs to know which one was bad.
bool number(const std::string& word, float& out, std::string& why) {
    if (toFloat(word, out)) return true;
    why = quote(word) + " is not a number";
    return false;
}

// VerbArgs::usage sets the reason and returns false, so "return a.usage(why)" both explains and
// fails. The rules below use it for a wrong number of words and for unknown keywords; a bad number
// gets a message of its own.
bool noWords(const VerbArgs& a, ScriptCommand&, std::string& why) {
    return a.size() == 0 ? true : a.usage(why);
}

bool joinedWords(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() == 0) return a.usage(why);
    // Lets "log" take its text without quotes: the words a and b become "a b", with one space
    // between them whatever the line had. Appending relies on c.text being empty at the start.
    for (std::size_t i = 0; i < a.size(); ++i)
        c.text += (i ? " " : "") + a[i];
    return true;
}

bool adMode(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    // The size is tested first because a[0] needs a word to be there; the rules below keep the
    // same order. Refusing unknown modes here is what allows setAds to use the result of
    // adModeNamed without a test.
    if (a.size() != 1 || !adModeNamed(a[0])) return a.usage(why);
    c.target = a[0];
    return true;
}

// Also used for the scene verbs, where the word is a name or an index. Nothing is said about
// whether it exists, as that is known only when the line runs.
bool onePath(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 1) return a.usage(why);
    c.target = a[0];
    return true;
}

// Unlike "log", these verbs take exactly one word, so a text with spaces has to be quoted.
bool oneText(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 1) return a.usage(why);
    c.text = a[0];
    return true;
}

bool frameCount(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 1) return a.usage(why);
    return count(a[0], c, "the number of frames", why);
}

bool secondCount(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 1) return a.usage(why);
    // A fraction is fine here, since waitSeconds turns the time into whole frames.
    if (!toFloat(a[0], c.number) || c.number < 0) {
        why = "the number of seconds must be a number, 0 or more";
        return false;
    }
    return true;
}

bool sliderValue(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 2) return a.usage(why);
    c.target = a[0];
    // Only the form is checked; setSlider compares the value with the ends of the real slider.
    if (!toFloat(a[1], c.number)) {
        why = "the slider value must be a number";
        return false;
    }
    return true;
}

bool toggleState(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 2) return a.usage(why);
    c.target = a[0];
    // c.count serves as the flag, 1 for on and 0 for off. The words are matched exactly, so "ON"
    // gets the usage message.
    if (a[1] == "on" || a[1] == "true")
        c.count = 1;
    else if (a[1] == "off" || a[1] == "false")
        c.count = 0;
    else
        return a.usage(why);
    return true;
}

bool dropdownIndex(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 2) return a.usage(why);
    c.target = a[0];
    // The upper end depends on the options in the scene and is left to chooseOption.
    return count(a[1], c, "the dropdown index", why);
}

bool pathCount(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 2) return a.usage(why);
    c.target = a[0];
    // 0 is allowed, so a script can state that nothing active is at the path.
    return count(a[1], c, "the count", why);
}

bool pathText(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 2) return a.usage(why);
    c.target = a[0];
    c.text = a[1];
    return true;
}

bool holdInput(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 2 || !isDrivingInput(a[0])) return a.usage(why);
    c.name = a[0];
    // Only steering has two directions. "hold brake -0.5" fails with "brake takes a value from 0
    // to 1", while "hold steer -0.5" is accepted.
    float lo = c.name == "steer" ? -1.0f : 0.0f;
    if (!toFloat(a[1], c.number) || c.number < lo || c.number > 1.0f) {
        why = c.name + " takes a value from " + formatFloat(lo) + " to 1";
        return false;
    }
    return true;
}

bool releaseInput(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    // "all" is not in the table of driving inputs and has to be allowed by itself;
    // ScriptRunner::release handles it apart in the same way.
    if (a.size() != 1 || (!isDrivingInput(a[0]) && a[0] != "all")) return a.usage(why);
    c.name = a[0];
    return true;
}

bool placePose(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 4 && a.size() != 5) return a.usage(why);
    c.target = a[0];
    // Word i goes to pose[i - 1], as word 0 is the path: "place Car 1 0 5 90" gives the pose 1, 0,
    // 5, 90.
    for (std::size_t i = 1; i < a.size(); ++i)
        if (!number(a[i], c.pose[i - 1], why)) return false;
    // Without YAW pose[3] stays 0, which is also a valid heading, so the flag is needed to tell
    // "keep the rotation" from "turn to 0".
    c.hasYaw = a.size() == 5;
    return true;
}

bool walkStick(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    // A third word may only be "run"; anything else gets the usage message instead of being
    // ignored.
    if ((a.size() != 2 && a.size() != 3) || (a.size() == 3 && a[2] != "run")) return a.usage(why);
    // Each axis is limited by itself, so "walk 1 1" passes although the stick is then about 1.41
    // long.
    for (std::size_t i = 0; i < 2; ++i)
        if (!toFloat(a[i], c.pose[i]) || c.pose[i] < -1.0f || c.pose[i] > 1.0f) {
            why = "walk takes values from -1 to 1";
            return false;
        }
    c.count = a.size() == 3 ? 1 : 0;
    return true;
}

bool lookTurn(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 2) return a.usage(why);
    // The && stops at the first bad number, so `why` names that one and is not overwritten by the
    // next.
    return number(a[0], c.pose[0], why) && number(a[1], c.pose[1], why);
}

bool pressKeyName(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    // ScriptRunner::press treats every name but "jump" as enter-exit, so a new name has to be
    // added there as well as here.
    if (a.size() != 1 || (a[0] != "enter-exit" && a[0] != "jump")) return a.usage(why);
    c.name = a[0];
    return true;
}

bool nearPosition(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 5) return a.usage(why);
    c.target = a[0];
    // Words 1 to 3 are the position; word 4, the allowed distance, goes to c.number. A distance of
    // 0 asks for the exact place.
    for (std::size_t i = 1; i < 4; ++i)
        if (!number(a[i], c.pose[i - 1], why)) return false;
    if (!toFloat(a[4], c.number) || c.number < 0.0f) {
        why = "the distance takes a number of metres, 0 or more";
        return false;
    }
    return true;
}

bool tankContent(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 1 && a.size() != 2) return a.usage(why);
    if (!toFloat(a[0], c.number) || c.number < 0) {
        why = "the tank content must be a number, 0 or more";
        return false;
    }
    // Tells a missing capacity from a given one; without it, setFuel compares the content with
    // what the car holds.
    c.hasCapacity = a.size() == 2;
    if (c.hasCapacity && (!toFloat(a[1], c.capacity) || c.capacity <= 0)) {
        why = "the tank capacity must be a number above 0";
        return false;
    }
    // Both numbers are on the line, so "fuel 60 50" fails before the script starts. Equal numbers
    // are a full tank and pass.
    if (c.hasCapacity && c.number > c.capacity) {
        why = "the tank content is more than its capacity";
        return false;
    }
    return true;
}

bool poseValue(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 3) return a.usage(why);
    const std::string& what = a[1];
    // The same five names are spelled out in ScriptRunner::expectPose, which takes any other as
    // pitch; a name added here alone would be compared with the wrong value.
    if (what != "x" && what != "y" && what != "z" && what != "yaw" && what != "pitch")
        return a.usage(why);
    c.target = a[0];
    c.name = what;
    return number(a[2], c.number, why);
}

bool axisValue(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    // An axis name with a space, such as "Mouse X", has to be quoted to count as one word. Neither
    // the name nor the value is checked against the axes that the game reads.
    if (a.size() != 2 || a[0].empty()) return a.usage(why);
    c.name = a[0];
    return number(a[1], c.number, why);
}

bool keyAction(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    // The action is checked, the key name only for being there, so a misspelt key passes here.
    // pressKey takes any action other than "tap" and "down" as letting go.
    if (a.size() != 2 || a[0].empty() || (a[1] != "down" && a[1] != "up" && a[1] != "tap"))
        return a.usage(why);
    c.name = a[0];
    c.text = a[1];
    return true;
}

// X Y in pixels from word `at` on.
bool point(const VerbArgs& a, std::size_t at, ScriptCommand& c, std::string& why) {
    // The caller must have made sure that the words `at` and `at` + 1 exist; both users test the
    // number of words first.
    return number(a[at], c.pose[0], why) && number(a[at + 1], c.pose[1], why);
}

// mouse BUTTON down|up X Y, mouse move X Y
bool mouseAction(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    // Tested first because it has one word less than the button forms. "move" with any other
    // number of words falls through and ends in the usage message, as it is no button name.
    if (a.size() == 3 && a[0] == "move") {
        c.target = "move";
        c.text = "move";
        return point(a, 1, c, why);
    }
    if (a.size() != 4) return a.usage(why);
    if (a[0] != "left" && a[0] != "right" && a[0] != "middle") return a.usage(why);
    if (a[1] != "down" && a[1] != "up") return a.usage(why);
    c.target = a[0];
    c.text = a[1];
    return point(a, 2, c, why);
}

// touch INDEX down|move|up X Y
bool touchAction(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 4) return a.usage(why);
    // c.count carries the finger's index on to useTouch. A bad index is reported before the action
    // word is looked at.
    if (!toInt(a[0], c.count) || c.count < 0 || c.count > 9) {
        why = "the touch index must be a whole number from 0 to 9";
        return false;
    }
    if (a[1] != "down" && a[1] != "move" && a[1] != "up") return a.usage(why);
    c.text = a[1];
    return point(a, 2, c, why);
}

bool callArguments(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() < 2) return a.usage(why);
    c.target = a[0];
    c.name = a[1];
    // Looking for the dot first also rules out an empty name, for which front() and back() would
    // not be valid. "Door.Open" passes, ".Open" and "Door." do not; whether the type and operation
    // exist is left to ScriptRunner::call.
    if (c.name.find('.') == std::string::npos || c.name.front() == '.' || c.name.back() == '.')
        return a.usage(why);
    for (std::size_t i = 2; i < a.size(); ++i)
        c.args.push_back(a[i]);
    // The first argument is also kept as c.text, and hasText tells an empty argument from none.
    // ScriptRunner::call itself reads c.args.
    c.hasText = a.size() >= 3;
    if (c.hasText) c.text = a[2];
    return true;
}

bool storeValue(const VerbArgs& a, ScriptCommand& c, std::string& why) {
    if (a.size() != 3) return a.usage(why);
    if (a[0] == "int")
        c.kind = StoreKind::Int;
    else if (a[0] == "float")
        c.kind = StoreKind::Float;
    else if (a[0] == "string")
        c.kind = StoreKind::String;
    else
        return a.usage(why);
    // The value stays in c.text for every kind, not just for strings: a failed "expect" prints the
    // number as it was written.
    c.name = a[1];
    c.text = a[2];
    if (c.name.empty()) {
        why = "the store key is empty";
        return false;
    }
    // Numbers are converted now, so "set int coins ten" fails before any line runs. setKey and
    // expectKey then read c.count or c.number according to the kind.
    if (c.kind == StoreKind::Int && !toInt(c.text, c.count)) {
        why = quote(c.text) + " is not a 32-bit whole number";
        return false;
    }
    if (c.kind == StoreKind::Float && !toFloat(c.text, c.number)) {
        why = quote(c.text) + " is not a number";
        return false;
    }
    return true;
}

} // namespace

// Looks at the first character of the usage text to avoid a trailing space, so a verb without
// arguments needs "" there and not a null pointer: "restart" gives "expected: restart".
bool VerbArgs::usage(std::string& why) const {
    why =
        std::string("expected: ") + verb.name + (*verb.usage ? std::string(" ") + verb.usage : "");
    return false;
}

// ScriptRunner names this function as a friend, which is what lets the rows take the addresses of
// its private handlers. The table is static, so the returned span and pointers to its rows stay
// valid for the whole run.
std::span<const VerbInfo> verbs() {
    using R = ScriptRunner;
    // In the order a script usually uses them, which --help keeps.
    static constexpr VerbInfo table[] = {
        {"scene", ScriptVerb::Scene, "NAME|INDEX", "load a scene of the build list now", onePath,
         &R::loadScene},
        {"frames", ScriptVerb::Frames, "N", "run N frames", frameCount, &R::waitFrames},
        {"seconds", ScriptVerb::Seconds, "S", "run S seconds of frames", secondCount,
         &R::waitSeconds},
        {"tap", ScriptVerb::Tap, "PATH", "click the button at PATH", onePath, &R::tap},
        {"tap-text", ScriptVerb::TapText, "\"TEXT\"", "click the visible button showing TEXT",
         oneText, &R::tapText},
        {"slider", ScriptVerb::Slider, "PATH VALUE", "set a slider (notifies its listeners)",
         sliderValue, &R::setSlider},
        {"toggle", ScriptVerb::Toggle, "PATH on|off", "switch a toggle", toggleState,
         &R::setToggle},
        {"dropdown", ScriptVerb::Dropdown, "PATH INDEX", "choose a dropdown option (from 0)",
         dropdownIndex, &R::chooseOption},
        {"text", ScriptVerb::Text, "PATH \"TEXT\"", "type TEXT into an input field and finish",
         pathText, &R::typeText},
        {"hold", ScriptVerb::Hold, "throttle|brake|steer|handbrake VALUE",
         "hold a driving input (steer -1..1, the others 0..1) until released; steer -1 or 1 "
         "is a key, eased out and back by the car",
         holdInput, &R::hold},
        {"release", ScriptVerb::Release, "throttle|brake|steer|handbrake|all",
         "let a driving input go", releaseInput, &R::release},
        {"place", ScriptVerb::Place, "PATH X Y Z [YAW]",
         "move an object (and its physics body) to a world position and heading", placePose,
         &R::place},
        {"walk", ScriptVerb::Walk, "X Y [run]",
         "hold the walking driver's stick (X right, Y forward, -1..1; run: running) until walk 0 0",
         walkStick, &R::walk},
        {"look", ScriptVerb::Look, "YAW PITCH",
         "turn the walking driver's view by degrees on the next frame (right, up)", lookTurn,
         &R::look},
        {"press", ScriptVerb::Press, "enter-exit|jump",
         "press the enter/exit key (F) or jump (Space) for the next frame", pressKeyName,
         &R::press},
        {"fuel", ScriptVerb::Fuel, "CONTENT [CAPACITY]",
         "set the player vehicle's tank content (and capacity), in tank units", tankContent,
         &R::setFuel},
        {"call", ScriptVerb::Call, "PATH|* Component.Operation [ARG...]",
         "call a registered operation with its arguments, or set a property through its "
         "setter; * = the first active component of that type",
         callArguments, &R::call},
        {"set", ScriptVerb::Set, "int|float|string KEY VALUE", "preset a store key", storeValue,
         &R::setKey},
        {"expect", ScriptVerb::Expect, "int|float|string KEY VALUE", "expect a store key's value",
         storeValue, &R::expectKey},
        {"expect-text", ScriptVerb::ExpectText, "\"TEXT\"", "expect a visible text equal to TEXT",
         oneText, &R::expectText},
        {"expect-no-text", ScriptVerb::ExpectNoText, "\"TEXT\"",
         "expect no visible text equal to TEXT", oneText, &R::expectNoText},
        {"expect-active", ScriptVerb::ExpectActive, "PATH",
         "expect the object to be active in the hierarchy", onePath, &R::expectActive},
        {"expect-inactive", ScriptVerb::ExpectInactive, "PATH",
         "expect the object to exist and be inactive", onePath, &R::expectInactive},
        {"expect-count", ScriptVerb::ExpectCount, "PATH|tag:TAG N",
         "expect N active objects at PATH (or tagged TAG)", pathCount, &R::expectCount},
        {"expect-near", ScriptVerb::ExpectNear, "PATH X Y Z METRES",
         "expect the object within METRES of a world position", nearPosition, &R::expectNear},
        {"expect-pose", ScriptVerb::ExpectPose, "PATH x|y|z|yaw|pitch VALUE",
         "expect an object's world position (within 0.01) or heading or pitch in degrees "
         "(within 0.01, yaw taken round the circle)",
         poseValue, &R::expectPose},
        {"expect-scene", ScriptVerb::ExpectScene, "NAME", "expect the loaded scene", onePath,
         &R::expectScene},
        {"expect-log", ScriptVerb::ExpectLog, "\"TEXT\"",
         "expect a log line containing TEXT so far", oneText, &R::expectLog},
        {"restart", ScriptVerb::Restart, "",
         "save, end the game and start it again on the same data, at the start scene", noWords,
         &R::restart},
        {"log", ScriptVerb::Log, "\"TEXT\"", "write TEXT to the log", joinedWords, &R::writeLog},
        {"axis", ScriptVerb::Axis, "NAME VALUE",
         "hold a named input axis (\"Mouse X\", \"Mouse ScrollWheel\") at VALUE until set again; "
         "0 lets it go",
         axisValue, &R::holdAxis},
        {"key", ScriptVerb::Key, "NAME down|up|tap",
         "press, let go, or tap (one frame) a key or mouse button by name (\"mouse0\" is the "
         "left button); a key held down that drives (W A S D, the bound keys) drives the car "
         "as in the window",
         keyAction, &R::pressKey},
        {"mouse", ScriptVerb::Mouse, "left|right|middle down|up X Y | mouse move X Y",
         "press or let go a mouse button at X Y, or move the pointer there (pixels of the "
         "--display size, origin bottom left); the left button is also touch 0",
         mouseAction, &R::useMouse},
        {"touch", ScriptVerb::Touch, "INDEX down|move|up X Y",
         "put finger INDEX down, move it or lift it at X Y (pixels, origin bottom left); its "
         "time counts from its down line",
         touchAction, &R::useTouch},
        {"ads", ScriptVerb::Ads, "fill|no-fill|fail-show",
         "from now on ads load and show, never load, or load but fail when shown", adMode,
         &R::setAds},
    };
    return table;
}

// Null means that there is no such verb. The match is exact, so "Tap" is not "tap".
const VerbInfo* findVerb(std::string_view name) {
    for (const VerbInfo& v : verbs())
        if (name == v.name) return &v;
    return nullptr;
}

// Returns a reference, so there is no null to report a missing row with. It throws instead, which
// happens when a value is added to ScriptVerb but not to the table.
const VerbInfo& verbInfo(ScriptVerb verb) {
    for (const VerbInfo& v : verbs())
        if (v.verb == verb) return v;
    throw std::logic_error("script verb " + std::to_string(static_cast<int>(verb)) +
                           " has no entry in the verb table");
}

namespace {

// The one list behind isDrivingInput and drivingValue, so each name that the parser accepts has a
// member to write to. The usage texts of "hold" and "release" spell the names out separately and
// have to be kept in step by hand.
constexpr struct {
    const char* name;
    float DrivingInput::*value;
} drivingInputs[] = {{"throttle", &DrivingInput::throttle},
                     {"brake", &DrivingInput::brake},
                     {"steer", &DrivingInput::steer},
                     {"handbrake", &DrivingInput::handbrake}};

} // namespace

// The pointer leads into `d` and is valid only as long as that object. Unknown names, "all" among
// them, give null.
float* drivingValue(DrivingInput& d, const std::string& name) {
    for (const auto& input : drivingInputs)
        if (name == input.name) return &(d.*input.value);
    return nullptr;
}

bool isDrivingInput(const std::string& name) {
    return std::any_of(std::begin(drivingInputs), std::end(drivingInputs),
                       [&](const auto& input) { return name == input.name; });
}

// Used by the argument rules and by ScriptRunner::loadScene, so a word counts as a whole number
// under the same conditions in both.
bool toInt(const std::string& s, int& out) {
    return parseNumber(s, out);
}

bool toFloat(const std::string& s, float& out) {
    return parseNumber(s, out);
}

// For messages only: a quote inside the text is not escaped, so the result does not always read
// back as the same script word.
std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

// to_chars without a precision writes the shortest digits that read back as the same float,
// whatever the locale: 0.1f gives "0.1" and 2.0f gives "2". It adds no terminating zero, so the
// string is built up to `end`; 32 characters are enough for any float in this form.
std::string formatFloat(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// For example: demo.txt:12: tap Menu/Play: no object "Menu/Play" in Main.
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
    // Two lines a verb, the word with its usage and the help indented below it. They come from the
    // table and in its order, so a new row shows up here by itself; the text before and after the
    // loop is fixed.
    for (const script::VerbInfo& v : script::verbs()) {
        out += std::string("  ") + v.name + (*v.usage ? std::string(" ") + v.usage : "") + "\n";
        out += std::string("      ") + v.help + "\n";
    }
    out += "A failed line prints FILE:LINE: <line>: <why> and the run exits with status 1.\n"
           "Controls are refused when hidden, disabled or not interactable, and while a\n"
           "full-screen ad is up (tap AdOverlay/Close to close it).\n";
    return out;
}

} // namespace kerbside
