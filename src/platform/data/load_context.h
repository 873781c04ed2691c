#pragma once
// What a field reader needs while a scene or prefab file is being built: where it is (file
// and JSON pointer, for error messages), how to find the objects that "@" references name,
// and the assets.

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace kerbside {

class Object;
class Scene;
class Assets;
class ComponentRegistry;

// A bad scene, prefab or data file. The message names the file and the JSON pointer.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LoadContext {
    std::string file;       // for messages
    Scene* scene = nullptr; // where "@/..." references look (null for plain data files)
    Object* root = nullptr; // where "@..." references look (null: the scene root)
    Assets* assets = nullptr;
    ComponentRegistry* registry = nullptr;

    [[noreturn]] void fail(const std::string& pointer, const std::string& message) const;
    // Resolves "@A/B" (below this file's root) or "@/A/B" (from the scene root); "" and null
    // are no object. Fails for anything else or a path that names nothing.
    Object* resolveObject(const nlohmann::json& value, const std::string& pointer) const;
};

} // namespace kerbside
