#pragma once
// The spoiler applier: one object per spoiler (an empty entry is "none"), only the fitted
// one visible.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "tuning/part_switching.h"

#include <vector>

namespace kerbside {

class Object;

class Car_Spoiler : public Component {
public:
    int carID = 0;
    std::vector<Ref<Object>> Spoilers;

    // Hides every entry, then shows or hides entry id: at most one is left visible.
    void SetSpoiler(int id, bool state);
    // Leaves only the fitted entry visible (the authored look when it fits none).
    void backbuttonspoiller();

    void onCreate() override;
    void onStart() override;

    static void describe(TypeBuilder<Car_Spoiler>& t);

private:
    tuning::AuthoredLook authored_;
};

} // namespace kerbside
