#pragma once
// The off-road level grid of the garage: lock icons over the levels not yet unlocked, a
// button per level that loads the off-road scene with that level, and plain scene buttons.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace kerbside {

class Object;

class LevelSelectScane : public Component {
public:
    std::vector<Ref<Object>> offroad_İcons; // in level order
    int offroad_currentlevel = 0;
    std::string offroad_Scenename = "Offroad";

    // Plays off-road level id when it is unlocked; a locked id does nothing.
    void OffroadLoadLevel(int id);
    // Loads the scene at build index id; nothing is checked or stored.
    void OpenWorldLoadLevel(int id);

    void onEnable() override;

    static void describe(TypeBuilder<LevelSelectScane>& t);
};

} // namespace kerbside
