#pragma once
// Builds objects from scene and prefab files.
//
// A scene file:   {"objects": [NODE, ...]}
// A prefab file:  NODE
// NODE:           {"name": "Car", "tag": "Player", "active": true,
//                  "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                  "components": [{"type": "MainMenu", "field": value, ...}, ...],
//                  (a component may say "enabled": false to start switched off)
//                  "children": [NODE, ...]}
//             or  {"prefab": "prefabs/cars/coupe.json", "name": ..., pose, "active": ...,
//                  "components": [...], "children": [...]}   (a copy of the prefab, with
//                  the given members replacing or adding to its root)
// References: "@A/B" names an object below the file's root (the scene, or the prefab's root
// object; "@" alone is that root object); "@/A/B" names an object from the scene root.
// Every error names the file and the JSON pointer; nothing is started from a bad file.

#include "platform/data/assets.h"
#include "platform/scene/scene.h"

#include <memory>
#include <string>

namespace kerbside {

class World;

// Reads and builds a whole scene (not yet started). Throws LoadError.
std::unique_ptr<Scene> buildScene(World& world, const std::string& name, int index,
                                  const std::string& file);

// Builds a prefab's tree into a scene (not started; Scene::instantiate starts it). Throws.
Object& buildPrefab(Scene& scene, const PrefabData& prefab, Object* parent);

} // namespace kerbside
