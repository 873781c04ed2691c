/*
 * Enters the presentation components, and one plain data type, in the component registry, each
 * under a text name that equals its class name. It is a single straight list with no conditions,
 * so a further component needs its header included above and one line in the function.
 */
#include "presentation/presentation_components.h"

#include "platform/data/registry.h"
#include "presentation/DemoRotator.h"
#include "presentation/FPSParticleSystemScaler.h"
#include "presentation/FakeCarShadow.h"
#include "presentation/FoamController.h"
#include "presentation/FreeOrbitCamera.h"
#include "presentation/GarajMuzik.h"
#include "presentation/Gizmo_Model.h"
#include "presentation/LightManager.h"
#include "presentation/MaterialType.h"
#include "presentation/MenuCamera.h"
#include "presentation/MobileTouchControls.h"
#include "presentation/MouseLock.h"
#include "presentation/MusicBassMotion.h"
#include "presentation/PartViews.h"
#include "presentation/PhotoMode.h"
#include "presentation/Randomaudio.h"
#include "presentation/Readme.h"
#include "presentation/ReflectionProbeUpdater.h"
#include "presentation/SmoothOrbitCam.h"
#include "presentation/SnowGetTexture.h"
#include "presentation/StreetLamps.h"
#include "presentation/TimeOfDayController.h"
#include "presentation/TunnelRainClose.h"
#include "presentation/WeatherManager.h"
#include "presentation/nickName_Look.h"
#include "presentation/skyboxDinamik.h"

namespace kerbside {

void registerPresentationComponents(ComponentRegistry& r) {
    // The folder is named once, ahead of all the additions.
    r.setFolder("presentation");
    // The type and its text name are written separately and the compiler does not compare them:
    // renaming a class leaves the old string in place.
    r.addComponent<SmoothOrbitCam>("SmoothOrbitCam");
    r.addComponent<MenuCamera>("MenuCamera");
    r.addComponent<FreeOrbitCamera>("FreeOrbitCamera");
    r.addComponent<PhotoMode>("PhotoMode");
    r.addComponent<PartViews>("PartViews");
    // This entry and the next three read the same stored weather for different ends:
    // WeatherManager shows the falling rain or snow, TunnelRainClose hides it inside a tunnel,
    // SnowGetTexture changes the ground materials and TimeOfDayController sets the sky's
    // lightning.
    r.addComponent<WeatherManager>("WeatherManager");
    r.addComponent<TunnelRainClose>("TunnelRainClose");
    r.addComponent<SnowGetTexture>("SnowGetTexture");
    r.addComponent<TimeOfDayController>("TimeOfDayController");
    r.addComponent<skyboxDinamik>("skyboxDinamik");
    r.addComponent<ReflectionProbeUpdater>("ReflectionProbeUpdater");
    r.addComponent<GarajMuzik>("GarajMuzik");
    r.addComponent<Randomaudio>("Randomaudio");
    r.addComponent<MusicBassMotion>("MusicBassMotion");
    r.addComponent<FoamController>("FoamController");
    r.addComponent<FakeCarShadow>("FakeCarShadow");
    r.addComponent<nickName_Look>("nickName_Look");
    r.addComponent<MouseLock>("MouseLock");
    r.addComponent<DemoRotator>("DemoRotator");
    r.addComponent<MaterialType>("MaterialType");
    r.addComponent<LightManager>("LightManager");
    // Follows the sky's daylight rather than the stored time or weather.
    r.addComponent<StreetLamps>("StreetLamps");
    r.addComponent<FPSParticleSystemScaler>("FPSParticleSystemScaler");
    r.addComponent<Gizmo_Model>("Gizmo_Model");
    r.addComponent<Readme>("Readme");
    // The one entry added as data instead of as a component.
    r.addData<ReadmeSection>("ReadmeSection");
    r.addComponent<MobileTouchControls>("MobileTouchControls");
}

} // namespace kerbside
