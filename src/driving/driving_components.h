#pragma once
// Registers the driving-mode components (parking levels, level select and results).

namespace kerbside {

class ComponentRegistry;

void registerDrivingComponents(ComponentRegistry& registry);

} // namespace kerbside
