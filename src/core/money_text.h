#pragma once
// The one money format of the game: amounts above 50 grouped in threes ("9,500"), amounts of
// 50 or less in plain digits (so 0 never shows as an empty number), then " $".

#include <cstdint>
#include <string>

namespace kerbside {

// 25000 -> "25,000 $", 50 -> "50 $", -20 -> "-20 $".
std::string moneyText(std::int64_t amount);
// The number alone, grouped in threes: 1234567 -> "1,234,567".
std::string groupedDigits(std::int64_t amount);

} // namespace kerbside
