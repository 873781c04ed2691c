#include "core/flow_components.h"

#include "core/car_spawn.h"
#include "core/car_spawn_open_world.h"
#include "core/is_parklevel.h"
#include "core/loading.h"
#include "core/mobile_disable_auto_switch_controls.h"
#include "core/open_url.h"
#include "core/park_spawn_point.h"
#include "core/scene_loader.h"
#include "core/splash_screen.h"
#include "platform/data/registry.h"

namespace kerbside {

void registerFlowComponents(ComponentRegistry& r) {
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
