#pragma once
// The tank level in whole percent and the price of filling the tank, shared by the fuel
// stations and the dashboard so both read the same number.

namespace kerbside {

// Content over capacity in percent, halves to the even neighbour (37.5 gives 38, 12.5 gives
// 12), held to 0..100 so an overfull or negative tank never reads outside the gauge. A tank
// without capacity (0 or less, or not a number) reads 0.
int tankPercent(float content, float capacity);

// Whether a tank of this capacity can hold fuel at all.
bool hasTankCapacity(float capacity);

// The price of filling a tank at `percent`: 23 per missing percent, 0..2300.
int fullTankPrice(int percent);

} // namespace kerbside
