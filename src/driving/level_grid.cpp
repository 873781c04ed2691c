/*
 * Keeps the level grids and the store in step: wakeLevelGrid writes the values a first run lacks,
 * so it must come before showUnlockedLevels, which reads the unlocked count.
 */
#include "driving/level_grid.h"

#include "core/save_keys.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"

#include <algorithm>
#include <cstddef>

namespace kerbside {

void wakeLevelGrid(const Component& grid, const std::vector<Ref<Object>>& icons,
                   std::string_view unlockedKey) {
    Store& s = grid.store();
    s.setInt(keys::maxLevel, static_cast<int>(icons.size()));
    if (!s.hasKey(unlockedKey)) s.setInt(unlockedKey, 1);
}

int showUnlockedLevels(const Component& grid, const std::vector<Ref<Object>>& icons,
                       std::string_view unlockedKey) {
    const int unlocked = grid.store().getInt(unlockedKey);
    const std::size_t open = static_cast<std::size_t>(std::max(0, unlocked));
    // A negative count acts as 0 and a large one stops at the list's end; a count of 3 hides icons
    // 0 to 2.
    for (std::size_t i = 0; i < std::min(open, icons.size()); ++i)
        if (icons[i]) icons[i]->setActive(false);
    return unlocked;
}

} // namespace kerbside
