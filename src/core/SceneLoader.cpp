/*
 * Looks a scene name up in the scene list, then resets the time scale and requests that scene;
 * Load takes the same path with the name from the field.
 */
#include "core/SceneLoader.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/world/world.h"

namespace kerbside {

void SceneLoader::describe(TypeBuilder<SceneLoader>& t) {
    t.field("sceneName", &SceneLoader::sceneName);
    t.method("Load", &SceneLoader::Load);
    t.method("LoadByName", &SceneLoader::LoadByName);
}

void SceneLoader::Load() {
    LoadByName(sceneName);
}

void SceneLoader::LoadByName(std::string name) {
    // An unknown name returns before the time scale is touched.
    if (!world().sceneList().indexOf(name)) {
        logging::error(object().path() + ": no scene named \"" + name + "\" in the scene list");
        return;
    }
    world().time().timeScale = 1.0f;
    world().loadScene(name);
}

} // namespace kerbside
