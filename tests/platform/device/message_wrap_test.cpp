/*
 * Checks wrapMessage against exact results at width 10, then against rules that any wrapping of a
 * longer Turkish text must keep.
 */
#include "platform/device/message_wrap.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kerbside {
namespace {

TEST(MessageWrap, BreaksLongLinesAndKeepsWhatFits) {
    struct Case {
        std::string text, wrapped;
    };
    // "see /home/" would fit in 10, but a word too long for one line first moves to its own line,
    // then breaks after slashes.
    const Case cases[] = {
        {"short", "short"},
        {"", ""},
        {"one two three four", "one two\nthree four"},
        {"first\nsecond line here", "first\nsecond\nline here"},
        {"see /home/player/.local/share/kerbside",
         "see\n/home/\nplayer/\n.local/\nshare/\nkerbside"},
        {"abcdefghijklmn", "abcdefghij\nklmn"},
        {"  lead", "  lead"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapMessage(c.text, 10), c.wrapped) << c.text;
}

TEST(MessageWrap, EveryLineFitsAndNoLetterIsSplit) {
    std::string text = "Kayıt klasörü yazılamıyor: çğıöşü çğıöşü çğıöşü "
                       "ÇĞİÖŞÜçğıöşüÇĞİÖŞÜçğıöşüÇĞİÖŞÜçğıöşüÇĞİÖŞÜ";
    std::string wrapped = wrapMessage(text, 16);
    std::istringstream lines(wrapped);
    std::string joined;
    for (std::string line; std::getline(lines, line);) {
        // size() counts bytes, so a two-byte letter such as ş uses two of the 16.
        EXPECT_LE(line.size(), 16u) << line;
        ASSERT_FALSE(line.empty());
        // UTF-8 continuation bytes are 10xxxxxx; a line starting with one means a split letter.
        EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xC0, 0x80) << line;
        joined += line;
    }
    std::string spaceless = text;
    // Breaks replace spaces or fall inside words, so only the other characters can be compared.
    std::erase(spaceless, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, spaceless);
}

} // namespace
} // namespace kerbside
