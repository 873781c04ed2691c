/*
 * Turns "@" references into objects and reports bad data by throwing LoadError. Resolving relies
 * on fail never returning, so each check can assume the earlier ones passed.
 */
#include "platform/data/load_context.h"

#include <nlohmann/json.hpp>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace kerbside {

void LoadContext::fail(const std::string& pointer, const std::string& message) const {
    throw LoadError(file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message);
}

Object* LoadContext::resolveObject(const nlohmann::json& value, const std::string& pointer) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) fail(pointer, "expected an object reference like \"@Path/To/Object\"");
    std::string ref = value.get<std::string>();
    if (ref.empty()) return nullptr;
    if (ref[0] != '@') fail(pointer, "an object reference starts with \"@\": \"" + ref + "\"");
    std::string path = ref.substr(1);
    Object* found = nullptr;
    // "@/A/B" skips root and asks the scene for "A/B", while "@A/B" asks the scene only when root
    // is null.
    if (!path.empty() && path[0] == '/') {
        if (scene) found = scene->findByPath(path.substr(1));
    } else if (root) {
        // A bare "@" names the root itself.
        found = path.empty() ? root : root->find(path);
    } else if (scene && !path.empty()) {
        found = scene->findByPath(path);
    }
    // Also reached when there was no scene or root to search.
    if (!found) fail(pointer, "no object at \"" + ref + "\"");
    return found;
}

} // namespace kerbside
