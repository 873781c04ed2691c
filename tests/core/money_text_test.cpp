/*
 * Checks the text of money amounts: thousands get commas in positive amounts, while negative ones
 * stay plain, as with -25000 $.
 */
#include "core/money_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace kerbside {
namespace {

TEST(MoneyText, GroupsAboveFiftyAndShowsSmallAmountsPlain) {
    struct Case {
        long long amount;
        const char* text;
    } cases[] = {
        {0, "0 $"},
        {50, "50 $"},
        {51, "51 $"},
        {1000, "1,000 $"},
        {9500, "9,500 $"},
        {25000, "25,000 $"},
        {1234567, "1,234,567 $"},
        {-20, "-20 $"},
        {-25000, "-25000 $"},
        {2147483647, "2,147,483,647 $"},
        {std::numeric_limits<int>::min(), "-2147483648 $"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moneyText(c.amount), c.text) << c.amount;
}

TEST(MoneyText, GroupingHandlesTheMostNegativeValue) {
    // This value has no positive counterpart in a long long, so negating it would overflow. Unlike
    // moneyText, groupedDigits groups negative numbers too.
    EXPECT_EQ(groupedDigits(std::numeric_limits<long long>::min()), "-9,223,372,036,854,775,808");
}

} // namespace
} // namespace kerbside
