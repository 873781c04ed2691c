#pragma once
// Whether the on-screen driving and walking controls are drawn (and take touches). The
// player's setting, kept in the store: 0 Auto (a touch screen in use, see
// Input::touchScreenInUse), 1 Always, 2 Never. Any other stored value counts as Auto.

#include <string_view>

namespace kerbside {

class Input;
class Store;

inline constexpr std::string_view onScreenControlsKey = "OnScreenControls";

enum class OnScreenControls { Auto = 0, Always = 1, Never = 2 };

bool onScreenControlsDrawn(const Input& input, const Store& store);

} // namespace kerbside
