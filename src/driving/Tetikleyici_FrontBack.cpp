/*
 * Turns trigger enter and exit into a true or false flag on the level manager. Both events go
 * through report, which writes only when the collider's tag matches this trigger's own type, so a
 * front trigger ignores the car's back end and any other object.
 */
#include "driving/Tetikleyici_FrontBack.h"

#include "driving/LevelManager.h"
#include "platform/data/registry.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"

namespace kerbside {

void Tetikleyici_FrontBack::describe(TypeBuilder<Tetikleyici_FrontBack>& t) {
    t.field("LvlManager", &Tetikleyici_FrontBack::LvlManager);
    t.field("triggerType", &Tetikleyici_FrontBack::type); // "type" names the component
}

void Tetikleyici_FrontBack::onTriggerEnter(Collider& other) {
    report(other, true);
}

void Tetikleyici_FrontBack::onTriggerExit(Collider& other) {
    report(other, false);
}

void Tetikleyici_FrontBack::report(Collider& other, bool inside) {
    if (!LvlManager) return;
    const Object& end = other.object();
    if (type == TypeTriger::Back && end.compareTag("Back"))
        LvlManager->_Back = inside;
    else if (type == TypeTriger::Front && end.compareTag("Front"))
        LvlManager->_Front = inside;
}

} // namespace kerbside
