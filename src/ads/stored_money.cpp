/*
 * Adds an amount to the saved total, summing in 64 bits so that an overflow can be clamped:
 * 2147483000 plus 5000 is stored as 2147483647.
 */
#include "ads/stored_money.h"

#include "core/save_keys.h"
#include "platform/store/store.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kerbside {

void addToStoredMoney(Store& store, int amount) {
    std::int64_t total = std::int64_t{store.getInt(keys::totalMoney)} + amount;
    total = std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    store.setInt(keys::totalMoney, static_cast<std::int32_t>(total));
}

} // namespace kerbside
