#pragma once
// Reads a whole text as one number: nothing before or after it, and for floating point a
// finite value. Options, script lines and bound arguments all read numbers this way.

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace kerbside {

template <class T> bool parseNumber(std::string_view text, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

} // namespace kerbside
