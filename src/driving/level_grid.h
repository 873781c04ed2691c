#pragma once
// What both level grids do when they are shown: record their level count as "maksLevel",
// open the first level on a first run, and hide the lock icons of the unlocked levels.

#include "platform/scene/ref.h"

#include <string_view>
#include <vector>

namespace kerbside {

class Component;
class Object;

// Writes "maksLevel" and, when `unlockedKey` is missing, 1 under it.
void wakeLevelGrid(const Component& grid, const std::vector<Ref<Object>>& icons,
                   std::string_view unlockedKey);
// Reads the unlocked count and hides the icons below it; returns the count.
int showUnlockedLevels(const Component& grid, const std::vector<Ref<Object>>& icons,
                       std::string_view unlockedKey);

} // namespace kerbside
