#pragma once
// What parsing, running and --help share about script lines: the one table of verbs and
// their handlers, the driving inputs a script may hold, and the small word helpers. Internal
// to the scripts.

#include "platform/headless/script_parser.h"
#include "platform/input/input.h"

#include <span>
#include <string>
#include <string_view>

namespace kerbside {
class ScriptRunner;
}

namespace kerbside::script {

struct VerbInfo;

// The words of a line after its verb, as the verb's argument rule reads them.
struct VerbArgs {
    const VerbInfo& verb;
    std::span<const ScriptWord> words;

    std::size_t size() const { return words.size(); }
    const std::string& operator[](std::size_t i) const { return words[i].text; }
    // Sets `why` to "expected: VERB USAGE" and returns false.
    bool usage(std::string& why) const;
};

// Checks the words after the verb and fills the command; false with `why` set.
using ArgumentRule = bool (*)(const VerbArgs& a, ScriptCommand& c, std::string& why);
// Runs one line of its verb; false with `why` set when it failed.
using VerbHandler = bool (ScriptRunner::*)(const ScriptCommand& c, std::string& why);

struct VerbInfo {
    const char* name; // as written first on a line
    ScriptVerb verb;
    const char* usage; // the words after the verb
    const char* help;
    ArgumentRule parse;
    VerbHandler run;
};

// The one list of script lines: parsing, running, messages and --help all read it.
std::span<const VerbInfo> verbs();
// The entry called `name`, or null.
const VerbInfo* findVerb(std::string_view name);
// The entry of a parsed line's verb.
const VerbInfo& verbInfo(ScriptVerb verb);

// The driving input called `name` ("throttle", "brake", "steer", "handbrake"), or null.
float* drivingValue(DrivingInput& d, const std::string& name);
bool isDrivingInput(const std::string& name);

// The whole of `s` as a 32-bit int, or as a finite float.
bool toInt(const std::string& s, int& out);
bool toFloat(const std::string& s, float& out);
std::string quote(const std::string& s);
// The shortest text that reads back as the same float.
std::string formatFloat(float v);
// "FILE:LINE: <line>: <why>", the form of every failed line.
std::string lineError(const std::string& file, int line, const std::string& source,
                      const std::string& why);

} // namespace kerbside::script
