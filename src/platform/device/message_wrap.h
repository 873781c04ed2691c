#pragma once
// Long messages for the system's message box, which draws each line as one (a start error
// naming a save folder came out 1500 pixels wide).

#include <cstddef>
#include <string>

namespace kerbside {

// `text` broken into lines of at most `columns` bytes: at spaces where it can, after a '/'
// or '\' in a long path, else inside a run that has neither, never inside a UTF-8 letter.
// Its own line breaks stay.
std::string wrapMessage(const std::string& text, std::size_t columns = 64);

} // namespace kerbside
