/*
 * Enters the driving components in the component registry, each under a name equal to its class
 * name. It is one flat list run from top to bottom: the folder is set first, then every class is
 * added by a call of its own. Nothing is created here and no state is kept between calls.
 */
#include "driving/driving_components.h"

#include "driving/CarExitButton.h"
#include "driving/CarRecovery.h"
#include "driving/CheckpointSystem.h"
#include "driving/CollisionItem.h"
#include "driving/CollisionItemCar.h"
#include "driving/DashboardDisplayer.h"
#include "driving/EnterExitCar.h"
#include "driving/EnterExitCarManager.h"
#include "driving/FuelStation.h"
#include "driving/KeyHintBar.h"
#include "driving/LampPicture.h"
#include "driving/LevelGetManager.h"
#include "driving/LevelManager.h"
#include "driving/LevelSave.h"
#include "driving/LevelSaveSystem.h"
#include "driving/LevelSelectPark.h"
#include "driving/LevelSelectScane.h"
#include "driving/Level_Manager_park.h"
#include "driving/OffroadFinish.h"
#include "driving/OpenCloseObjects.h"
#include "driving/OpenWorldManager.h"
#include "driving/Open_DoorAndKaput_Button.h"
#include "driving/ParkTrigger.h"
#include "driving/ParkingLevelHud.h"
#include "driving/PlayerAnimation.h"
#include "driving/PositionManager.h"
#include "driving/RaceClock.h"
#include "driving/RaceDriver.h"
#include "driving/RaceResult.h"
#include "driving/ReplayPlayer.h"
#include "driving/RunRecorder.h"
#include "driving/RespawnPetrol.h"
#include "driving/Tetikleyici_FrontBack.h"
#include "driving/WorldLabel.h"
#include "platform/data/registry.h"

namespace kerbside {

// A new driving component needs two edits here: its header among the includes and an addComponent
// line in this function. Its fields are not listed here; WorldLabel, for one, names its own in
// describe().
void registerDrivingComponents(ComponentRegistry& r) {
    // Set ahead of the first addComponent, so additions to this group belong below it.
    r.setFolder("driving");
    // The text is a separate argument that the compiler does not check against the class. Renaming
    // a class through the template argument alone leaves the registered name as it was, so the two
    // have to be changed together.
    r.addComponent<LevelManager>("LevelManager");
    r.addComponent<LevelGetManager>("LevelGetManager");
    r.addComponent<Tetikleyici_FrontBack>("Tetikleyici_FrontBack");
    r.addComponent<ParkTrigger>("ParkTrigger");
    r.addComponent<CollisionItem>("CollisionItem");
    r.addComponent<CollisionItemCar>("CollisionItemCar");
    r.addComponent<LevelSelectPark>("LevelSelectPark");
    r.addComponent<LevelSelectScane>("LevelSelectScane");
    r.addComponent<LevelSave>("LevelSave");
    r.addComponent<LevelSaveSystem>("LevelSaveSystem");
    r.addComponent<Level_Manager_park>("Level_Manager_park");
    r.addComponent<OffroadFinish>("OffroadFinish");
    r.addComponent<OpenCloseObjects>("OpenCloseObjects");
    r.addComponent<Open_DoorAndKaput_Button>("Open_DoorAndKaput_Button");
    r.addComponent<OpenWorldManager>("OpenWorldManager");
    r.addComponent<ParkingLevelHud>("ParkingLevelHud");
    r.addComponent<KeyHintBar>("KeyHintBar");
    r.addComponent<EnterExitCar>("EnterExitCar");
    r.addComponent<CarExitButton>("CarExitButton");
    r.addComponent<EnterExitCarManager>("EnterExitCarManager");
    r.addComponent<PlayerAnimation>("PlayerAnimation");
    r.addComponent<FuelStation>("FuelStation");
    r.addComponent<RespawnPetrol>("RespawnPetrol");
    r.addComponent<DashboardDisplayer>("DashboardDisplayer");
    r.addComponent<LampPicture>("LampPicture");
    r.addComponent<CheckpointSystem>("CheckpointSystem");
    r.addComponent<PositionManager>("PositionManager");
    r.addComponent<CarRecovery>("CarRecovery");
    r.addComponent<RaceClock>("RaceClock");
    r.addComponent<RaceDriver>("RaceDriver");
    r.addComponent<RaceResult>("RaceResult");
    r.addComponent<ReplayPlayer>("ReplayPlayer");
    r.addComponent<RunRecorder>("RunRecorder");
    r.addComponent<WorldLabel>("WorldLabel");
}

} // namespace kerbside
