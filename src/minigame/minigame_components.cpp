/*
 * Makes the mini-game's types known to the component registry in one call. Components and plain
 * data records go in through separate calls, each type paired with a text name. The headers of the
 * types are gathered here, so a caller needs only the one function declared in the matching
 * header.
 */
#include "minigame/minigame_components.h"

#include "minigame/MiniGame1Tutorial.h"
#include "minigame/Minigame5Tutorial.h"
#include "minigame/kx_Ad.h"
#include "minigame/kx_CameraShake.h"
#include "minigame/kx_DynamicInfo.h"
#include "minigame/kx_GameManager.h"
#include "minigame/kx_InvertCamera.h"
#include "minigame/kx_ItemPickUp.h"
#include "minigame/kx_LevelInfo.h"
#include "minigame/kx_MenuManager.h"
#include "minigame/kx_ObstacleCollision.h"
#include "minigame/kx_ObstacleRow.h"
#include "minigame/kx_ObstaclesManager.h"
#include "minigame/kx_PlayAudio.h"
#include "minigame/kx_PlayerLanes.h"
#include "minigame/kx_ScreenWave.h"
#include "minigame/kx_SideChanger.h"
#include "minigame/kx_SidesInfo.h"
#include "minigame/kx_SlowMotion.h"
#include "minigame/kx_StyleChanger.h"
#include "minigame/kx_UIManager.h"
#include "platform/data/registry.h"

namespace kerbside {

void registerMinigameComponents(ComponentRegistry& r) {
    r.setFolder("minigame");
    // The names are plain strings, so renaming a class in the code does not change the name it is
    // registered under. Both have to be edited if they are to stay alike.
    r.addComponent<kx_GameManager>("kx_GameManager");
    r.addComponent<kx_ItemPickUp>("kx_ItemPickUp");
    r.addComponent<kx_ObstacleCollision>("kx_ObstacleCollision");
    r.addComponent<kx_PlayAudio>("kx_PlayAudio");
    r.addComponent<kx_InvertCamera>("kx_InvertCamera");
    r.addComponent<kx_Ad>("kx_Ad");
    r.addComponent<kx_ObstaclesManager>("kx_ObstaclesManager");
    r.addComponent<kx_ObstacleRow>("kx_ObstacleRow");
    r.addComponent<kx_PlayerLanes>("kx_PlayerLanes");
    r.addComponent<kx_ScreenWave>("kx_ScreenWave");
    r.addComponent<kx_CameraShake>("kx_CameraShake");
    r.addComponent<kx_SlowMotion>("kx_SlowMotion");
    r.addComponent<kx_StyleChanger>("kx_StyleChanger");
    r.addComponent<kx_SideChanger>("kx_SideChanger");
    r.addComponent<kx_MenuManager>("kx_MenuManager");
    r.addComponent<kx_UIManager>("kx_UIManager");
    r.addComponent<MiniGame1Tutorial>("MiniGame1Tutorial");
    r.addComponent<Minigame5Tutorial>("Minigame5Tutorial");
    // These go through addData instead of addComponent. kx_SidesInfo, for one, is a plain struct
    // that kx_SideChanger holds in a vector, not a Component.
    r.addData<kx_LevelInfo>("kx_LevelInfo");
    r.addData<kx_SidesInfo>("kx_SidesInfo");
    r.addData<kx_DynamicInfo>("kx_DynamicInfo");
    r.addData<ShakePreset>("ShakePreset");
    // The definition of LevelStyle arrives through kx_StyleChanger.h, which includes it.
    r.addData<LevelStyle>("LevelStyle");
}

} // namespace kerbside
