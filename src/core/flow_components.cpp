/*
 * Adds the start-up, link, spawning and mode-switch components to the registry it is given, each
 * under a text name equal to its class name.
 */
#include "core/flow_components.h"

#include "core/CarSpawn.h"
#include "core/CarSpawnOpenWorld.h"
#include "core/Loading.h"
#include "core/MobileDisableAutoSwitchControls.h"
#include "core/OpenURL.h"
#include "core/ParkSpawnPoint.h"
#include "core/SceneLoader.h"
#include "core/SplashScreen.h"
#include "core/is_Parklevel.h"
#include "platform/data/registry.h"

namespace kerbside {

void registerFlowComponents(ComponentRegistry& r) {
    // Set here too, although registerCoreComponents has set the same folder, so the result does
    // not depend on what the caller did before.
    r.setFolder("core");
    r.addComponent<SplashScreen>("SplashScreen");
    r.addComponent<Loading>("Loading");
    r.addComponent<OpenURL>("OpenURL");
    r.addComponent<CarSpawn>("CarSpawn");
    r.addComponent<CarSpawnOpenWorld>("CarSpawnOpenWorld");
    r.addComponent<ParkSpawnPoint>("ParkSpawnPoint");
    r.addComponent<is_Parklevel>("is_Parklevel");
    r.addComponent<SceneLoader>("SceneLoader");
    r.addComponent<MobileDisableAutoSwitchControls>("MobileDisableAutoSwitchControls");
}

} // namespace kerbside
