#pragma once
// Reads the build list file into a SceneList.

#include "platform/scene/scene_list.h"

namespace kerbside {

class Assets;

inline constexpr const char* buildListFile = "scenes/build_list.json";

// Throws LoadError naming the file and entry when the list is malformed.
void loadSceneList(Assets& assets, SceneList& list);

} // namespace kerbside
