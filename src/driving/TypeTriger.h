#pragma once
// Which end of the car a parking-spot trigger waits for.

namespace kerbside {

enum class TypeTriger { Front = 0, Back = 1 };

} // namespace kerbside
