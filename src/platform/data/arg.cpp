/*
 * Converts a loosely typed value to the kind an operation takes, and prints one for messages. Each
 * target kind lists the source kinds it accepts, and a pairing not listed is refused: a bool
 * becomes an int but not a float, and neither a float nor a bool becomes text. `out` is written
 * only on success, so a refused value leaves it as it was.
 */
#include "platform/data/arg.h"

#include "platform/data/parse_number.h"

#include <charconv>
#include <cmath>

namespace kerbside {

bool convertArg(const Arg& in, ArgKind kind, Arg& out) {
    switch (kind) {
    case ArgKind::None:
        // An operation that takes nothing accepts any value and drops it.
        out = std::monostate{};
        return true;
    case ArgKind::Int:
        if (auto* i = std::get_if<int>(&in)) return out = *i, true;
        if (auto* f = std::get_if<float>(&in)) {
            // The limit lies below the largest int, 2147483647, so the rounded result fits; NaN
            // and infinities are refused first. 2.5 becomes 3, since lround takes halves away from
            // zero.
            if (!std::isfinite(*f) || std::abs(*f) > 2.0e9f) return false;
            return out = static_cast<int>(std::lround(*f)), true;
        }
        if (auto* b = std::get_if<bool>(&in)) return out = *b ? 1 : 0, true;
        if (auto* s = std::get_if<std::string>(&in)) {
            int v = 0;
            if (!parseNumber(*s, v)) return false;
            return out = v, true;
        }
        return false;
    case ArgKind::Float:
        if (auto* f = std::get_if<float>(&in)) return out = *f, true;
        if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
        if (auto* s = std::get_if<std::string>(&in)) {
            float v = 0;
            if (!parseNumber(*s, v)) return false;
            return out = v, true;
        }
        return false;
    case ArgKind::Bool:
        if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
        if (auto* i = std::get_if<int>(&in)) return out = *i != 0, true;
        if (auto* s = std::get_if<std::string>(&in)) {
            // The words are matched exactly, so "True" or "yes" is refused rather than read as
            // false.
            if (*s == "true" || *s == "on" || *s == "1") return out = true, true;
            if (*s == "false" || *s == "off" || *s == "0") return out = false, true;
        }
        return false;
    case ArgKind::String:
        if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
        if (auto* i = std::get_if<int>(&in)) return out = std::to_string(*i), true;
        return false;
    }
    return false;
}

std::string describeArg(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) {
        // The shortest text that reads back as the same float, with a decimal point
        // whatever the process locale says.
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
        // to_chars writes no terminating zero, so the text is taken from the range up to `end`.
        return ec == std::errc() ? std::string(buf, end) : std::string("?");
    }
    if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    if (auto* s = std::get_if<std::string>(&a)) return "\"" + *s + "\"";
    return "(none)";
}

} // namespace kerbside
