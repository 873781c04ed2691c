#include "presentation/MouseLock.h"

#include "platform/platform.h"
#include "platform/world/world.h"

namespace kerbside {

void MouseLock::onFrame() {
    world().platform().device->setCursorVisible(false);
}

void MouseLock::onDisable() {
    // The device outlives the scene: the next scene's interface needs the cursor back.
    world().platform().device->setCursorVisible(true);
}

} // namespace kerbside
