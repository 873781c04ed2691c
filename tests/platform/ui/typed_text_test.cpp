// What a player types stays text: invalid UTF-8 and control characters are dropped as they
// are typed, whole letters are kept, and the character limit counts what is left.
#include "platform/data/utf8_text.h"
#include "platform/ui/input_field.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

TEST(TypedText, DropsBrokenBytesAndControlsAndKeepsEveryLetter) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"Ayşe Çağlar", "Ayşe Çağlar"},
        {"06\tABC\n42", "06ABC42"},
        {"a\x7F"
         "b\xC2\x85"
         "c",
         "abc"}, // DEL and the C1 next-line control
        {"\xFF"
         "34\xC5",
         "34"},                     // a stray byte, a letter cut short
        {"x\xC0\xAFy", "xy"},       // an overlong "/"
        {"\xED\xA0\x80z", "z"},     // a surrogate half
        {"\xF4\x90\x80\x80!", "!"}, // past U+10FFFF
        {"\xF0\x9F\x9A\x97 car", "\xF0\x9F\x9A\x97 car"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typedText(c.typed), c.kept) << c.typed;
        EXPECT_TRUE(validUtf8(typedText(c.typed)));
    }
    EXPECT_FALSE(validUtf8("\xC5"));
    EXPECT_TRUE(validUtf8("İı"));
}

TEST(TypedText, AnInputFieldStoresOnlyCleanTextWithinItsLimit) {
    TestWorld t;
    auto& field = t.emptyScene().createObject("Field").add<InputField>();
    field.characterLimit = 4;
    std::vector<std::string> seen;
    field.onValueChanged.addListener([&](std::string text) { seen.push_back(text); });
    field.setText("\x01Ş\xFFü\nkr\xC3");
    EXPECT_EQ(field.text(), "Şükr");
    field.setText("Şükr\x02"); // only a control added: nothing changed
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "Şükr");
}

} // namespace
} // namespace kerbside::test
