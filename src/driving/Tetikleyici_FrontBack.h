#pragma once
// One of a parking spot's two triggers: it sets its level's front or back parked flag while
// the matching end of the car ("Front" or "Back" collider) is inside it.

#include "driving/TypeTriger.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class LevelManager;

class Tetikleyici_FrontBack : public Component {
public:
    Ref<LevelManager> LvlManager;
    TypeTriger type = TypeTriger::Front;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void describe(TypeBuilder<Tetikleyici_FrontBack>& t);

private:
    void report(Collider& other, bool inside);
};

} // namespace kerbside
