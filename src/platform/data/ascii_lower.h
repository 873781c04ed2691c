#pragma once
// Lower-cases the ASCII letters A-Z and leaves every other byte alone. Used wherever a text is
// compared with a fixed English word: the C and C++ case functions follow the process locale,
// and under a Turkish one 'I' does not lower to 'i'.

#include <string>
#include <string_view>

namespace kerbside {

inline std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace kerbside
