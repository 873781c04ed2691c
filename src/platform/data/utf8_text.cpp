/*
 * Checks and cleans UTF-8 by walking a text one sequence at a time. Both public functions step
 * through the same decoder, which gives a sequence's byte length and code point; on a length of 0
 * one rejects the whole text and the other drops a single byte.
 */
#include "platform/data/utf8_text.h"

#include <cstdint>

namespace kerbside {
namespace {

// Length of the well-formed sequence at `i` with its code point, or 0 when it is not one.
std::size_t sequenceAt(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1Fu, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07u, lowest = 0x10000;
    } else {
        return 0;
    }
    // Has to come before the loop, which would otherwise read past the view when the text ends in
    // the middle of a sequence.
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // Catches what the bit patterns let through: C0 80 decodes to 0, below the two-byte minimum of
    // 0x80, so it is refused as overlong.
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

} // namespace

bool validUtf8(std::string_view text) {
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceAt(text, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string typedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceAt(text, i, cp);
        if (n == 0) { // a stray byte goes; what follows it is looked at afresh
            ++i;
            continue;
        }
        // A control character is still valid UTF-8, so it is skipped whole: for U+0085 both bytes,
        // C2 85, are left out.
        if (cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F)) out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace kerbside
