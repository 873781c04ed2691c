#pragma once
// The build list: every scene the game can load, by index and by name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerbside {

struct SceneEntry {
    std::string name;
    std::string file; // relative to the assets folder
};

class SceneList {
public:
    void add(SceneEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<SceneEntry>& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    // nullopt for an unknown name or an index outside the list.
    std::optional<int> indexOf(std::string_view name) const {
        for (int i = 0; i < count(); ++i)
            if (entries_[i].name == name) return i;
        return std::nullopt;
    }
    const SceneEntry* at(int index) const {
        if (index < 0 || index >= count()) return nullptr;
        return &entries_[index];
    }

private:
    std::vector<SceneEntry> entries_;
};

} // namespace kerbside
