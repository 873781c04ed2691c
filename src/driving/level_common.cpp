/*
 * Stateless helpers that reach objects through the owner component's scene or through pointers
 * handed in. Missing objects are expected: the lookups are checked, the step is skipped, and where
 * a warning is logged it names the owner's path so the scene data can be found.
 */
#include "driving/level_common.h"

#include "driving/LevelManager.h"
#include "platform/log/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "settings/Say.h"

#include <algorithm>
#include <limits>

namespace kerbside {

void setShown(Object* object, bool shown) {
    if (object) object->setActive(shown);
}

void tellLossReason(Object* loseMenu, const std::string& reason) {
    // A missing menu, label or Say ends this quietly, without a log line.
    Object* label = loseMenu ? loseMenu->find("Reason") : nullptr;
    if (Say* say = label ? label->get<Say>() : nullptr) say->defaultText = reason;
}

Object* activateLevel(const Component& owner, const std::vector<Ref<Object>>& levels, int id,
                      int maxLevel, const char* idKey) {
    const std::string where = owner.object().path() + " (" + owner.typeName() + ")";
    // A negative id would read before the list; an id at or past "maksLevel" means the
    // player finished the last level and no level is to be played.
    if (id < 0 || id >= maxLevel) {
        // Only a negative id is logged. With maxLevel 10, ids 0 to 9 can be played and id 10
        // returns null silently, as the normal state after the last level.
        if (id < 0)
            logging::warning(where + ": stored \"" + idKey + "\" " + std::to_string(id) +
                             " is negative; no level is switched on");
        return nullptr;
    }
    // The id is not negative here, so the cast cannot wrap. This catches a level count larger than
    // the list, or an empty slot: id 7 with maxLevel 10 but 5 objects is an error.
    if (static_cast<std::size_t>(id) >= levels.size() || !levels[id]) {
        logging::error(where + ": level " + std::to_string(id) + " is not in its list of " +
                       std::to_string(levels.size()) + " level objects; no level is switched on");
        return nullptr;
    }
    levels[id]->setActive(true);
    return levels[id];
}

void freezePlayerCar(const Component& owner) {
    Object* car = owner.scene().findWithTag("Player");
    RigidBody* body = car ? car->get<RigidBody>() : nullptr;
    if (!body) {
        logging::warning(owner.object().path() +
                         ": no car tagged \"Player\" with a physics body to freeze");
        return;
    }
    body->isKinematic = true;
}

LevelLinks LevelLinks::of(const LevelManager& m) {
    // Values are matched by position, so they must follow the member order of LevelLinks; five of
    // the six are Ref<Object>, so a swap among them can go unnoticed by the compiler.
    return {m.AlarmSound,     m.LoseMenu,     m.Controller,
            m.dashboardPanel, m.optionsPanel, m.TimeDownMenu};
}

LevelManager* findLevelManager(const Component& owner) {
    Object* tagged = owner.scene().findWithTag("Manager");
    LevelManager* manager = tagged ? tagged->get<LevelManager>() : nullptr;
    if (!manager)
        logging::warning(owner.object().path() + " (" + owner.typeName() +
                         "): no active object tagged \"Manager\" with a LevelManager");
    return manager;
}

std::int32_t saturatingAdd(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Summed in 64 bits and clamped before narrowing: 2147483647 + 1 stays 2147483647.
    return static_cast<std::int32_t>(std::clamp(a + b, lo, hi));
}

} // namespace kerbside
