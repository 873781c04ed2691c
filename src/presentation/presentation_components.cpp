#include "presentation/presentation_components.h"

#include "platform/data/registry.h"
#include "presentation/MenuCamera.h"
#include "presentation/SmoothOrbitCam.h"
#include "presentation/SnowGetTexture.h"
#include "presentation/TimeOfDayController.h"
#include "presentation/TunnelRainClose.h"
#include "presentation/WeatherManager.h"
#include "presentation/skyboxDinamik.h"

namespace kerbside {

void registerPresentationComponents(ComponentRegistry& r) {
    r.setFolder("presentation");
    r.addComponent<SmoothOrbitCam>("SmoothOrbitCam");
    r.addComponent<MenuCamera>("MenuCamera");
    r.addComponent<WeatherManager>("WeatherManager");
    r.addComponent<TunnelRainClose>("TunnelRainClose");
    r.addComponent<SnowGetTexture>("SnowGetTexture");
    r.addComponent<TimeOfDayController>("TimeOfDayController");
    r.addComponent<skyboxDinamik>("skyboxDinamik");
}

} // namespace kerbside
