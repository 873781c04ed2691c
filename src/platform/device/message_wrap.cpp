/*
 * Wraps text one source line at a time: wrapMessage finds each line's end, and cut picks every
 * break within it, trying a space, then a path separator, then a plain byte limit.
 */
#include "platform/device/message_wrap.h"

namespace kerbside {

namespace {

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where a line starting at `begin` and running to `end` (no line break inside) ends.
std::size_t cut(const std::string& s, std::size_t begin, std::size_t end, std::size_t columns) {
    if (end - begin <= columns) return end;
    // The rest is longer than `columns`, so s[limit] is still inside the line.
    const std::size_t limit = begin + columns;
    for (std::size_t i = limit; i > begin; --i)
        if (s[i] == ' ') return i;
    for (std::size_t i = limit; i > begin + 1; --i)
        if (s[i - 1] == '/' || s[i - 1] == '\\') return i;
    // Backs up to a letter's first byte, but keeps at least one byte so that wrapMessage always
    // advances.
    std::size_t i = limit;
    while (i > begin + 1 && continuation(s[i]))
        --i;
    return i;
}

} // namespace

std::string wrapMessage(const std::string& text, std::size_t columns) {
    if (columns == 0) return text;
    std::string out;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::size_t begin = pos;
        do {
            std::size_t end = cut(text, begin, nl, columns);
            out.append(text, begin, end - begin);
            begin = end;
            // The spaces at a break are dropped: "ab cd" at 3 columns gives "ab" and "cd".
            while (begin < nl && text[begin] == ' ')
                ++begin;
            if (begin < nl) out += '\n';
        } while (begin < nl);
        if (nl < text.size()) out += '\n';
        pos = nl + 1;
    }
    return out;
}

} // namespace kerbside
