#pragma once
// The start-up scene, link, spawner and mode-switch components.

namespace kerbside {

class ComponentRegistry;

void registerFlowComponents(ComponentRegistry& registry);

} // namespace kerbside
