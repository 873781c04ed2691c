/*
 * Turns a touch by the player into one point and an item taken off its row. The trigger filters by
 * object name, then Take scores through the game manager before it hands the item to the obstacle
 * set, which hides or destroys it.
 */
#include "minigame/kx_ItemPickUp.h"

#include "minigame/kx_GameManager.h"
#include "minigame/kx_ObstaclesManager.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"

#include <limits>

namespace kerbside {

void kx_ItemPickUp::onTriggerEnter(Collider& other) {
    if (other.object().name().find("Player") == std::string::npos) return;
    Take();
}

void kx_ItemPickUp::Take() {
    if (kx_GameManager* game = kx_GameManager::Instance()) {
        int p = game->point();
        // Adding one to the largest int would overflow, so there the score stays put.
        game->setPoint(p == std::numeric_limits<int>::max() ? p : p + 1);
    } else {
        logging::warning("kx_ItemPickUp on \"" + object().path() + "\": no kx_GameManager");
    }
    Object* row = object().parent();
    Object* set = row ? row->parent() : nullptr;
    kx_ObstaclesManager* obstacles = set ? set->get<kx_ObstaclesManager>() : nullptr;
    if (!obstacles) {
        logging::warning("kx_ItemPickUp on \"" + object().path() +
                         "\": no obstacle set two levels up; the item stays");
        return;
    }
    obstacles->ItemTaken(object());
}

} // namespace kerbside
