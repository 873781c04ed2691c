/*
 * Reads the stored setting anew on each call, with nothing cached; 0, 7 or -1 all reach the
 * default case and defer to the input.
 */
#include "platform/input/on_screen_controls.h"

#include "platform/input/input.h"
#include "platform/store/store.h"

namespace kerbside {

bool onScreenControlsDrawn(const Input& input, const Store& store) {
    switch (static_cast<OnScreenControls>(store.getInt(onScreenControlsKey, 0))) {
    case OnScreenControls::Always:
        return true;
    case OnScreenControls::Never:
        return false;
    default:
        return input.touchScreenInUse();
    }
}

} // namespace kerbside
