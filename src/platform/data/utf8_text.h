#pragma once
// UTF-8 checks for text that ends up in the save or on screen: what the player types, and
// what the store is asked to keep.

#include <string>
#include <string_view>

namespace kerbside {

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool validUtf8(std::string_view text);
// `text` with every invalid byte sequence and every control character (U+0000 to U+001F,
// U+007F to U+009F) left out.
std::string typedText(std::string_view text);

} // namespace kerbside
