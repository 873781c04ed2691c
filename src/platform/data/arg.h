#pragma once
// The value an interface event or a script hands to a bound operation.

#include <string>
#include <variant>

namespace kerbside {

using Arg = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, String };

// Converts between the kinds where that is meaningful (an int slider value to a float
// operation, a script's text "3" to an int, ...); returns false when it is not.
bool convertArg(const Arg& in, ArgKind kind, Arg& out);
std::string describeArg(const Arg& a);

} // namespace kerbside
