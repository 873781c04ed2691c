#pragma once
// The parking level grid of the garage: lock icons over the levels not yet unlocked, and a
// button per level that loads the parking scene with that level.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace kerbside {

class Object;

class LevelSelectPark : public Component {
public:
    std::vector<Ref<Object>> ParkLvlLockicon; // in level order (index = level id)
    int currentlevel = 0;                     // number of unlocked parking levels
    std::string ParklevelSceneName = "OpenWorldMap";

    // Plays level id when it is unlocked; a locked id does nothing.
    void LoadLevel(int id);

    void onEnable() override;

    static void describe(TypeBuilder<LevelSelectPark>& t);
};

} // namespace kerbside
