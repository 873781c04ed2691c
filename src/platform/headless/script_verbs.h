#pragma once
// What parsing, running and --help share about script lines: the one table of verbs, the
// driving inputs a script may hold, and the small word helpers. Internal to the scripts.

#include "platform/headless/script_parser.h"
#include "platform/input/input.h"

#include <map>
#include <string>

namespace kerbside::script {

struct VerbInfo {
    ScriptVerb verb;
    const char* usage; // the words after the verb
    const char* help;
};

// The one list of script lines: parsing, messages and --help all read it.
const std::map<std::string, VerbInfo, std::less<>>& verbs();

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
