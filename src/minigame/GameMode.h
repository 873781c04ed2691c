#pragma once
// The mini-game's two modes, as stored under "QW-ZT-GameMode".

namespace kerbside {

enum class GameMode { PickUp = 1, Free = 2 };

} // namespace kerbside
