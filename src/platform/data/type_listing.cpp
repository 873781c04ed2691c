/*
 * Builds the plain-text listing of registered types. listComponents calls listGroup once for
 * components and once for data types; listGroup sorts them into folders and hands each to
 * listType. All of them append to one string, so the order of the calls is the order of the text.
 */
#include "platform/data/type_listing.h"

#include "platform/data/registry.h"

#include <map>
#include <vector>

namespace kerbside {

namespace {

// The return after the switch covers a value outside the enumeration.
const char* argName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::String:
        return "string";
    }
    return "";
}

void listType(std::string& out, const TypeInfo& t) {
    out += "  " + t.name + "\n";
    for (const auto& [name, field] : t.fields)
        out += "    " + name + ": " + field.typeName + "\n";
    for (const auto& [name, method] : t.methods) {
        std::string args;
        // The separator goes before every argument but the first: Int and String give "int,
        // string".
        for (ArgKind k : method.params)
            args += (args.empty() ? "" : ", ") + std::string(argName(k));
        if (method.params.empty()) args = argName(ArgKind::None);
        out +=
            "    " + name + "(" + args + ")" + (method.setter ? " (sets the property)" : "") + "\n";
    }
    if (t.fields.empty() && t.methods.empty()) out += "    (no fields or operations)\n";
}

// By folder, then by name; a type registered outside any folder comes first.
void listGroup(std::string& out, const ComponentRegistry& registry, bool components) {
    // The map orders the folders only. Within a folder the types keep the order in which
    // registry.types() yields them. The pointers are borrowed from the registry.
    std::map<std::string, std::vector<const TypeInfo*>> byFolder;
    for (const auto& [name, info] : registry.types())
        if (info->isComponent == components) byFolder[info->folder].push_back(info.get());
    for (const auto& [folder, types] : byFolder) {
        out += "\n" + (folder.empty() ? std::string("(no folder)") : folder) + "\n";
        for (const TypeInfo* t : types)
            listType(out, *t);
    }
}

} // namespace

std::string listComponents(const ComponentRegistry& registry) {
    std::string out =
        "Components a scene or prefab file may name, by the folder their class lives in\n"
        "(src/FOLDER). Under each: its fields as \"name: type\", then its operations as\n"
        "\"Name(argument)\", which interface events and script \"call\" lines can run.\n";
    listGroup(out, registry, true);
    out += "\nData types: entries of list fields and of data files.\n";
    listGroup(out, registry, false);
    return out;
}

} // namespace kerbside
