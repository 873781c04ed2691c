#pragma once
// Switches on the parking level chosen in the level select when the scene starts.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class Object;

class LevelGetManager : public Component {
public:
    std::vector<Ref<Object>> Levels; // level objects in level order (index = level id)

    void onStart() override;

    static void describe(TypeBuilder<LevelGetManager>& t);
};

} // namespace kerbside
