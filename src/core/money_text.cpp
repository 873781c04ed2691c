#include "core/money_text.h"

namespace kerbside {

std::string groupedDigits(std::int64_t amount) {
    // Work on the magnitude as unsigned so the most negative value has a magnitude too.
    bool negative = amount < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string moneyText(std::int64_t amount) {
    std::string number = amount > 50 ? groupedDigits(amount) : std::to_string(amount);
    return number + " $";
}

} // namespace kerbside
