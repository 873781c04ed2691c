/*
 * Fills an instance from a JSON object by looking up each key in the type's field table, and finds
 * registered types by name or C++ type.
 */
#include "platform/data/registry.h"

#include <nlohmann/json.hpp>

namespace kerbside {

void TypeInfo::readFields(void* instance, const nlohmann::json& node, LoadContext& ctx,
                          const std::string& pointer) const {
    for (auto& [key, value] : node.items()) {
        // Skipped before the lookup, so a field registered under either name would never be read.
        if (key == "type" || key == "comment") continue;
        if (isComponent && key == "enabled") continue; // the scene builder's, not a field
        auto it = fields.find(key);
        // Failing throws, so members read before the unknown one stay written in the instance.
        if (it == fields.end())
            ctx.fail(pointerAt(pointer, key), "\"" + name + "\" has no field \"" + key + "\"");
        it->second.read(instance, value, ctx, pointerAt(pointer, key));
    }
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

// A type registered under two names yields the later registration here.
const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const std::string& ComponentRegistry::nameOf(const Component& c) const {
    return c.typeName();
}

} // namespace kerbside
