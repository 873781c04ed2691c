// The store's memory rules: typed reads with defaults, type mismatches, clearing and the
// boolean wrapper. These hold the same for a persistent store.
#include "platform/log/log.h"
#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kerbside {
namespace {

// A default-constructed Store has no file and lives in memory alone. Without a fallback argument a
// missing key reads as 0, 0.0 or the empty string, and with one it reads as the fallback.
TEST(Store, MissingKeysReadTheirDefaults) {
    Store store;
    EXPECT_FALSE(store.hasKey("totalMoneyKey"));
    EXPECT_EQ(store.getInt("totalMoneyKey"), 0);
    EXPECT_EQ(store.getInt("levelsUnlocked", 1), 1);
    EXPECT_EQ(store.getFloat("QW-ZT-Volume"), 0.0f);
    EXPECT_EQ(store.getFloat("QW-ZT-Volume", 1.0f), 1.0f);
    EXPECT_EQ(store.getString("PlayerNickname"), "");
    EXPECT_EQ(store.getString("PlayerNickname", "User Name"), "User Name");
    EXPECT_FALSE(store.persistent());
}

TEST(Store, WritesAreReadBackWithTheirType) {
    Store store;
    store.setInt("12Wheel3", 3);
    store.setFloat("0_ReflectionStrength", 0.5f);
    store.setString("0plateID", "34 TR 053");
    // The fallbacks differ from the stored values here and below, so a read that missed its key
    // would fail the test.
    EXPECT_EQ(store.getInt("12Wheel3", 7), 3);
    EXPECT_EQ(store.getFloat("0_ReflectionStrength", 7.0f), 0.5f);
    EXPECT_EQ(store.getString("0plateID", "x"), "34 TR 053");
    EXPECT_TRUE(store.hasKey("12Wheel3"));
    EXPECT_TRUE(store.hasKey("0_ReflectionStrength"));
    EXPECT_TRUE(store.hasKey("0plateID"));

    store.setInt("12Wheel3", 1);
    EXPECT_EQ(store.getInt("12Wheel3"), 1);
}

TEST(Store, ReadingAnotherTypeGivesTheDefault) {
    Store store;
    store.setInt("key", 5);
    EXPECT_EQ(store.getFloat("key", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("key", "none"), "none");
    // The key still exists; it is the typed read that finds nothing, so hasKey alone does not tell
    // that a getter will return the stored value.
    EXPECT_TRUE(store.hasKey("key"));

    // A write of another type replaces the value and its type.
    store.setString("key", "five");
    EXPECT_EQ(store.getInt("key", -1), -1);
    EXPECT_EQ(store.getString("key"), "five");
}

TEST(Store, AWrongTypeIsReportedOncePerKey) {
    std::vector<std::string> lines;
    logging::setStderr(false);
    // The sink writes into the local vector by reference, so it is removed before the test ends
    // and, here, before the lines are checked.
    int sink = logging::addSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    Store store;
    store.setString("totalMoneyKey", "lots");
    // Game code may read a key every frame; three reads stand for that and must leave one line.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(store.getInt("totalMoneyKey", 0), 0);
    logging::removeSink(sink);
    logging::setStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    // The message gives the key, the type held and the type asked for.
    EXPECT_NE(lines[0].find("\"totalMoneyKey\" holds a string, read as an int"), std::string::npos);
}

// Whatever the caller, a text column never receives bytes that are not UTF-8: the write is
// refused with one log line per key, and what the key held stays.
TEST(Store, TextThatIsNotUtf8IsRefusedAndLoggedOncePerKey) {
    std::vector<std::string> lines;
    logging::setStderr(false);
    int sink = logging::addSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    Store store;
    store.setString("PlayerNickname", "Ayşe");
    for (int frame = 0; frame < 3; ++frame) {
        // C5 opens a two-byte letter, as in "ş" (C5 9F), and the second byte is missing.
        store.setString("PlayerNickname", "Ay\xC5");    // cut in the middle of a letter
        store.setString("0plateID", "34 \xC0\xAF 053"); // an overlong "/"
        // FF occurs nowhere in UTF-8. The escape ends at the "k", which is not a hex digit, so the
        // key is "bad", that byte and "key".
        store.setInt("bad\xFFkey", 3);
    }
    logging::removeSink(sink);
    logging::setStderr(true);
    // A refused write is not a delete: the earlier nickname stays, while a key that held nothing
    // before is still missing.
    EXPECT_EQ(store.getString("PlayerNickname"), "Ayşe");
    EXPECT_FALSE(store.hasKey("0plateID"));
    EXPECT_EQ(store.entries().size(), 1u);
    // Nine refused writes over three keys give three lines, in the order the keys were first
    // refused.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"PlayerNickname\": its value is not valid UTF-8"), std::string::npos)
        << lines[0];
    // The log drops the invalid byte, so the key shows as "badkey" and the line itself remains
    // valid text.
    EXPECT_NE(lines[2].find("\"badkey\": the key is not valid UTF-8"), std::string::npos)
        << lines[2];
}

TEST(Store, DeleteAllMakesEveryKeyReadItsDefault) {
    Store store;
    store.setInt("FirstRunMoney", 3);
    store.setFloat("savetime", 0.5f);
    store.setString("GameLanguage", "tr");
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(store.hasKey("FirstRunMoney"));
    EXPECT_EQ(store.getInt("FirstRunMoney"), 0);
    // After clearing, the caller's fallback applies again, as for a key never written.
    EXPECT_EQ(store.getFloat("savetime", 0.19f), 0.19f);
    EXPECT_EQ(store.getString("GameLanguage"), "");
}

TEST(Store, IntegersKeepTheirFullRange) {
    Store store;
    // Both ends of the 32-bit range, where a detour through float would show: 2147483647 would
    // become 2147483648.
    store.setInt("min", std::numeric_limits<std::int32_t>::min());
    store.setInt("max", std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.getInt("max"), std::numeric_limits<std::int32_t>::max());
}

// prepare brings the key into the state under test, fallback is handed to getBool, and expected is
// what must come back.
struct BoolCase {
    const char* name;
    void (*prepare)(Store&);
    bool fallback;
    bool expected;
};

// Lets GoogleTest print the case's name when it fails.
void PrintTo(const BoolCase& c, std::ostream* os) {
    *os << c.name;
}

class StoreBool : public ::testing::TestWithParam<BoolCase> {};

// A stored integer is compared with 1 and not with "nonzero", so 3 and -1 read as false. The
// fallback counts when there is no integer under the key.
TEST_P(StoreBool, ReadsTrueOnlyForExactlyOne) {
    Store store;
    GetParam().prepare(store);
    EXPECT_EQ(store.getBool("QW-TZ-Sound", GetParam().fallback), GetParam().expected);
}

// Where an integer is stored, the fallback is the opposite of the expected result, so a pass
// proves that the stored value decided.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBool,
    ::testing::Values(
        BoolCase{"MissingFallsBackToTrue", [](Store&) {}, true, true},
        BoolCase{"MissingFallsBackToFalse", [](Store&) {}, false, false},
        BoolCase{"One", [](Store& s) { s.setInt("QW-TZ-Sound", 1); }, false, true},
        BoolCase{"Zero", [](Store& s) { s.setInt("QW-TZ-Sound", 0); }, true, false},
        BoolCase{"Three", [](Store& s) { s.setInt("QW-TZ-Sound", 3); }, true, false},
        BoolCase{"MinusOne", [](Store& s) { s.setInt("QW-TZ-Sound", -1); }, true, false},
        BoolCase{"SetTrue", [](Store& s) { s.setBool("QW-TZ-Sound", true); }, false, true},
        BoolCase{"SetFalse", [](Store& s) { s.setBool("QW-TZ-Sound", false); }, true, false},
        // A float holding 1 is not the integer 1: the fallback decides.
        BoolCase{"FloatOneUsesFallback", [](Store& s) { s.setFloat("QW-TZ-Sound", 1.0f); }, false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Store, SetBoolStoresOneAndZero) {
    Store store;
    store.setBool("QW-ZT-Quality", true);
    // The fallback of 7 shows that setBool wrote an integer, and below it tells a stored 0 from a
    // missing key.
    EXPECT_EQ(store.getInt("QW-ZT-Quality", 7), 1);
    store.setBool("QW-ZT-Quality", false);
    EXPECT_EQ(store.getInt("QW-ZT-Quality", 7), 0);
}

} // namespace
} // namespace kerbside
