#include "platform/input/input.h"

namespace kerbside {

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setKey(const std::string& name, bool held) {
    if (held && !held_.count(name)) down_.insert(name);
    if (held)
        held_.insert(name);
    else
        held_.erase(name);
}

void Input::endFrame() {
    down_.clear();
    pressedActions_.clear();
    walking_.look = glm::vec2(0.0f); // a turn, like the pointer axes, lasts one frame
    // Pointer axes report movement, so they fall back to rest between events.
    for (auto& [name, value] : axes_)
        value = 0.0f;
}

} // namespace kerbside
