#pragma once
// The game-core component and data types: wallet, catalogue, garage.

namespace kerbside {

class ComponentRegistry;

void registerCoreComponents(ComponentRegistry& registry);

} // namespace kerbside
