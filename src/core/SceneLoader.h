#pragma once
// A button's way out of a scene: loads a scene by name at the end of the frame, with the
// time scale back at 1 (a pause panel may have stopped it).

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <string>

namespace kerbside {

class SceneLoader : public Component {
public:
    std::string sceneName = "MainMenu";

    // Loads `sceneName`.
    void Load();
    // Loads the scene named by the button.
    void LoadByName(std::string name);

    static void describe(TypeBuilder<SceneLoader>& t);
};

} // namespace kerbside
