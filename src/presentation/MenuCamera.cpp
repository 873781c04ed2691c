#include "presentation/MenuCamera.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace kerbside {

void MenuCamera::onStart() {
    // Case-sensitive, anywhere in the name: "MyGarage2" counts, "garage" does not.
    if (scene().name().find("Garage") != std::string::npos) object().setActive(false);
}

} // namespace kerbside
