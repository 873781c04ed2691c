#include "presentation/presentation_components.h"

#include "platform/data/registry.h"
#include "presentation/MenuCamera.h"
#include "presentation/SmoothOrbitCam.h"

namespace kerbside {

void registerPresentationComponents(ComponentRegistry& r) {
    r.setFolder("presentation");
    r.addComponent<SmoothOrbitCam>("SmoothOrbitCam");
    r.addComponent<MenuCamera>("MenuCamera");
}

} // namespace kerbside
