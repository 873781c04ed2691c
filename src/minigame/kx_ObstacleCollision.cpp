/*
 * Ends the run when an object with "Player" in its name enters the trigger. Hit first tells the
 * obstacle set, which stops its rows, and then the game manager.
 */
#include "minigame/kx_ObstacleCollision.h"

#include "minigame/kx_GameManager.h"
#include "minigame/kx_ObstaclesManager.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace kerbside {

void kx_ObstacleCollision::onTriggerEnter(Collider& other) {
    if (other.object().name().find("Player") == std::string::npos) return;
    Hit(other.object());
}

// Neither call depends on the other: an obstacle outside a set still ends the run, with a warning
// logged.
void kx_ObstacleCollision::Hit(Object& by) {
    Object* row = object().parent();
    Object* set = row ? row->parent() : nullptr;
    if (auto* obstacles = set ? set->get<kx_ObstaclesManager>() : nullptr)
        obstacles->Explode(by.transform().position());
    else
        logging::warning("kx_ObstacleCollision on \"" + object().path() +
                         "\": no obstacle set two levels up");
    if (kx_GameManager* game = kx_GameManager::Instance())
        game->GameOver();
    else
        logging::warning("kx_ObstacleCollision on \"" + object().path() + "\": no kx_GameManager");
}

} // namespace kerbside
