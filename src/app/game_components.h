#pragma once
// Every component type the game's files may name: the platform's own and the game's.

namespace kerbside {

class ComponentRegistry;

void registerGameComponents(ComponentRegistry& registry);

} // namespace kerbside
