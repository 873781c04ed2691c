/*
 * Keeps a short list of messages with at most one per id, in the order they were first shown.
 */
#include "platform/ui/notices.h"

#include <algorithm>

namespace kerbside {

void Notices::show(Notice notice) {
    for (Notice& n : notices_)
        if (n.id == notice.id) {
            // Replaced in place, so the notice keeps its position in the list.
            n = std::move(notice);
            return;
        }
    notices_.push_back(std::move(notice));
}

void Notices::clear(std::string_view id) {
    std::erase_if(notices_, [&](const Notice& n) { return n.id == id; });
}

bool Notices::has(std::string_view id) const {
    return find(id) != nullptr;
}

// The pointer leads into the vector, so a later show or clear can invalidate it.
const Notice* Notices::find(std::string_view id) const {
    auto it =
        std::find_if(notices_.begin(), notices_.end(), [&](const Notice& n) { return n.id == id; });
    return it == notices_.end() ? nullptr : &*it;
}

} // namespace kerbside
