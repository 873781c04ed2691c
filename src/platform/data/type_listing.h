#pragma once
// `kerbside --list-components`: every registered component and data type with the folder
// its class lives in, its fields with their types and its operations, read from the registry.

#include <string>

namespace kerbside {

class ComponentRegistry;

std::string listComponents(const ComponentRegistry& registry);

} // namespace kerbside
