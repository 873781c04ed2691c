#pragma once
// The neon glow colour buttons: a free colour, stored at once under "NeonColor" + the car of
// the second car-selection screen ("CarID"), and shown on the neon object (tag "Neon").

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class NeonColorPicker : public Component {
public:
    std::vector<glm::vec4> Colors;

    // An id outside the table is logged and changes nothing.
    void SetColor(int id);

    static void describe(TypeBuilder<NeonColorPicker>& t);
};

} // namespace kerbside
